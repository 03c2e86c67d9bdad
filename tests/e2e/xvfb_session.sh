# Shared helpers for end-to-end tests that drive real program windows under Xvfb with xdotool.
# Source it from a test script: it starts a private X server and cleans everything up on exit.
#   start_program <command...>       start a program in the background (killed at exit); its
#                                    process id is then in $E2E_LAST_PID
#   wait_window <name regex> [secs]  print the id of the first visible window whose title matches;
#                                    fails at once, with its output, if a started program ended
#   expect_no_window <name regex> <secs>  fail (return 1) if such a window shows within secs
#   activate <window id>             give a window the keyboard focus (there is no window manager)
#   screenshot <window id> <file>    save a PNG of a window
#   await_end <pid> [signal]         send the signal to a started program (none: let it end by
#                                    itself), wait until it has ended; its exit status is then in
#                                    $E2E_STATUS
#   fail <message>                   end the test with a message

set -euo pipefail

E2E_PIDS=()
E2E_PROGRAMS=()  # "<pid>:<file of its output>" for every program started
E2E_TMP=$(mktemp -d)
# The programs keep their settings in the test's own folder, never in the user's.
export XDG_CONFIG_HOME="$E2E_TMP/config"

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
# time never share a display. By default an X server resets when its last client disconnects and
# drops every client that connected meanwhile: a program starting while the xdotool polling for
# its window disconnects would then abort with "could not connect to display". -noreset keeps
# the server as it is. A test may start another server once it has ended the first.
start_xvfb() {
  local fifo="$E2E_TMP/display" n=""
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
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
  local log="$E2E_TMP/program-${#E2E_PROGRAMS[@]}.log"
  "$@" >"$log" 2>&1 &
  E2E_LAST_PID=$!
  E2E_PIDS+=($!)
  E2E_PROGRAMS+=("$!:$log")
}

# Fails, with the program's output, if a started program has ended.
check_programs() {
  local program
  for program in "${E2E_PROGRAMS[@]}"; do
    kill -0 "${program%%:*}" 2>/dev/null ||
      fail "$1: the program ended; its output:"$'\n'"$(cat "${program#*:}")"
  done
}

await_end() {
  local pid=$1 i program kept=()
  [ -z "${2:-}" ] || kill "-$2" "$pid"
  for i in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program $pid did not end"
  # It ended as the test wanted: no longer one whose end fails the test.
  for program in "${E2E_PROGRAMS[@]}"; do
    [ "${program%%:*}" = "$pid" ] || kept+=("$program")
  done
  E2E_PROGRAMS=("${kept[@]}")
  E2E_STATUS=0
  wait "$pid" 2>/dev/null || E2E_STATUS=$?
}

first_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

wait_window() {
  local name=$1 secs=${2:-10} i id
  for i in $(seq $((secs * 10))); do
    id=$(first_window "$name")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    check_programs "no window named '$name'"
    sleep 0.1
  done
  fail "no window named '$name' within ${secs}s"
}

expect_no_window() {
  local name=$1 secs=$2 i
  for i in $(seq $((secs * 10))); do
    [ -z "$(first_window "$name")" ] || return 1
    sleep 0.1
  done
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
# The programs keep their settings and state (recovery copies) in folders of this session, never
# the user's own.
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_STATE_HOME="$E2E_TMP/state"
start_xvfb
