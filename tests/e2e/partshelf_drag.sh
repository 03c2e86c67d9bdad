#!/usr/bin/env bash
# End to end: two running partshelf windows; drag the first part of a library from one to the
# other with the mouse, save the second through File > Save and its dialog, and find the part in
# the saved file exactly as it stands in the source library.
# Usage: partshelf_drag.sh <partshelf binary> <library file whose first part is DIP8>
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"
saved="$E2E_TMP/dropped.lib"

step() {
  xdotool "$@"
  sleep 0.1
}

start_program "$program"
source_win=$(wait_window "^$title - 名称未設定\\.lib\$")
open_library "$source_win" "$library"
source_win=$(wait_window "^$title - $library\$")

start_program "$program"
target_win=$(wait_window "^$title - 名称未設定\\.lib\$")
# No window manager places the second window: put it beside the first.
xdotool windowmove --sync "$target_win" 760 0
sleep 0.3

# The first item's preview sits in the top-left corner of the list, below the menu bar.
step mousemove --window "$source_win" 48 60
step mousedown 1
step mousemove --window "$source_win" 70 80
step mousemove --window "$target_win" 300 200
step mousemove --window "$target_win" 310 210
step mouseup 1
sleep 0.5

# Save is offered only when the drop changed the library; untitled, it asks for a name.
file_menu_dialog "$target_win" s "名前を付けて保存" "$saved"
wait_window "^$title - $saved\$" >/dev/null

block() {
  sed -n '/^GROUP:DIP8\r$/,/^ENDGR:\r$/p' "$1"
}
[ -n "$(block "$library")" ] || fail "no DIP8 in $library"
[ "$(block "$saved")" == "$(block "$library")" ] || fail "the saved part differs from the dragged one"
[ "$(grep -c '^GROUP:' "$saved")" -eq 1 ] || fail "the target holds more than the dropped part"
echo "PASS"
