#!/bin/sh
# Runs a command on a virtual X display of its own and returns the command's status.
# usage: on_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
#
# Not xvfb-run: it waits for the server's ready signal with a bare `wait`, so a signal that comes
# before the shell reaches the `wait` (a loaded machine) leaves it waiting for ever; and its `-a`
# picks a display number that another server can take before its own starts. Here Xvfb picks a
# free number itself (-displayfd) and writes it once it accepts clients.
set -u
if [ $# -lt 2 ]; then
  echo "usage: on_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]" >&2
  exit 2
fi
screen=$1
shift
ready=$(mktemp "${TMPDIR:-/tmp}/on_xvfb.XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
trap 'exit 130' INT TERM
# The number is followed by a newline once the server is up.
waited=0
while [ "$(wc -l <"$ready")" -lt 1 ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on_xvfb.sh: Xvfb exited before it was ready" >&2
    exit 1
  fi
  if [ "$waited" -ge 600 ]; then
    echo "on_xvfb.sh: Xvfb not ready within 60 s" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
DISPLAY=":$(head -n 1 "$ready")"
export DISPLAY
unset WAYLAND_DISPLAY XAUTHORITY
"$@"
