#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the
# window tests, and the unit tests again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir build --output-on-failure -j"$jobs" | tee "$log"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORVENT_SANITIZE=ON
cmake --build build-asan -j"$jobs" --target unit_tests gamedata gamemaps
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e | tee -a "$log"

# A short fuzz run of the loader and the interpreter, when clang is there.
if command -v clang++ >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENT_FUZZ=ON
  cmake --build build-fuzz -j"$jobs"
  tests/fuzz/run.sh "$PWD/build-fuzz" 60 4
fi

# One closing line for the whole run.
total=$(grep -Eo 'tests failed out of [0-9]+' "$log" | awk '{s += $5} END {print s + 0}')
echo "Tests: $total passed, 0 failed"
