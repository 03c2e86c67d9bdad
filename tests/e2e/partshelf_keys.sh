#!/usr/bin/env bash
# End to end: a key that went down in a dialog does not act on the list. The first part is
# removed with the Delete key and the question confirmed by holding Enter in its box; that Enter
# repeats and comes up over the list, where the next part is now selected, and opens no data
# dialog. Enter pressed in the list itself then does open it.
# Usage: partshelf_keys.sh <partshelf binary> <library file whose first parts are DIP8, DIP14>
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"
data_dialog="^ﾊﾟｰﾂﾃﾞｰﾀ編集 - "

start_program "$program"
win=$(wait_window "^$title - 名称未設定\\.lib\$")
open_library "$win" "$library"
win=$(wait_window "^$title - $library\$")

# The first item's preview sits in the top-left corner of the list, below the menu bar.
activate "$win"
xdotool mousemove --window "$win" 48 60 click 1
sleep 0.3
xdotool key Delete
question=$(wait_window "^警告\$")
activate "$question"
# Held until the box has closed, the main window has the focus again and the key repeats there.
xdotool keydown Return
sleep 1
xdotool keyup Return
expect_no_window "$data_dialog" 1 || fail "the Enter that confirmed the removal opened the data dialog"

activate "$win"
xdotool key Return
wait_window "${data_dialog}DIP14\$" >/dev/null
echo "PASS"
