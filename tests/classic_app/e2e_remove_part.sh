#!/usr/bin/env bash
# End to end: the real partshelf1 under Xvfb opens a library through its File menu and file
# dialog, a part is selected with the mouse and removed through the Library menu by keyboard,
# and the library file then holds every other line unchanged. The Enter that confirms the removal
# comes up over the list, and opens no dialog there.
# Usage: e2e_remove_part.sh <path of partshelf1>
program=$1
source "$(dirname "$0")/../e2e/xvfb_session.sh"

library="$E2E_TMP/lib/parts.lib"
mkdir -p "$(dirname "$library")"
# File order Beta, alpha, Gamma: the list shows alpha first only when letter case is ignored.
printf '[Library]\r\nGROUP:Beta\r\nb\r\nENDGR:\r\nGROUP:alpha\r\na1\r\na2\r\nENDGR:\r\nGROUP:Gamma\r\ng\r\nENDGR:\r\n' \
  >"$library"
expected=$(printf '[Library]\r\nGROUP:Beta\r\nb\r\nENDGR:\r\nGROUP:Gamma\r\ng\r\nENDGR:\r\n' | od -An -c)

# Sends keys to a window after giving it the focus.
keys() {
  local window=$1
  shift
  activate "$window"
  xdotool key --delay 80 "$@"
}

start_program "$program"
main=$(wait_window '^Orvane ライブラリマネージャ$' 15)

# File > Open, then the path typed into the dialog's file name box.
keys "$main" alt+f o
dialog=$(wait_window 'ライブラリファイルを開く' 10)
activate "$dialog"
xdotool type --delay 5 "$library"
xdotool key Return
wait_window '^Orvane ライブラリマネージャ - parts\.lib$' 10 >/dev/null

# The list starts at the first white row below the menu bar; its first entry is just below.
list_top=$(import -window "$main" -crop 1x200+400+0 +repage -colorspace gray txt:- |
  awk '/#FFFFFF/ && !found { split($1, at, /[,:]/); print at[2]; found = 1 }')
[ -n "$list_top" ] || fail "list not found in the window"
activate "$main"
xdotool mousemove --window "$main" 40 $((list_top + 5)) click 1
sleep 0.3

# Library > Remove, answered with the default button (Yes), Enter held until the box has closed.
keys "$main" alt+l d
question=$(wait_window '^削除$' 10)
activate "$question"
xdotool keydown Return
sleep 0.5
xdotool keyup Return
expect_no_window '^部品の追加と編集$' 1 || fail "the Enter that confirmed the removal opened the part dialog"

for _ in $(seq 50); do
  [ "$(od -An -c "$library")" = "$expected" ] && { echo "PASS"; exit 0; }
  sleep 0.1
done
echo "library after the removal:" >&2
od -c "$library" >&2
fail "the library does not hold the expected lines"
