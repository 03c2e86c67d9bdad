#!/usr/bin/env bash
# End to end: start partshelf with a library named on the command line, as a file manager does,
# find it open with its parts drawn, then Ctrl+F and type: the list narrows to the matching part;
# Esc shows every part again.
# Usage: partshelf_search.sh <partshelf binary> <library file> [screenshot to keep]
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
keep=${3:-}
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"

red_pixels() {
  /usr/bin/convert "$1" txt:- | grep -ci '#FF0000' || true
}

start_program "$program" "$library"
win=$(wait_window "^$title - $library\$")
sleep 0.5
screenshot "$win" "$E2E_TMP/all.png"
all=$(red_pixels "$E2E_TMP/all.png")

activate "$win"
xdotool key ctrl+f
sleep 0.3
xdotool type --delay 20 "soic"
sleep 0.5
screenshot "$win" "$E2E_TMP/found.png"
found=$(red_pixels "$E2E_TMP/found.png")

xdotool key Escape
sleep 0.5
screenshot "$win" "$E2E_TMP/again.png"
again=$(red_pixels "$E2E_TMP/again.png")

echo "red pixels: every part $all, found $found, after Esc $again"
[ "$found" -gt 0 ] || fail "the found part is not drawn"
[ "$found" -lt "$all" ] || fail "the list did not narrow"
[ "$again" -eq "$all" ] || fail "Esc did not show every part again"
[ -z "$keep" ] || cp "$E2E_TMP/found.png" "$keep"
echo "PASS"
