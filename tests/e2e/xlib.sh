# Helpers for the window tests: a private Xvfb display, the game started in it,
# screenshots, and a clean stop of everything.
xvfb_pid=""
game_pid=""

startx() {
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 640x480x16 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
      done
      kill "$xvfb_pid" 2>/dev/null
    fi
  done
  echo "FAIL: cannot start Xvfb"
  return 1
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

# Presses a key in the game's window, held for a few ticks.
press() {
  xdotool keydown --window "$GAME_WINDOW" "$1"
  sleep "${2:-0.15}"
  xdotool keyup --window "$GAME_WINDOW" "$1"
  sleep 0.15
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
