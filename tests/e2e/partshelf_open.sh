#!/usr/bin/env bash
# End to end: start partshelf as a user does, open a library through File > Open and the file
# dialog, and find its parts listed with their previews drawn (red lands, green lines).
# Usage: partshelf_open.sh <partshelf binary> <library file> [screenshot to keep]
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
keep=${3:-}
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"

# Pixels of one exact colour in a picture.
count_colour() {
  /usr/bin/convert "$1" txt:- | grep -ci "$2" || true
}

start_program "$program"
win=$(wait_window "^$title - 名称未設定\\.lib\$")
screenshot "$win" "$E2E_TMP/empty.png"
[ "$(count_colour "$E2E_TMP/empty.png" '#FF0000')" -eq 0 ] || fail "red pixels before opening"

open_library "$win" "$library"
win=$(wait_window "^$title - $library\$")
sleep 0.5
screenshot "$win" "$E2E_TMP/open.png"
red=$(count_colour "$E2E_TMP/open.png" '#FF0000')
green=$(count_colour "$E2E_TMP/open.png" '#00FF00')
echo "red pixels: $red, green pixels: $green"
[ "$red" -gt 100 ] || fail "no lands drawn"
[ "$green" -gt 100 ] || fail "no lines drawn"
[ -z "$keep" ] || cp "$E2E_TMP/open.png" "$keep"
echo "PASS"
