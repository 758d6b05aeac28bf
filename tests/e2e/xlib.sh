# Helpers for the window tests: a private Xvfb display, the game started in it,
# screenshots, and a clean stop of everything.
xvfb_pid=""
game_pid=""

# Tests run side by side: two of them may try the same free number at once,
# and only the one whose Xvfb holds the display's lock may use it.
startx() {
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 640x480x16 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if xdpyinfo >/dev/null 2>&1 || xwininfo -root >/dev/null 2>&1; then
          [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ] && return 0
          break
        fi
        sleep 0.1
      done
      kill "$xvfb_pid" 2>/dev/null
      wait "$xvfb_pid" 2>/dev/null
    fi
  done
  echo "FAIL: cannot start Xvfb"
  return 1
}

# Stops the Xvfb under whatever still uses it, as when a display goes away.
stopx() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# Starts the game and waits for its window.
startgame() {
  (cd "$1" && exec ./orvent) >"${artifacts:-/tmp}/game.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --name Orvent 2>/dev/null | head -n 1)
    if [ -n "$win" ]; then
      export GAME_WINDOW=$win
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: no game window appeared"
  cat "${artifacts:-/tmp}/game.log"
  return 1
}

# Gives the game's window the keyboard; key presses then go through XTEST
# like a real keyboard's.
focusgame() {
  xdotool mousemove --window "$GAME_WINDOW" 320 240 >/dev/null 2>&1
  xdotool windowfocus --sync "$GAME_WINDOW" >/dev/null 2>&1
}

# Presses a key, held for a few ticks (seconds as the second argument).
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
  sleep 0.15
}

# The colour of one screen pixel as "r g b", 0-255 each.
pixel() {
  xwd -root -silent | convert xwd:- -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}

# True when the pixel lies within 10 of the colour on every channel.
near() {  # x y r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  [ "${r:-999}" -ge $(($3 - 10)) ] && [ "$r" -le $(($3 + 10)) ] &&
    [ "$g" -ge $(($4 - 10)) ] && [ "$g" -le $(($4 + 10)) ] &&
    [ "$b" -ge $(($5 - 10)) ] && [ "$b" -le $(($5 + 10)) ]
}

# True while a text box (framed or band) covers the bottom of the screen: the
# boxes' translucent blue shows at 300, 447.
boxshown() {
  read -r r g b <<<"$(pixel 300 447)"
  [ "${b:-0}" -gt $((${g:-0} + 20)) ] && [ "$b" -gt $((${r:-0} + 20)) ]
}

# Waits up to the given seconds for the pixel to take the colour.
waitfor() {  # seconds x y r g b
  local end=$((SECONDS + $1))
  while [ $SECONDS -lt $end ]; do
    near "$2" "$3" "$4" "$5" "$6" && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to the given milliseconds for the game to end and checks its exit
# status; says how long the end took. The test script is the game's parent, so
# the game is reaped, and gone, as soon as it ends.
endswithin() {  # milliseconds expected-status
  local start now status
  start=$(date +%s%N)
  while kill -0 "$game_pid" 2>/dev/null; do
    now=$(date +%s%N)
    if [ $(((now - start) / 1000000)) -gt "$1" ]; then
      echo "FAIL: the game still runs $1 ms later"; return 1
    fi
    sleep 0.01
  done
  ended_ms=$((($(date +%s%N) - start) / 1000000))
  wait "$game_pid"
  status=$?
  game_pid=""
  if [ "$status" -ne "$2" ]; then
    echo "FAIL: the game ended with status $status, not $2"; return 1
  fi
  return 0
}

shot() {
  xwd -root -silent | convert xwd:- "$1"
}

stopall() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    sleep 0.5
    kill -9 "$game_pid" 2>/dev/null
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL: the game process is still running"
    return 1
  fi
  return 0
}
