#!/usr/bin/env bash
# End to end: a recent file that is gone. A library opened once is deleted; its entry in the File
# menu then says which file is missing, keeps the library that is open, and may be taken out of
# the list, which the next start no longer shows.
# Usage: partshelf_recent_gone.sh <partshelf binary> <the example library>
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"
gone="$E2E_TMP/gone.lib"
settings="$XDG_CONFIG_HOME/partshelf/partshelf.conf"

cp "$library" "$gone"
start_program "$program" "$gone"
win=$(wait_window "^$title - $gone\$")
activate "$win"
xdotool key ctrl+q
await_end "$E2E_LAST_PID"
grep -q "gone.lib" "$settings" || fail "the library opened is not among the recent files"
rm "$gone"

start_program "$program" "$library"
pid=$E2E_LAST_PID
win=$(wait_window "^$title - $library\$")
activate "$win"
# The newest entry is the library open now; the one before it is the deleted one.
xdotool key alt+f
sleep 0.3
xdotool key 2
error=$(wait_window "^ｴﾗｰ\$")
activate "$error"
xdotool key Return
question=$(wait_window "^削除しますか？\$")
activate "$question"
xdotool key Return
expect_no_window "^削除しますか？\$" 2 || fail "the question stayed open"
[ -n "$(first_window "^$title - $library\$")" ] || fail "the library open before did not stay"
activate "$win"
xdotool key ctrl+q
await_end "$pid"
grep -q "gone.lib" "$settings" && fail "the deleted library is still among the recent files"
echo "PASS"
