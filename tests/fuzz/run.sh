#!/usr/bin/env bash
# Runs both fuzz targets side by side, each for SECONDS with WORKERS processes,
# on a working copy of the seed corpus. Usage: run.sh FUZZ_BUILD_DIR SECONDS WORKERS
# Besides the sanitizers' findings, a tick with uncounted work or an input that
# keeps memory aborts (fuzzgame.cpp), and so does any single block over 128 MB
# (the inputs kept by a 4-minute run took none over 8 MB). The resident size
# says little under the sanitizer, which holds freed blocks back: it grows to
# 300-490 MB in the first minutes of a run.
set -uo pipefail
build=$1
seconds=${2:-60}
workers=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz-run
mkdir -p "$out"
pids=()
for target in load_fuzz statement_fuzz; do
  seeds=$here/corpus_${target%_fuzz}
  corpus=$out/corpus_$target
  mkdir -p "$corpus"
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  (cd "$out" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -fork="$workers" \
     -ignore_crashes=0 -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=128 \
     -artifact_prefix="$out/${target}-" "$corpus" >"$out/$target.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for target in load_fuzz statement_fuzz; do
  # The last progress line: "#EXECUTIONS: cov ... oom/timeout/crash: O/T/C time: S".
  last=$(grep -E '^#[0-9]+' "$out/$target.log" | tail -n 1)
  runs=${last%%:*}
  faults=${last##*crash: }
  echo "$target: ${runs#\#} executions, oom/timeout/crash ${faults%% *}"
  if ls "$out/${target}-"* >/dev/null 2>&1; then
    echo "$target found a crash:"
    # Each input again, for what it does: a crash in the seeds is only noted in the log.
    for input in "$out/${target}-"*; do
      echo "$input:"
      (cd "$out" && "$build/tests/fuzz/$target" "$input" 2>&1 | grep -vE '^(INFO|Running|Executed)' | head -n 16)
    done
    status=1
  fi
done
exit $status
