#!/usr/bin/env bash
# End to end: find a part from the keyboard. Ctrl+F and "so" choose the first match, SOIC-8;
# Enter moves into the matches and Right to the next one, SOT-23, which Enter then edits. Esc in
# the list ends the search with SOT-23 still chosen: Enter edits it again.
# Usage: partshelf_find_enter.sh <partshelf binary> <the example library>
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"
data_dialog="^ﾊﾟｰﾂﾃﾞｰﾀ編集 - "

# Edits the chosen part with Enter; the data dialog must be that of part $1. Closes it with Esc.
edit_chosen() {
  xdotool key Return
  local dialog
  dialog=$(wait_window "${data_dialog}$1\$")
  activate "$dialog"
  xdotool key Escape
  sleep 0.3
}

start_program "$program" "$library"
win=$(wait_window "^$title - $library\$")
activate "$win"
xdotool key ctrl+f
sleep 0.3
xdotool type --delay 20 "so"
sleep 0.3
# Enter in the field only moves into the matches: no dialog yet.
xdotool key Return
expect_no_window "$data_dialog" 1 || fail "Enter in the search field edited a part"
xdotool key Right
sleep 0.2
edit_chosen "SOT-23"

activate "$win"
xdotool key Escape
sleep 0.3
edit_chosen "SOT-23"
echo "PASS"
