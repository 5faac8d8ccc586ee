# Drives the installed program from outside, under an Xvfb of its own: windows are found by their captions,
# controls by their accessible names (through the accessibility bus, desktop.py), and everything is done with
# real clicks and key presses (xdotool). Sourced by the scripts that run in a session bus of their own
# (dbus-run-session); they set "build" to the build folder first.
#   drive_start: a fresh folder "work" with the program installed in "home", and the display.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
caption="Tamsel幼儿园财务经营管理软件 V2.67"

drive_start() {
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
  home="$work/home"
  cmake --install "$build" --prefix "$home" >/dev/null || { echo "install failed"; exit 1; }
  "$home/tamsel-layout" || { echo "layout failed"; exit 1; }
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# Makes the program expose its controls; the accessibility bus is started before the program looks for it.
# The session bus starts it with its own environment: given this run's runtime folder and display, its socket
# lies in the run's own folder, not in the one folder that every other run on the machine would share.
drive_accessible() {
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  dbus-update-activation-environment XDG_RUNTIME_DIR DISPLAY
  desktop windows >/dev/null 2>&1
}

passed=0
failed=0
log=/dev/null  # the output of the program run last, shown when a check fails
check() {  # check NAME COMMAND...
  if "${@:2}"; then
    passed=$((passed + 1))
    echo "ok   $1"
  else
    failed=$((failed + 1))
    echo "FAIL $1"
    tail -n 20 "$log" | sed 's/^/     | /'
    return 1
  fi
}
# Runs a step that the rest depends on; when it fails, shows what is on screen and gives up.
must() {  # must NAME COMMAND...
  check "$@" && return 0
  for w in $(others); do
    echo "     window '$w':"
    desktop tree "$w" 2>/dev/null | head -n 80 | sed 's/^/     : /'
  done
  drive_summary
  exit 1
}
drive_summary() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

window_named() {  # window_named TITLE SECONDS
  for _ in $(seq $(($2 * 10))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
window_gone() {  # window_gone TITLE SECONDS
  for _ in $(seq $(($2 * 10))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }
desktop() { /usr/bin/python3 "$here/desktop.py" "$@"; }
others() {  # the captions of the program's showing windows but the main window
  desktop windows 2>/dev/null | grep -vx "$caption"
}
shows() {  # shows NAME WINDOW SECONDS: a control (or a text) of that name shows in the window
  for _ in $(seq $(($3 * 10))); do
    desktop at "$1" "$2" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
hidden() {  # hidden NAME WINDOW SECONDS: no control (nor text) of that name shows in the window any more
  for _ in $(seq $(($3 * 10))); do
    desktop at "$1" "$2" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
click_on() {  # click_on NAME [WINDOW]: a real click on the middle of the control with that accessible name
  local x y
  for _ in $(seq 50); do
    if read -r x y < <(desktop at "$@" 2>"$work/desktop.err"); then
      xdotool mousemove "$x" "$y" click 1
      return 0
    fi
    sleep 0.1
  done
  echo "     no control named '$1' on screen: $(tail -n1 "$work/desktop.err")" >&2
  return 1
}
holds() {  # holds NAME WINDOW TEXT: the control's text is TEXT, within a second or two
  for _ in $(seq 20); do
    [ "$(desktop text "$1" "$2" 2>/dev/null)" = "$3" ] && return 0
    sleep 0.1
  done
  echo "     '$1' holds '$(desktop text "$1" "$2" 2>/dev/null)', not '$3'" >&2
  return 1
}
# xdotool types a character outside the keyboard map through a spare key that it maps for the moment; a busy
# program may read the key after the map has moved on, and the character is lost. So typing is checked, and
# done again when the box does not hold what was typed.
type_into() {  # type_into NAME WINDOW TEXT: clicks the box, replaces what it holds by TEXT
  for _ in 1 2 3 4; do
    click_on "$1" "$2" || return 1
    xdotool key ctrl+a BackSpace && xdotool type --delay 80 "$3"
    holds "$1" "$2" "$3" 2>/dev/null && return 0
  done
  holds "$1" "$2" "$3"
}
# A grid cell that takes typing: the text goes in, Return ends the editing, and the cell must then show it.
type_cell() {  # type_cell WINDOW TEXT: into the cell that has the focus
  for _ in 1 2 3 4; do
    xdotool type --delay 80 "$2" && xdotool key Return
    shows "$2" "$1" 2 && return 0
    xdotool key shift+Tab Tab  # back onto the cell, which typing edits anew
  done
  return 1
}
# A drop-down list is set by the keyboard: from its first entry down until it shows the value.
choose() {  # choose NAME WINDOW VALUE
  click_on "$1" "$2" || return 1
  xdotool key Escape Home  # the click opened its list; the box keeps the focus
  for _ in $(seq 30); do
    [ "$(desktop text "$1" "$2" 2>/dev/null)" = "$3" ] && return 0
    xdotool key Down
    sleep 0.1
  done
  return 1
}
# Without a window manager nothing gives the keyboard back to a window when a dialog over it closes.
refocus() {  # refocus TITLE
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
  [ -n "$id" ] && xdotool windowfocus --sync "$id"
}
keys() { xdotool key --delay 60 "$@"; }
close_window() {  # close_window TITLE: as a window manager's close button does
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
  [ -n "$id" ] && desktop close "$id"
}
# A message box: waits for it, checks its text and presses its button.
answer() {  # answer TITLE TEXT BUTTON
  window_named "$1" 15 || { echo "     no message '$1'" >&2; return 1; }
  if ! shows "$2" "$1" 5; then
    echo "     message '$1' says: $(desktop tree "$1" 2>/dev/null | grep -o "label '.*'" | tr '\n' ' ')" >&2
    return 1
  fi
  click_on "$3" "$1" && window_gone "$1" 10
}

# Logs in as the administrator with the password given; the main window then shows.
log_in() {  # log_in PASSWORD
  window_named "登录" 40 || return 1
  click_on "操作员" "登录" && xdotool type --delay 20 "Admin"
  click_on "密码" "登录" && xdotool key ctrl+a && xdotool type --delay 20 "$1" && xdotool key Return
  window_named "$caption" 30 && window_gone "登录" 10
}

# Closes the main window and answers "是" to its question; true when the program then ends.
exit_program() {  # exit_program PID
  close_window "$caption"
  window_named "退出" 10 || return 1
  # The form may still be settling where it is shown; a click that found nothing is tried again.
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name "^退出\$" >/dev/null 2>&1 && click_on "是(Y)" "退出"
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  done
  return 1
}

# The archive that the exit left in sysbak: a whole zip holding Data.sdb alone, whose copy is sound.
archive_sound() {  # archive_sound NAME
  local zip="$home/sysbak/$1"
  unzip -tq "$zip" >/dev/null || { echo "     $1 fails unzip -t" >&2; return 1; }
  [ "$(unzip -Z1 "$zip")" = "Data.sdb" ] || { echo "     $1 holds more than Data.sdb" >&2; return 1; }
  rm -rf "$work/unpacked"
  unzip -q -d "$work/unpacked" "$zip" Data.sdb
  [ "$(sqlite3 "$work/unpacked/Data.sdb" 'PRAGMA integrity_check')" = ok ]
}
newest_archive() { ls "$home/sysbak" | grep -E '^[0-9]{14}\.zip$' | tail -n1; }

# The exit through the main window, and the one new archive that it leaves; its copy stays in "unpacked".
exit_with_backup() {  # exit_with_backup PID
  local before archive
  before=$(ls "$home/sysbak" | wc -l)
  check "closing the main window asks first, and \"是\" ends the program" exit_program "$1"
  stop "$1"
  archive=$(newest_archive)
  check "leaving a new archive in sysbak" test "$(ls "$home/sysbak" | wc -l)" -eq $((before + 1)) -a -n "$archive"
  check "that is whole, holds Data.sdb alone and passes integrity_check" archive_sound "$archive"
}
