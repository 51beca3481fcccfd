# The two plots of docs/performance.md, from the data files bench/report.py
# writes. Usage: gnuplot -e "results='DIR'" bench/plots.gp
if (!exists("results")) results = "."
budget = 1e6 / 120.0

set terminal svg size 900,560 dynamic font "sans,13" background "white"
set grid

# Cost of one playing step against the load.
set output results . "/step_cost.svg"
set title "One playing step of the game screen against rocks x bullets"
set xlabel "rocks x bullets (every rock tests every bullet)"
set ylabel "step time, microseconds"
set logscale xy
set format x "10^{%L}"
set key top left
stats results . "/step_cost.dat" using 3 nooutput
blocks = STATS_blocks
plot for [i = 0:blocks - 1] results . "/step_cost.dat" index i using 3:4 with linespoints pt 7 \
         title columnhead(2), \
     budget with lines lw 2 dt 2 lc rgb "red" title "budget: 1/120 s", \
     budget / 100 with lines lw 1 dt 3 lc rgb "dark-red" title "1 % of the budget"
unset logscale
set format x "%g"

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
