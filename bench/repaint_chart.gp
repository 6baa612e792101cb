# The full-repaint time against the number of shapes, log-log, for the three kinds of picture
# (large overlapping shapes, small scattered shapes, the diagram of 300 shapes): ours, the
# list-order way, QPainter RGB32 and Cairo, and one memset of the raster. bench/run.sh sets
# `data` (the file the summary writes, one block per kind) and `out` (the SVG).
set terminal svg size 820,520 font "sans,12" background rgb "white"
set output out
set datafile missing "?"
set logscale xy
set xlabel "shapes (N)"
set ylabel "full repaint, median real time (ms)"
set format y "%g"
set xrange [70:140000]
set xtics ("100" 100, "300" 300, "1,000" 1000, "10,000" 10000, "100,000" 100000)
set key outside right top
set grid
plot data index 0 using 1:2 with linespoints lw 2 lc rgb "#1f77b4" pt 7 title "Plotwick, large", \
     data index 0 using 1:3 with linespoints dt 2 lc rgb "#1f77b4" pt 6 title "  list order only", \
     data index 0 using 1:7 with linespoints lc rgb "#d62728" pt 7 title "QPainter RGB32, large", \
     data index 0 using 1:5 with linespoints dt 3 lc rgb "#ff7f0e" pt 7 title "Cairo, large", \
     data index 1 using 1:2 with linespoints lw 2 lc rgb "#2ca02c" pt 5 title "Plotwick, small", \
     data index 1 using 1:3 with linespoints dt 2 lc rgb "#2ca02c" pt 4 title "  list order only", \
     data index 1 using 1:7 with linespoints lc rgb "#9467bd" pt 5 title "QPainter RGB32, small", \
     data index 1 using 1:5 with linespoints dt 3 lc rgb "#8c564b" pt 5 title "Cairo, small", \
     data index 2 using 1:2 with points lc rgb "#17becf" pt 9 ps 1.5 title "Plotwick, diagram", \
     data index 2 using 1:7 with points lc rgb "#e377c2" pt 9 ps 1.5 title "QPainter RGB32, diagram", \
     data index 2 using 1:5 with points lc rgb "#bcbd22" pt 9 ps 1.5 title "Cairo, diagram", \
     data index 0 using 1:8 with lines dt 3 lw 2 lc rgb "black" title "one memset of the raster"
