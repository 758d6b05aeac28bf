#!/usr/bin/env bash
# The real game in a real window under Xvfb: it shows a frame, keeps running,
# and leaves no process behind. Usage: window_test.sh GAME_DIR ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/xlib.sh"
game_dir=$1
artifacts=$2
mkdir -p "$artifacts"

startx || exit 1
startgame "$game_dir" || { stopall; exit 1; }
sleep 2
if ! kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL: the game stopped on its own"; stopall; exit 1
fi
shot "$artifacts/window_start.png" || { stopall; exit 1; }
stopall
echo "window test passed"
