#!/usr/bin/env bash
# However the game is ended from outside, the process is gone within half a
# second and leaves nothing behind: SIGTERM and SIGINT end it with the signal's
# status after the library's shut-down line, the window's close request (as a
# window manager's close button sends it) ends it with status 0, and a display
# that goes away ends it with status 1. Each while the game starts and while it
# plays. Usage: shutdown_test.sh GAME_DIR ARTIFACT_DIR; WMCLOSE names the helper
# that sends the close request.
set -uo pipefail
source "$(dirname "$0")/xlib.sh"
game_dir=$1
artifacts=$2
wmclose=${WMCLOSE:-$game_dir/../tests/wmclose}
mkdir -p "$artifacts"
failures=0

fail() {
  echo "FAIL: $*"
  grep -v '^ALSA lib' "$artifacts/game.log"
  failures=$((failures + 1))
  stopall
  xvfb_pid=""
}

# "starting": as soon as the window is there, while the pictures load;
# "playing": once the intro's text box has slid up.
reach() {
  [ "$1" = starting ] || waitfor 20 89 410 196 196 196
}

signalgame() { kill -"$1" "$game_pid"; }
closewindow() { "$wmclose" "$GAME_WINDOW"; }
# A held key keeps the library's input thread busy, so that it, and not only
# the drawing, may be the one that finds the connection broken.
holdkeyandstopx() { xdotool keydown Left && sleep 0.3 && stopx; }

# Starts the game, brings it to the moment, ends it with the command, and
# checks the exit status and, when given, a line of the game's output.
endcase() {  # label moment status output-line command...
  local label=$1 moment=$2 status=$3 line=$4
  shift 4
  [ -n "$xvfb_pid" ] || startx || exit 1
  startgame "$game_dir" || { fail "$label: the game did not start"; return; }
  reach "$moment" || { fail "$label: the game did not reach $moment"; return; }
  "$@" || { fail "$label: $* did not work"; return; }
  if endswithin 500 "$status" && { [ -z "$line" ] || grep -q "$line" "$artifacts/game.log"; }; then
    echo "$label while $moment: ended in $ended_ms ms"
  else
    fail "$label while $moment"
  fi
}

for moment in starting playing; do
  endcase SIGTERM $moment 143 "^Shutting down Allegro due to signal #15\$" signalgame TERM
  endcase SIGINT $moment 130 "^Shutting down Allegro due to signal #2\$" signalgame INT
  endcase "close request" $moment 0 "" closewindow
  endcase "display lost" $moment 1 "^orvent: lost the connection to the display\$" stopx
done
for _ in 1 2; do
  endcase "display lost, a key held," playing 1 "^orvent: lost the connection to the display\$" holdkeyandstopx
done
stopall || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "shutdown test passed"
exit $((failures > 0))
