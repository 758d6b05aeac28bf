#!/usr/bin/env bash
# The real game in a real window under Xvfb, played as a person would: the
# intro's text box slides up, right Ctrl closes it, the arrows walk the hero,
# and the main menu's "Quit", "Yes" end the game at once with status 0.
# Usage: window_test.sh GAME_DIR ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/xlib.sh"
game_dir=$1
artifacts=$2
mkdir -p "$artifacts"

fail() { echo "FAIL: $*"; shot "$artifacts/window_failure.png"; stopall; exit 1; }

startx || exit 1
startgame "$game_dir" || { stopall; exit 1; }
focusgame
shot "$artifacts/window_start.png"

# The intro's text box: the fixed box's light grey frame at 89,369 to 626,451.
waitfor 20 89 410 196 196 196 || fail "no text box slid up at the bottom of the screen"
waitfor 5 400 451 196 196 196 || fail "the text box's bottom edge is not at y 451"
near 89 360 196 196 196 && fail "the text box's frame reaches above y 369"
shot "$artifacts/window_textbox.png"

# Right Ctrl closes each box of the intro; the intro is over once no box has
# shown for a few seconds.
quiet=0
end=$((SECONDS + 90))
while [ $quiet -lt 5 ] && [ $SECONDS -lt $end ]; do
  if boxshown; then
    press Control_R
    sleep 0.6
    quiet=0
  else
    sleep 1
    quiet=$((quiet + 1))
  fi
done
boxshown && fail "right Ctrl does not close the text boxes"
shot "$artifacts/window_field.png"

# The arrows walk the hero: the screen changes.
before=$(xwd -root -silent | md5sum)
press Left 0.6
press Up 0.4
sleep 0.3
after=$(xwd -root -silent | md5sum)
[ "$before" != "$after" ] || fail "walking changed nothing on the screen"
shot "$artifacts/window_walked.png"

# The main menu: Enter, Down three times to "Quit", right Ctrl, then right Ctrl on "Yes".
press Return
waitfor 5 49 120 196 196 196 || fail "Enter does not open the main menu at 50, 100"
shot "$artifacts/window_menu.png"
press Down; press Down; press Down
press Control_R
waitfor 5 289 200 196 196 196 || fail "\"  Quit\" does not ask \"Are you sure?\""
shot "$artifacts/window_quit.png"
# "  Yes" ends the game at once: the process is gone within half a second of
# the key going down.
xdotool keydown Control_R
endswithin 500 0 || fail "quitting through the menu"
xdotool keyup Control_R
echo "the game ended $ended_ms ms after \"Yes\""
# The sound probe prints nothing, with a sound card or without one.
grep -q "^ALSA lib" "$artifacts/game.log" && fail "the sound library's probe messages show"
stopall || exit 1
echo "window test passed"
