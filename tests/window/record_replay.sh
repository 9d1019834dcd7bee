#!/bin/bash
# A window session recorded with real X input (a tap, a drag on the stick, held keys), then
# replayed headless: the same state hash every tick. Then the same tape without its pointer and
# key events must differ, or the input never reached the game. Run on a display (ctest uses tests/on_xvfb.sh).
# usage: record_replay.sh TUFTWICK OUT_DIR
set -u
exe=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
"$exe" --record "$out/session.tape" --save-dir "$out/save" --log-level info >"$out/window.log" 2>&1 &
pid=$!
# On a loaded machine (the whole suite at once) the window can take many seconds to come up; the
# input below only means something once the first frame is on screen.
win=""
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || { echo "the game is gone before its first frame"; cat "$out/window.log"; exit 1; }
  if grep -q "window: first frame" "$out/window.log"; then
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
  fi
  sleep 0.1
done
[ -n "$win" ] || { echo "no window within 60 s"; kill "$pid"; exit 1; }
# A drag on the stick while the shop opens, before the tutorial's first talk covers it.
sleep 2
xdotool mousemove --window "$win" 270 800 mousedown 1
sleep 0.2
xdotool mousemove --window "$win" 270 700
sleep 1.5
xdotool mouseup 1
xdotool mousemove --window "$win" 270 700 click 1
sleep 0.3
xdotool keydown w
sleep 1
xdotool keyup w
sleep 0.5
# SDL turns SIGTERM into the window's quit event: the same path as closing the window.
kill -TERM "$pid"
wait "$pid" || { echo "the game exited with $?"; cat "$out/window.log"; exit 1; }
grep -q " ipointer " "$out/session.tape" || { echo "no pointer input on the tape"; exit 1; }
"$exe" --headless --replay "$out/session.tape" --log-level warning || exit 1
grep -v " ipointer \| key " "$out/session.tape" >"$out/no-input.tape"
"$exe" --headless --replay "$out/no-input.tape" --log-level warning
[ $? -eq 1 ] || { echo "the replay without the input did not differ"; exit 1; }
echo "record_replay: passed"
