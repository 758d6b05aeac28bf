#!/usr/bin/env bash
# The game stops with a clear message and status 1 when a data file is missing
# or cut short, and a missing music module changes nothing.
# Usage: startup_failure_test.sh GAME_DIR ARTIFACT_DIR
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

datafolder() {  # folder: a copy of the game's data
  mkdir "$1"
  cp -r "$game_dir/graphics" "$game_dir/sound" "$game_dir/maps" "$1/"
}

# A full data folder without one sample, one sheet, the font and the first map.
for f in sound/hit.wav graphics/cut2.pcx graphics/ANTQUAI.ttf maps/map00.map; do
  d="$work/lacks_$(basename "$f")"
  datafolder "$d"
  rm "$d/$f"
  expect_failure "$d" "missing data file $f"
done

# A full data folder with one file cut short: the data file to 12, 24 and 36
# of its bytes, a sheet and the font to half.
damaged() {  # file, bytes kept, expected text
  d="$work/cut_$(basename "$1")_$2"
  datafolder "$d"
  head -c "$2" "$game_dir/$1" >"$d/$1"
  expect_failure "$d" "damaged data file $1: $3"
}
for n in 12 24 36; do
  damaged graphics/font.dat "$n" "it ends inside object 1 of 1"
done
half() { echo $(($(stat -c %s "$game_dir/$1") / 2)); }
damaged graphics/people.pcx "$(half graphics/people.pcx)" "its picture data ends at row "
damaged graphics/ANTQUAI.ttf "$(half graphics/ANTQUAI.ttf)" "its glyph for '!' is empty"

# A sheet linked to an endless device is read only up to a size limit.
d="$work/endless_people.pcx"
datafolder "$d"
ln -sf /dev/zero "$d/graphics/people.pcx"
expect_failure "$d" "damaged data file graphics/people.pcx: it is larger than 64 MB"

[ "$fail" -eq 0 ] && echo "startup failure test passed"
exit "$fail"
