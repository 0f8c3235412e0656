# The predicted first-try wins of the shipped levels and their random-play loss, from the CSV of
# `strongbox levels curve --csv FILE`: gnuplot -e "csv='FILE'; png='OUT.png'" Tools/levels-curve.gp
# (or `strongbox levels curve --csv FILE --plot OUT.png`).
if (!exists("csv")) csv = 'docs/levels-curve.csv'
if (!exists("png")) png = 'docs/levels-curve.png'
set datafile separator ','
set terminal pngcairo size 1200,520 font 'DejaVu Sans,11'
set output png
set title 'Strongbox levels: predicted first-try wins and random-play loss'
set xlabel 'level'
set ylabel 'share'
set yrange [0:1.05]
set xrange [0:151]
set ytics 0.1
set grid ytics
set key bottom left
# The stages' first levels.
set xtics ('1' 1, '4' 4, '10' 10, '16' 16, '22' 22, '28' 28, '34' 34, '40' 40, '52' 52, '64' 64, '79' 79, '94' 94, '109' 109, '124' 124, '139' 139, '150' 150)
plot csv using 1:3 skip 1 with linespoints pt 7 ps 0.5 lw 1.5 lc rgb '#1f6fb4' title 'first try won (player model)', \
     csv using 1:4 skip 1 with lines lw 1 lc rgb '#c0504d' title 'random tap orders lost', \
     0.25 with lines dt 2 lc rgb '#888888' title '25 %'
