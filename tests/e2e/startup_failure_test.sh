#!/usr/bin/env bash
# The game stops before its window opens, with a clear message and status 1,
# when a data file is missing, cut short, damaged or no readable regular file;
# a missing music module changes nothing. Every damaged file is made here.
# Usage: startup_failure_test.sh GAME_DIR ARTIFACT_DIR
set -uo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
umask 022
fail=0

# Runs the game in a folder, with no display, so that it also stops with status
# 1 once past the data files. A FIFO must not hold it: timeout gives 124.
run() {  # folder [command before the game]
  local folder=$1
  shift
  out=$(cd "$folder" && env -u DISPLAY timeout 20 "$@" "$game_dir/orvent" 2>&1 </dev/null)
  status=$?
}

expect_failure() {  # folder, expected text [command before the game]
  local folder=$1 text=$2
  shift 2
  run "$folder" "$@"
  if [ "$status" -ne 1 ] || ! grep -qF "$text" <<<"$out"; then
    echo "FAIL: in $folder expected status 1 and '$text', got status $status: $out"
    fail=1
  fi
}

# Past the data files the game tries to open its window, which it cannot here.
expect_past_datafiles() {  # folder
  run "$1"
  if [ "$status" -ne 1 ] || grep -qF "data file" <<<"$out" ||
    ! grep -qE "cannot start the game library|cannot open the 640 by 480" <<<"$out"; then
    echo "FAIL: in $1 expected the data files to pass, got status $status: $out"
    fail=1
  fi
}

datafolder() {  # folder: a copy of the game's data
  mkdir -p "$1"
  cp -r "$game_dir/graphics" "$game_dir/sound" "$game_dir/maps" "$game_dir/music" "$1/"
}

# Little- and big-endian numbers as bytes, for printf.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
be16() { printf '\\x%02x\\x%02x' $(($1 >> 8 & 255)) $(($1 & 255)); }
be32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }
zeros() { head -c "$1" /dev/zero; }
patch() {  # file, offset, bytes (printf escapes)
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# An empty folder: the first file the game looks for is named.
mkdir "$work/empty"
expect_failure "$work/empty" "missing data file graphics/tilemap.pcx"

# The whole data passes, with its music module and without it.
datafolder "$work/whole"
expect_past_datafiles "$work/whole"
datafolder "$work/nomusic"
rm -r "$work/nomusic/music"
expect_past_datafiles "$work/nomusic"

# A full data folder without one sample, one sheet, the font and the first map.
for f in sound/hit.wav graphics/cut2.pcx graphics/ANTQUAI.ttf maps/map00.map; do
  d="$work/lacks_$(basename "$f")"
  datafolder "$d"
  rm "$d/$f"
  expect_failure "$d" "missing data file $f"
done

# A full data folder with one file cut short: the data file to 12, 24 and 36
# of its bytes, a sheet, the font and a sample to half.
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
damaged sound/rain.wav "$(half sound/rain.wav)" "it ends before the length its header gives"

# A full data folder with one file made here in its place.
crafted() {  # file, expected text; the file's bytes on standard input
  d=$(mktemp -d "$work/crafted_XXXXXX")
  datafolder "$d"
  cat >"$d/$1"
  expect_failure "$d" "damaged data file $1: $2"
}

# font.dat: one object of a kind Allegro reads by counts it does not check.
# It frees memory twice on the first (53 bytes) and the last, crashes on the
# second, and takes 1.9 GB on the third and 492 MB on the fourth.
font() {  # ranges, first, last character of the range
  local content
  content="$(be16 0)$(be16 "$1")\\x01$(be32 "$2")$(be32 "$3")"
  printf "slh.ALL.$(be32 1)FONT$(be32 29)$(be32 29)$content"
  zeros 16
}
notdata="; the game's data file holds only DATA objects"
font 1 1000 10 | crafted graphics/font.dat "object 1 of 1 is of kind FONT$notdata"
font 65535 32 32 | crafted graphics/font.dat "object 1 of 1 is of kind FONT$notdata"
font 1 0 50000000 | crafted graphics/font.dat "object 1 of 1 is of kind FONT$notdata"
{ printf "slh.ALL.$(be32 1)BMP $(be32 22)$(be32 22)$(be16 16)$(be16 16000)$(be16 16000)"; zeros 16; } |
  crafted graphics/font.dat "object 1 of 1 is of kind BMP $notdata"
font 1 -2147483648 10 | crafted graphics/font.dat "object 1 of 1 is of kind FONT$notdata"
[ "$(font 1 1000 10 | wc -c)" -eq 53 ] || { echo "FAIL: the FONT object is not 53 bytes"; fail=1; }

# Sheets: rows of 0 or 10 bytes for a width of 640 (every tile black), a
# header of 20000 by 20000 in 897 bytes (767 MB), one of 65535 by 65535 (it
# failed after the window opened).
pcx() {  # width, height, planes, bytes per line
  printf "\\x0a\\x05\\x01\\x08$(le16 0)$(le16 0)$(le16 $(($1 - 1)))$(le16 $(($2 - 1)))"
  zeros 53
  printf "\\x$(printf %02x "$3")$(le16 "$4")"
  zeros 60
}
for bpl in 0 10; do
  d="$work/rows${bpl}_tilemap.pcx"
  datafolder "$d"
  patch "$d/graphics/tilemap.pcx" 66 "$(le16 $bpl)"
  expect_failure "$d" "damaged data file graphics/tilemap.pcx: its $bpl bytes per line do not match its width of 640"
done
{ pcx 20000 20000 1 0; printf '\x0c'; zeros 768; } | crafted graphics/people.pcx \
  "it is 20000 by 20000 pixels, larger than any picture of the game can be (2048 by 2048)"
pcx 65535 65535 3 0 | crafted graphics/cut3.pcx "it is 65535 by 65535 pixels, larger than"

# Samples: a data length of 0x7ffffff0 in a whole file, no sound in the data.
d="$work/long_rain.wav"
datafolder "$d"
patch "$d/sound/rain.wav" 40 "$(le32 0x7ffffff0)"
expect_failure "$d" "damaged data file sound/rain.wav: its sound data of 2147483632 bytes passes the end of the file"
# The "WAVE", the format chunk and the "data" of the generated sound.
head -c 40 "$game_dir/sound/rain.wav" | tail -c +9 >"$work/wavhead"
[ "$(head -c 4 "$work/wavhead")$(tail -c 4 "$work/wavhead")" = WAVEdata ] ||
  { echo "FAIL: sound/rain.wav is not laid out as expected"; fail=1; }
{ printf "RIFF$(le32 36)"; cat "$work/wavhead"; printf "$(le32 0)"; } |
  crafted sound/kill.wav "its sound data is empty"

# What is no regular file: FIFOs (which must not hold the start-up), a device,
# a directory, a link loop, a file the game may not read, one over the limit.
special() {  # name, file, expected text, how to make it (run in the folder, with the file as $2)
  d="$work/$1_$(basename "$2")"
  datafolder "$d"
  rm -rf "${d:?}/$2"
  (cd "$d" && eval "$4")
  expect_failure "$d" "damaged data file $2: $3"
}
for f in graphics/font.dat graphics/tilemap.pcx graphics/ANTQUAI.ttf sound/rain.wav music/streets.it; do
  special fifo "$f" "it is a FIFO, not a regular file" 'mkfifo "$2"'
done
special device graphics/people.pcx "it is a character device, not a regular file" 'ln -s /dev/zero "$2"'
special folder sound/kill.wav "it is a directory, not a regular file" 'mkdir "$2"'
special loop graphics/cut1.pcx "it cannot be opened (too many levels of symbolic links)" 'ln -s cut1.pcx "$2"'
for f in graphics/small.pcx music/streets.it; do
  special large "$f" "it is larger than 16 MB" 'truncate -s $((16 << 20 | 1)) "$2"'
done

# Root reads a file of any mode, so as root the game runs as the user nobody.
for f in graphics/items.pcx music/streets.it; do
  d="$work/locked_$(basename "$f")"
  datafolder "$d"
  chmod 000 "$d/$f"
  as=()
  if [ "$(id -u)" -eq 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work"
    if ! "${as[@]}" test -x "$game_dir/orvent" -a -r "$d/graphics/tilemap.pcx" 2>/dev/null; then
      echo "skipped: the unreadable $f, since the user nobody cannot run the game here"
      continue
    fi
  fi
  expect_failure "$d" "damaged data file $f: it cannot be opened (permission denied)" "${as[@]}"
done

[ "$fail" -eq 0 ] && echo "startup failure test passed"
exit "$fail"
