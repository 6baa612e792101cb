# A line chart: two data lines, axes, a key.
set terminal svg size 640,400 font "sans,12"
set title "Line chart"
set grid
plot [0:10] sin(x) with lines title "sin", cos(x) with linespoints title "cos"
