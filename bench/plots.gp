# The two plots of docs/performance.md, from the data files bench/report.py
# writes. Usage: gnuplot -e "results='DIR'" bench/plots.gp
if (!exists("results")) results = "."
budget = 1e6 / 120.0

set terminal svg size 900,560 dynamic enhanced font "sans,13" background "white"
set grid

# Cost of one playing step against the load.
set output results . "/step_cost.svg"
set title "One playing step of the game screen against rocks x bullets (input in memory)"
set xlabel "rocks x bullets (no rock overlaps a bullet, so every rock tests every bullet)"
set ylabel "step time, microseconds"
set logscale xy
set format x "%.0s%c"
set format y "%.0s%c"
set xrange [10:2e7]
set yrange [1:1e6]
set key top left
set arrow 1 from graph 0, first budget to graph 1, first budget nohead lw 2 dt 2 lc rgb "red"
set label 1 "budget: 1/120 s" at graph 0.78, first budget * 1.5 tc rgb "red"
set arrow 2 from graph 0, first budget / 100 to graph 1, first budget / 100 nohead lw 1 dt 3 lc rgb "dark-red"
set label 2 "1 % of the budget" at graph 0.78, first budget / 100 * 1.5 tc rgb "dark-red"
plot for [i = 0:4] results . "/step_cost.dat" index i using 3:4 with linespoints pt 7 ps 0.7 lw 2 \
         title columnhead(2), \
     results . "/step_real.dat" using 2:3 with points pt 9 ps 1.6 lc rgb "black" \
         title "real load, the window's input (quiet and loaded run)"
unset logscale
unset arrow
unset label
set format x "%g"
set format y "%g"
set xrange [*:*]

# One frame of each screen, ours beside the bare SFML frame.
set output results . "/frames.svg"
set title "One frame of each screen (1920 x 1080, Xvfb + llvmpipe, one thread)"
set xlabel ""
set ylabel "frame time, milliseconds"
set style data histogram
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set yrange [0:*]
set key top right
plot results . "/frames.dat" using 2:xtic(1) title "ZARKOVIA", "" using 3 title "bare SFML program"
