#!/usr/bin/env bash
# The slowest single tick of every case of the bad-data table, on one core:
# runs the suite there three times and keeps, for each case, the least of its
# three slowest ticks (a tick that is slow only once was disturbed).
# Usage: bench/worsttick.sh [BUILD [CPU]]   (BUILD defaults to build, CPU to 2)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cpu=${2:-2}
cd "$build/game"
ORVENT_TICKTIMES=1 taskset -c "$cpu" "$build/tests/unit_tests" --gtest_filter='BadData.*' --gtest_repeat=3 |
  awk -F'\t' '$1 == "[ tick time ]" {
      if (!($4 in tick) || $2 < tick[$4]) tick[$4] = $2
      if (!($4 in load) || $3 < load[$4]) load[$4] = $3
    }
    END {
      printf "%10s %10s  %s\n", "tick ms", "load ms", "case"
      for (c in tick) printf "%10.3f %10.3f  %s\n", tick[c], load[c], c | "sort -rn"
      close("sort -rn")
      for (c in tick) if (tick[c] > worst) { worst = tick[c]; name = c }
      printf "slowest tick: %.3f ms (%s)\n", worst, name
    }'
