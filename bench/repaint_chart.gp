# The full-repaint time against the number of shapes, log-log: ours, the repaint in list
# order it replaced, each peer, and one memset of the raster. bench/run.sh sets `data` (the
# file the summary writes) and `out` (the SVG).
set terminal svg size 720,460 font "sans,12" background rgb "white"
set output out
set logscale xy
set xlabel "shapes (N)"
set ylabel "full repaint, median real time (ms)"
set format y "%g"
set xtics ("100" 100, "1,000" 1000, "10,000" 10000, "100,000" 100000)
set key top left
set grid
plot data using 1:2 with linespoints lw 2 pt 7 title "Plotwick, top down", \
     data using 1:3 with linespoints dt 2 pt 6 title "Plotwick, in list order (before)", \
     data using 1:4 with linespoints pt 5 title "Cairo 1.16 RGB24", \
     data using 1:5 with linespoints pt 9 title "QPainter RGB888", \
     data using 1:6 with linespoints pt 11 title "QPainter RGB32", \
     data using 1:7 with lines dt 3 lw 2 title "one memset of the raster"
