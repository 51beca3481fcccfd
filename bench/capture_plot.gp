# The plot of the gaps between frames around a press of C (docs/performance.md):
# each run's median press,
# from the data file bench/report.py writes. Usage:
# gnuplot -e "results='DIR'" bench/capture_plot.gp
if (!exists("results")) results = "."
set terminal svg size 900,560 dynamic enhanced font "sans,13" background "white"
set grid
set output results . "/capture_gaps.svg"
set title "Gaps between the frames around a press of C (the game itself, Xvfb + llvmpipe, one thread)"
set xlabel "moment of the later frame, milliseconds after the press"
set ylabel "gap before that frame, milliseconds"
set xrange [-1000:1000]
set yrange [0:*]
set key top left
set arrow 1 from first 0, graph 0 to first 0, graph 1 nohead lw 1 dt 2 lc rgb "black"
set label 1 "C pressed" at first 10, graph 0.95
plot for [i = 0:3] results . "/capture_gaps.dat" index i using 1:2 with linespoints pt 7 ps 0.5 lw 1.5 \
         title columnhead(2)
