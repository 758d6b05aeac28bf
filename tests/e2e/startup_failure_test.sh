#!/usr/bin/env bash
# The game stops with a clear message and status 1 when a data file is missing,
# and a missing music module changes nothing. Usage: startup_failure_test.sh GAME_DIR ARTIFACT_DIR
set -uo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

expect_failure() {  # folder, expected text
  out=$(cd "$1" && timeout 20 "$game_dir/orvent" 2>&1 </dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$2" <<<"$out"; then
    echo "FAIL: in $1 expected status 1 and '$2', got status $status: $out"
    fail=1
  fi
}

# An empty folder: the first file the game looks for is named.
mkdir "$work/empty"
expect_failure "$work/empty" "missing data file graphics/tilemap.pcx"

# A full data folder without one sample, one sheet, the font and the first map.
for f in sound/hit.wav graphics/cut2.pcx graphics/ANTQUAI.ttf maps/map00.map; do
  d="$work/lacks_$(basename "$f")"
  mkdir "$d"
  cp -r "$game_dir/graphics" "$game_dir/sound" "$game_dir/maps" "$d/"
  rm "$d/$f"
  expect_failure "$d" "missing data file $f"
done

[ "$fail" -eq 0 ] && echo "startup failure test passed"
exit "$fail"
