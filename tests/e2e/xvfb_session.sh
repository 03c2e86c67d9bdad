# Shared helpers for end-to-end tests that drive real program windows under Xvfb with xdotool.
# Source it from a test script: it starts a private X server and cleans everything up on exit.
#   start_program <command...>       start a program in the background (killed at exit)
#   wait_window <name regex> [secs]  print the id of the first visible window whose title matches
#   activate <window id>             give a window the keyboard focus (there is no window manager)
#   screenshot <window id> <file>    save a PNG of a window
#   fail <message>                   end the test with a message

set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d)

cleanup() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Xvfb picks a free display itself and writes its number to a pipe, so tests running at the same
# time never share a display.
start_xvfb() {
  local fifo="$E2E_TMP/display" n=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  read -r -t 10 n <"$fifo" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "Xvfb did not answer on $DISPLAY"
}

start_program() {
  "$@" >"$E2E_TMP/program-${#E2E_PIDS[@]}.log" 2>&1 &
  E2E_PIDS+=($!)
}

wait_window() {
  local name=$1 secs=${2:-10} i id
  for i in $(seq $((secs * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window named '$name' within ${secs}s"
}

activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.2
}

screenshot() {
  /usr/bin/import -window "$1" "$2"
}

unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
start_xvfb
