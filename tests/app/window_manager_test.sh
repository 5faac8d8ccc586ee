#!/usr/bin/env bash
# The installed program under Xvfb with a window manager (openbox) at 1366 × 768, driven by real clicks and
# key presses: a screen's own button keeps its access key where the export claims it too, a modal screen and
# a message are windows of the window they block (WM_TRANSIENT_FOR), which the window manager keeps above it
# and minimises with it, and the window whose work a message or an editor was is in front and active again
# once it closes. Runs inside a session bus of its own (dbus-run-session).
#   window_manager_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/drive.sh"
drive_start
openbox --sm-disable >"$work/openbox.log" 2>&1 &
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 100); do managed && break; sleep 0.1; done
log="$work/openbox.log"
must "openbox manages the display" managed

# One receipt of today with arrears, so that both lists show it as they open.
code="SF$(date +%Y%m%d)001"
sqlite3 "$home/Data.sdb" "
  INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildTypeId, childChargeLevelId, ChildStatus, Prepayment)
    VALUES (1, '王小明', 'WXM', 1, 1, '在校', 0);
  INSERT INTO Trans (TransId, ChildId, UserId, TransCode, TransDate, TransHandle, TransMemo, TransSum,
                     TransArrears, TransMode, TransPrepaid)
    VALUES (1, 1, 0, '$code', '$(date +%F) 00:00:00', '', '', 12000000, 2000000, '现金', 0);
  INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal, ListMemo)
    VALUES (1, 1, 1, '月', 12000000, 10000, 12000000, '');
  INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (90, 0, '教学部');"

drive_accessible
"$home/tamsel" >"$work/program.log" 2>&1 &
pid=$!
log="$work/program.log"
must "the main window opens" window_named "$caption" 60

entry() {  # entry ENTRY TITLE: a main-screen entry opens its window; a click that a closing window took is made again
  for _ in 1 2 3; do
    click_on "$1" "$caption" && window_named "$2" 8 && return 0
  done
  return 1
}
closes() {  # closes TITLE: the window closes by its close button, asked again while it stays
  for _ in 1 2 3; do
    close_window "$1"
    window_gone "$1" 5 && return 0
  done
  check "$1 closes" false
}
id_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
owner_of() {  # owner_of TITLE: the window that WM_TRANSIENT_FOR names, as a number
  local t
  t=$(xprop -id "$(id_of "$1")" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*')
  echo $((${t:-0}))
}
transient_of() {  # transient_of TITLE OWNER: the window is a transient of the owner's window
  local owner
  owner=$(owner_of "$1")
  [ "$owner" -eq $(($(id_of "$2"))) ] && return 0
  echo "     '$1' is a transient of $(printf '0x%x' "$owner"), '$2' is $(id_of "$2")" >&2
  return 1
}
above() {  # above UPPER LOWER: the window manager stacks the first window above the second
  local order u l
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r w; do echo $((w)); done)
  u=$(grep -nx "$(($(id_of "$1")))" <<<"$order" | cut -d: -f1)
  l=$(grep -nx "$(($(id_of "$2")))" <<<"$order" | cut -d: -f1)
  [ -n "$u" ] && [ -n "$l" ] && [ "$u" -gt "$l" ] && return 0
  echo "     '$1' stands at ${u:-nowhere}, '$2' at ${l:-nowhere} from the bottom" >&2
  return 1
}
asks_close_only() {  # asks_close_only TITLE: the window's Motif hints hold no minimise or maximise
  local functions decorations
  read -r _ functions decorations _ < <(xprop -id "$(id_of "$1")" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  [ -n "${functions:-}" ] && [ $((functions & 0x18)) -eq 0 ] && [ $((decorations & 0x60)) -eq 0 ]
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
minimised() {  # minimised TITLE...: none of the windows shows, within a few seconds
  for _ in $(seq 50); do
    local any=0
    for t in "$@"; do shown "$t" && any=1; done
    [ "$any" -eq 0 ] && return 0
    sleep 0.1
  done
  return 1
}
restored() {  # restored TITLE...: every one of the windows shows again, within a few seconds
  for _ in $(seq 50); do
    local all=1
    for t in "$@"; do shown "$t" || all=0; done
    [ "$all" -eq 1 ] && return 0
    sleep 0.1
  done
  return 1
}

# 修改(E) and 收款(E) keep their key where 导出 claims it too.
w="幼儿园收费流水帐"
must "$w opens" entry "◎ 收费流水帐" "$w"
must "and lists today's receipt" click_on "$code" "$w"
keys alt+e
check "Alt+E on $w opens the receipt editor that 修改(E) opens" window_named "收费单据修改" 10
closes "收费单据修改"
closes "$w"
w="收费欠费流水帐"
must "$w opens" entry "◎ 收费欠费流水帐" "$w"
must "and lists today's receipt" click_on "$code" "$w"
keys alt+e
check "Alt+E on $w opens the collection that 收款(E) opens" window_named "欠费收款" 10
closes "欠费收款"
closes "$w"

# 密码修改 and its message: each a window of the one it blocks. Openbox offers minimise on any window, whatever
# the program asks for; a window of another goes and comes back with it.
w="密码修改"
must "$w opens" entry "· 密码修改" "$w"
check "$w is a window of the main window" transient_of "$w" "$caption"
check "that asks for neither minimise nor maximise, as before" asks_close_only "$w"
xdotool mousemove 20 740 click 1  # on the main window, beside the form
sleep 0.5
check "and stays above the main window when that is clicked" above "$w" "$caption"
xdotool windowminimize "$(id_of "$w")"
check "minimising $w minimises the main window with it" minimised "$w" "$caption"
xdotool windowactivate "$(xdotool search --name "^$caption\$" | head -n1)" 2>/dev/null
check "and both come back together" restored "$w" "$caption"
check "$w above" above "$w" "$caption"
click_on "新密码" "$w" && xdotool type --delay 40 "12"
click_on "再次确认" "$w" && xdotool type --delay 40 "34"
click_on "确认(O)" "$w"
must "two passwords that differ are refused" window_named "错误" 10
check "in a message that is a window of $w" transient_of "错误" "$w"
check "above it" above "错误" "$w"
keys Return
check "the message goes" window_gone "错误" 10
click_on "取消(C)" "$w"
check "$w closes" window_gone "$w" 10

# The window whose work a message tells of, or whose editor closes, is in front and active again: not the
# main window, which the window manager would make active when a window above it goes.
active_is() {  # active_is TITLE: the window manager's active window is this one, within a few seconds
  local want now
  want=$(($(id_of "$1")))
  for _ in $(seq 30); do
    now=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')
    [ "$((${now:-0}))" -eq "$want" ] && return 0
    sleep 0.1
  done
  echo "     the active window is $now, '$1' is $(printf '0x%x' "$want")" >&2
  return 1
}
in_front() {  # in_front TITLE: active, and above the main window
  active_is "$1" && above "$1" "$caption"
}

w="宝宝资料"
must "$w opens" entry "· 宝宝管理" "$w"
click_on "导出(E)" "$w"
must "the export asks for a file" window_named "文件名：" 10
check "in a dialog of $w" transient_of "文件名：" "$w"
keys Return
must "and tells where it saved it" window_named "提示" 10
check "in a message of $w" transient_of "提示" "$w"
keys Return
check "the message goes" window_gone "提示" 10
check "and $w is in front again" in_front "$w"
closes "$w"

w="数据清理"
must "$w opens" entry "· 数据清理" "$w"
click_on "清理" "$w"
must "clearing nothing is refused" window_named "提示" 10
check "in a message of $w" transient_of "提示" "$w"
keys Return
check "the message goes" window_gone "提示" 10
check "and $w is in front again" in_front "$w"
closes "$w"

w="教职员工管理"
e="教职员工登记"
must "$w opens" entry "· 教职员工" "$w"
refocus "$w"
keys alt+a
must "Alt+A opens the staff editor" window_named "$e" 10
keys Down  # it opens on its first field, the department: the one there is
check "a name is typed" type_into "姓名" "$e" "张丽"
keys alt+o
must "the save is told" shows "保存成功！" "提示" 10
keys Return
check "the editor closes after the message" window_gone "$e" 10
check "and the staff list is in front again" in_front "$w"
keys alt+a
check "with the keyboard on it: Alt+A opens the editor again" window_named "$e" 10
closes "$e"
check "the new staff member is stored, in the department chosen by the keyboard" \
  test "$(sqlite3 "$home/Data.sdb" "SELECT TeacName FROM Teacher WHERE DepaId = 90")" = "张丽"
closes "$w"

exit_with_backup "$pid"
drive_summary
