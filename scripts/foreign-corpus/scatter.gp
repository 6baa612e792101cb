# A scatter plot of points in two sets.
set terminal svg size 480,480
set key left
plot [0:20] '-' with points pt 7 title "first", '-' with points pt 5 title "second"
1 3
2 5
4 4
6 9
8 7
11 12
e
3 14
5 11
9 16
12 6
15 10
18 17
e
