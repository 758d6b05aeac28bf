#!/usr/bin/env bash
# The slowest single tick of every case of the bad-data table, on one core,
# with the time per work unit it charged: runs the suite there three times and
# keeps, for each case, the least of its three figures (a tick that is slow
# only once was disturbed). "ns/unit >2ms" is the most time per charged unit
# of the case's ticks over 2 ms: a high one holds work that is not counted.
# Usage: bench/worsttick.sh [BUILD [CPU [FILTER]]]   (BUILD defaults to build, CPU to 2,
# FILTER to every bad-data case)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cpu=${2:-2}
filter=${3:-BadData.*}
cd "$build/game"
ORVENT_TICKTIMES=1 taskset -c "$cpu" "$build/tests/unit_tests" --gtest_filter="$filter" --gtest_repeat=3 |
  awk -F'\t' '$1 == "[ tick time ]" {
      c = $6
      if (!(c in tick) || $2 < tick[c]) { tick[c] = $2; units[c] = $3 }
      if (!(c in ratio) || $4 < ratio[c]) ratio[c] = $4
      if (!(c in load) || $5 < load[c]) load[c] = $5
    }
    END {
      printf "%9s %10s %8s %12s %9s  %s\n", "tick ms", "units", "ns/unit", "ns/unit >2ms", "load ms", "case"
      for (c in tick)
        printf "%9.3f %10d %8.2f %12.2f %9.3f  %s\n", tick[c], units[c], tick[c] * 1e6 / (units[c] > 0 ? units[c] : 1),
               ratio[c], load[c], c | "sort -rn"
      close("sort -rn")
      for (c in tick) {
        if (tick[c] > worst) { worst = tick[c]; name = c }
        if (ratio[c] > worstratio) { worstratio = ratio[c]; rname = c }
      }
      printf "slowest tick: %.3f ms (%s)\n", worst, name
      printf "most time per unit in a tick over 2 ms: %.2f ns (%s)\n", worstratio, rname
    }'
