#!/usr/bin/env bash
# Writes the seeds of costly scenes into the corpora: a crowd of 102 objects on
# one cell with scripts that remove, change maps, push, play samples and split
# long statements. Each load seed is map text, a 0 byte, script text, a 0 byte
# and key bytes (the first one the mode, see load_fuzz.cpp); each statement
# seed is one statement a line. Usage: tests/fuzz/makeseeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
load=$here/corpus_load
statement=$here/corpus_statement

# A map of width by height cells of plain ground after the object lines.
grid() {
  local width=$1 height=$2 objects=$3
  printf '%s%s %s\n%s %s\n' "$objects" "$width" "$height" "$width" "$height"
  for ((y = 0; y < height; y++)); do
    for ((x = 0; x < width; x++)); do printf '1 -1 0 '; done
    printf '\n'
  done
}

# COUNT lines "X Y NAME".
objects() {
  local count=$1 x=$2 y=$3 name=$4
  for ((k = 0; k < count; k++)); do printf '%s %s %s\n' "$x" "$y" "$name"; done
}

# seed FILE MAP SCRIPT KEYS (KEYS in printf's escapes)
seed() {
  { printf '%s' "$2"; printf '\0'; printf '%s' "$3"; printf '\0'; printf "$4"; } >"$load/$1"
}

crowd=$(grid 2 2 "$(printf '102\n'; objects 102 1 1 crowd)
")
holder=$(grid 4 4 "$(printf '102\n1 2 holder\n'; objects 101 2 2 crowd)
")
one=$(grid 2 2 "$(printf '1\n1 1 holder\n')
")
crowdinit='script init {
npcinit 1 0 0 0 2;
npcinit 2 0 0 0 1;
npcinit 3 0 6 0 0;
npcinit 4 0 4 0 2;
}
'

# Mode bytes: 1 changing maps, 2 the crowd, 4 long names, 8 and 16 the crowd's
# cells, 32 to 224 the names' length (16 KB << mode / 32).
seed crowd_delete "$crowd" 'script intro {
do 200;
delete 1;
loop;
}
' '\x84\x00\x01'
seed crowd_longname_delete "$one" 'script intro {
autoscript intro;
do 200;
delete 1;
loop;
}
' '\xe6\x00\x01'
seed crowd_changemap "$crowd" 'script intro {
autoscript intro;
changemap fuzz 1 1 0;
}
' '\x00\x00'
seed crowd_changemap_longnames "$one" 'script init {
set 1 on;
}
script intro {
autoscript intro;
changemap other 1 1 0;
}
' '\x67\x00\x02'
seed crowd_push "$holder" "$crowdinit"'script intro {
autoscript intro;
scriptholder 1;
do 2147483647;
movenpc right 1;
movenpc left 1;
loop;
}
' '\x00\x02\x02\x01'
seed crowd_walk "$(grid 4 4 "$(printf '1\n1 1 holder\n')
")" "$crowdinit"'script holder {
facehero;
}
script intro {
changemap other 0 1 0;
}
' '\x1a\x02\x02\x04\x02\x22\x42\x02'
seed samples "$one" 'script intro {
do 2147483647;
lightning;
playsound 3;
rain on;
rain off;
loop;
}
' '\x00'
seed splits "$one" "script intro {
do 2147483647;
text {
$(printf 'w %.0s' {1..50});
set 1 (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((();
loop;
}
" '\x00'

printf '%s\n' 'do 200;' 'delete 1;' 'loop;' 'delete -1;' 'delete 1000;' >"$statement/deletes"
printf '%s\n' 'scriptholder 5;' 'do 2147483647;' 'movenpc right 1;' 'movenpc left 1;' 'loop;' \
  'npcinit 4 0 4 0 2;' 'movenpc down 3;' 'hit;' >"$statement/pushes"
printf '%s\n' 'do 2147483647;' 'lightning;' 'playsound 3;' 'rain on;' 'rain off;' 'loop;' >"$statement/samples"
{
  printf '%s\n' 'do 2147483647;' 'text {'
  printf 'w %.0s' {1..50}; printf ';\n'
  printf 'set 1 %s;\n' "$(printf '(%.0s' {1..60})"
  printf '%s\n' 'loop;'
} >"$statement/splits"
