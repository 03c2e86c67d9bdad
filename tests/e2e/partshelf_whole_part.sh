#!/usr/bin/env bash
# End to end: 表示 > 全体表示 on the example library. The tiles then show every part whole, so
# far more of each drawing than the sketch at ratio 1 shows; the library stays unchanged, so the
# program ends without a question, and the next start shows whole parts again. Optionally keeps
# a screenshot with the preview pane open beside whole tiles, the pointer over the pane.
# Usage: partshelf_whole_part.sh <partshelf binary> <the example library> [screenshot to keep]
source "$(dirname "$0")/partshelf_session.sh"

program=$1
library=$(realpath "$2")
keep=${3:-}
title="Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"

# Pixels of a colour in a screenshot: lands and flashes are red, lines green.
pixels() {
  /usr/bin/convert "$1" txt:- | grep -ci "$2" || true
}

start_program "$program" "$library"
win=$(wait_window "^$title - $library\$")
sleep 0.5
screenshot "$win" "$E2E_TMP/sketch.png"
activate "$win"
xdotool key alt+v
sleep 0.3
xdotool key w
sleep 0.5
screenshot "$win" "$E2E_TMP/whole.png"
sketch_green=$(pixels "$E2E_TMP/sketch.png" '#00FF00')
whole_green=$(pixels "$E2E_TMP/whole.png" '#00FF00')
sketch_red=$(pixels "$E2E_TMP/sketch.png" '#FF0000')
whole_red=$(pixels "$E2E_TMP/whole.png" '#FF0000')
echo "green pixels: sketch $sketch_green, whole $whole_green; red: sketch $sketch_red, whole $whole_red"
[ "$whole_green" -gt $((sketch_green * 5 / 4)) ] || fail "the whole parts show no more than the sketch"
[ "$whole_red" -gt 0 ] || fail "no lands or flashes in the whole parts"

# Nothing to save: Ctrl+Q ends the program at once.
xdotool key ctrl+q
for i in $(seq 50); do
  [ -n "$(first_window "^$title")" ] || break
  sleep 0.1
done
[ -z "$(first_window "^$title")" ] || fail "the program asked before ending: 全体表示 changed the library"
# It ended as it should: no longer one of the programs that must keep running.
E2E_PROGRAMS=()

start_program "$program" "$library"
win=$(wait_window "^$title - $library\$")
sleep 0.5
screenshot "$win" "$E2E_TMP/again.png"
again_green=$(pixels "$E2E_TMP/again.png" '#00FF00')
echo "green pixels after a new start: $again_green"
[ "$again_green" -eq "$whole_green" ] || fail "the next start did not show whole parts"

if [ -n "$keep" ]; then
  activate "$win"
  xdotool key alt+v
  sleep 0.3
  xdotool key p
  sleep 0.5
  # SOIC-8, the third tile of the first row, then the pointer over the pane.
  xdotool mousemove --window "$win" 280 70 click 1
  sleep 0.3
  xdotool mousemove --window "$win" 600 200
  sleep 0.5
  screenshot "$win" "$keep"
fi
echo "PASS"
