# A bar chart with filled boxes.
set terminal svg size 480,360
set style fill solid 0.8 border -1
set boxwidth 0.6
set yrange [0:*]
set xtics ("a" 0, "b" 1, "c" 2, "d" 3, "e" 4)
plot '-' using 1:2 with boxes lc rgb "#3060c0" title "count"
0 4
1 7
2 3
3 9
4 5
e
