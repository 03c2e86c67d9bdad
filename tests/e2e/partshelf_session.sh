# Helpers for the partshelf end-to-end tests, on top of xvfb_session.sh (sourced first).
#   open_library <window id> <path>   File > Open, type the path into the dialog
#   save_as <window id> <path>        File > Save as, type the path into the dialog
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"

# Chooses an item of the File menu by its mnemonic and answers the file dialog it opens.
file_menu_dialog() {
  local win=$1 key=$2 dialog_title=$3 path=$4 dialog
  activate "$win"
  xdotool key alt+f
  sleep 0.3
  xdotool key "$key"
  dialog=$(wait_window "^$dialog_title\$")
  activate "$dialog"
  xdotool type --delay 10 "$path"
  sleep 0.2
  xdotool key Return
}

open_library() {
  file_menu_dialog "$1" o "開く" "$2"
}

save_as() {
  file_menu_dialog "$1" a "名前を付けて保存" "$2"
}
