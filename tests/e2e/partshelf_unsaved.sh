#!/usr/bin/env bash
# End to end: nothing unsaved is lost however partshelf ends.
#   1. A rename marks the title with "*"; Ctrl+Q and File > Exit ask before closing.
#   2. Ended by SIGTERM, by SIGHUP, or by its window system going away, partshelf leaves a copy
#      of its unsaved changes in the user's state folder; started again it offers them back:
#      restored (Enter) they can be saved, discarded (Alt+D) they are gone.
# Usage: partshelf_unsaved.sh <partshelf binary> <library file whose first part is DIP8>
#        [folder for screenshots]
source "$(dirname "$0")/partshelf_session.sh"

program=$1
keep=${3:-}
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"
library="$E2E_TMP/parts.lib"
cp "$2" "$library"
recovery="$XDG_STATE_HOME/partshelf/recovery"

shot() {
  screenshot "$1" "$E2E_TMP/$2.png"
  [ -z "$keep" ] || cp "$E2E_TMP/$2.png" "$keep/"
}

# Renames the first part through F2 and its dialog; the title then ends in "*".
rename_first() {
  local win=$1 name=$2 dialog
  activate "$win"
  xdotool mousemove --window "$win" 48 60 click 1
  sleep 0.3
  xdotool key F2
  dialog=$(wait_window "^名称の変更\$")
  activate "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 "$name"
  xdotool key Return
  wait_window "^$title - $library\\*\$"
}

# Starts partshelf on the library and renames its first part.
start_and_rename() {
  start_program "$program" "$library"
  win=$(wait_window "^$title - $library\$")
  pid=$E2E_LAST_PID
  win=$(rename_first "$win" "$1")
}

# The window's title as the window system has it.
name_of() {
  xdotool getwindowname "$1"
}

# Starts partshelf again: it offers the copy left behind.
restart_to_offer() {
  start_program "$program"
  offer=$(wait_window "^復元しますか？\$")
  pid=$E2E_LAST_PID
  activate "$offer"
}

# 1. The exits ask.
start_and_rename E2E_ASK
echo "title after the rename: $(name_of "$win")"
shot "$win" title-marked
activate "$win"
xdotool key ctrl+q
question=$(wait_window "^警告\$")
activate "$question"
xdotool key Escape
sleep 0.3
activate "$win"
xdotool key alt+f
sleep 0.3
xdotool key x
question=$(wait_window "^警告\$")
activate "$question"
xdotool key Escape
sleep 0.3
kill -0 "$pid" || fail "the window closed although the question was cancelled"
await_end "$pid" TERM

# 2. Ended from outside: SIGTERM and SIGHUP.
for signal in TERM HUP; do
  rm -rf "$recovery"
  start_and_rename "E2E_$signal"
  await_end "$pid" "$signal"
  ls "$recovery"/*.lib >/dev/null 2>&1 || fail "SIGTERM left no copy of the unsaved rename"
  grep -q "^GROUP:E2E_$signal" "$recovery"/*.lib || fail "the copy lacks the rename"
  grep -q "^GROUP:E2E_$signal" "$library" && fail "the library was written unasked"

  restart_to_offer
  [ "$signal" = HUP ] || shot "$offer" recovery-offer
  if [ "$signal" = TERM ]; then
    xdotool key Return
    win=$(wait_window "^$title - $library\\*\$")
    activate "$win"
    xdotool key ctrl+s
    wait_window "^$title - $library\$" >/dev/null
    grep -q "^GROUP:E2E_TERM" "$library" || fail "the restored rename was not saved"
    # Saved: nothing left to offer, and closing asks nothing.
    [ -z "$(ls "$recovery"/*.lib 2>/dev/null)" ] || fail "a copy outlived the save"
    activate "$win"
    xdotool key ctrl+q
    await_end "$pid"
  else
    xdotool key alt+d
    for i in $(seq 50); do
      [ -n "$(ls "$recovery"/*.lib 2>/dev/null)" ] || break
      sleep 0.1
    done
    [ -z "$(ls "$recovery"/*.lib 2>/dev/null)" ] || fail "the discarded copy is still there"
    wait_window "^$title - 名称未設定\\.lib\$" >/dev/null
    await_end "$pid" TERM
  fi
done

# 3. The window system goes away once the copy has been written.
rm -rf "$recovery"
start_and_rename E2E_X
for i in $(seq 50); do
  ls "$recovery"/*.ini >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$recovery"/*.ini >/dev/null 2>&1 || fail "no copy was written after the rename"
kill "${E2E_PIDS[0]}"
await_end "$pid"
start_xvfb
restart_to_offer
xdotool key Return
wait_window "^$title - $library\\*\$" >/dev/null
echo "PASS"
