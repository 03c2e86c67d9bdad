#!/usr/bin/env bash
# End to end: saving never cuts a library down or writes over another program's change unasked.
#   1. Open a library whose second part does not read; the read stops after the first. Save asks
#      first: Enter (the default, save under another name) then cancelling the dialog, and Escape,
#      both leave the file as it was.
#   2. Open a whole library, remove a part, let another program rewrite the file, then save: the
#      question comes, Escape leaves the other program's file in place.
# Usage: partshelf_save_safety.sh <partshelf binary> <library file> [folder for screenshots]
source "$(dirname "$0")/partshelf_session.sh"

program=$1
sample=$(realpath "$2")
keep=${3:-}
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"

shot() {
  screenshot "$1" "$E2E_TMP/$2.png"
  [ -z "$keep" ] || cp "$E2E_TMP/$2.png" "$keep/"
}

# Presses a key in the window named by the regex, once it shows.
answer() {
  local win
  win=$(wait_window "$1")
  activate "$win"
  [ -z "${3:-}" ] || shot "$win" "$3"
  xdotool key "$2"
  sleep 0.3
}

save() {
  activate "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key s
}

# 1. A read that stops part way.
stops="$E2E_TMP/stops.lib"
printf '[Libraries]\r\nGROUP:A\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\nGROUP:B\r\nLAND\r\nENDGR:\r\nGROUP:C\r\nLINE:X1=0,Y1=0,X2=5,Y2=5,W=1,L=1\r\nENDGR:\r\n' >"$stops"
before=$(sha256sum <"$stops")

start_program "$program"
win=$(wait_window "^$title - 名称未設定\\.lib\$")
open_library "$win" "$stops"
answer "^ｴﾗｰ\$" Return read-stopped
# The read stopped: the library differs from its file, as the title's "*" says.
win=$(wait_window "^$title - $stops\\*\$")

save "$win"
answer "^保存\$" Return overwrite-question
answer "^名前を付けて保存\$" Escape
[ "$(sha256sum <"$stops")" = "$before" ] || fail "save as, cancelled, changed the file"
save "$win"
answer "^保存\$" Escape
[ "$(sha256sum <"$stops")" = "$before" ] || fail "cancelled save changed the file"

# 2. Another program writes the file while partshelf holds it.
library="$E2E_TMP/shared.lib"
cp "$sample" "$library"
activate "$win"
xdotool key alt+f
sleep 0.3
xdotool key o
answer "^保存しますか？\$" alt+n
dialog=$(wait_window "^開く\$")
activate "$dialog"
xdotool type --delay 10 "$library"
xdotool key Return
win=$(wait_window "^$title - $library\$")
activate "$win"
# Remove the first part: Delete, then Enter on the question.
xdotool mousemove --window "$win" 48 60 click 1
sleep 0.3
xdotool key Delete
answer "^警告\$" Return
win=$(wait_window "^$title - $library\\*\$")
{ cat "$sample"; printf 'GROUP:THEIRS\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n'; } >"$library.new"
mv "$library.new" "$library"
theirs=$(sha256sum <"$library")

save "$win"
answer "^保存\$" Escape changed-question
[ "$(sha256sum <"$library")" = "$theirs" ] || fail "the other program's change was written over"
echo "PASS"
