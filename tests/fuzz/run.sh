#!/usr/bin/env bash
# Runs both fuzz targets side by side, each for SECONDS with WORKERS processes,
# on a working copy of the seed corpus. Usage: run.sh FUZZ_BUILD_DIR SECONDS WORKERS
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
     -ignore_crashes=0 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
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
    echo "$target found a crash:"; ls "$out/${target}-"*; tail -n 40 "$out/$target.log"; status=1
  fi
done
exit $status
