# The plots of docs/performance.md, from the data files bench/report.py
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

# The pace of the frames: the game's processor time on each screen, for each pace.
if (strlen(system("ls " . results . "/pacing_cpu.dat 2>/dev/null")) > 0) {
    set style data histogram
    set output results . "/pacing_cpu.svg"
    set title "Processor time of the game (every thread) on each screen, for each pace"
    set ylabel "processor seconds per second"
    set key default
    set key below
    plot for [i = 2:5] results . "/pacing_cpu.dat" using i:xtic(1) title columnhead(i)

    # The gaps between frames at a cap of 60 a second, as shares of frames.
    set output results . "/pacing_gaps.svg"
    set title "Gaps between frames capped at 60 a second (share of frames with a gap at most this long)"
    set style data lines
    set xlabel "gap between two frames shown, milliseconds"
    set ylabel "share of frames"
    set xrange [10:30]
    set yrange [0:1]
    set key default
    set key bottom right
    set arrow 3 from first 1000.0 / 60, graph 0 to first 1000.0 / 60, graph 1 nohead dt 2 lc rgb "red"
    series = int(system("grep -c '^gap ' " . results . "/pacing_gaps.dat"))
    plot for [i = 0:series - 1] results . "/pacing_gaps.dat" index i using 1:2 lw 2 title columnhead(2)
}
