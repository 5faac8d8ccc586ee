#!/usr/bin/env bash
# Starts the installed program under Xvfb and looks at it from outside: the main window by its caption, the
# start's refusals of a missing, foreign or busy database, a login, every entry of the main screen opened by
# a click, and the exit with its backup. Controls are found through the accessibility bus, so it runs inside
# a session bus of its own (dbus-run-session).
#   start_test.sh BUILD_DIR
set -uo pipefail
build="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
home="$work/home"
cmake --install "$build" --prefix "$home" >/dev/null || { echo "install failed"; exit 1; }
"$home/tamsel-layout" || { echo "layout failed"; exit 1; }
# The SMS client library is installed; its settings file is laid out empty and kept on a second layout.
[ -f "$home/SmsGate.so" ] || { echo "no SmsGate library"; exit 1; }
[ "$(cat "$home/SmsGate.ini")" = "address=" ] || { echo "SmsGate.ini not laid out empty"; exit 1; }
echo "address=https://sms.example.cn/gate" > "$home/SmsGate.ini"
"$home/tamsel-layout" || { echo "second layout failed"; exit 1; }
grep -q '^address=https://sms.example.cn/gate$' "$home/SmsGate.ini" || { echo "SmsGate.ini overwritten"; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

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
  fi
}
window_named() {  # window_named TITLE SECONDS
  for _ in $(seq $(($2 * 10))); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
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
desktop() { /usr/bin/python3 "$(dirname "$0")/desktop.py" "$@"; }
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
close_window() {  # close_window TITLE: as a window manager's close button does
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
  [ -n "$id" ] && desktop close "$id"
}

caption="Tamsel幼儿园财务经营管理软件 V2.67"

"$home/tamsel" >"$work/start1.log" 2>&1 &
log="$work/start1.log"
pid=$!
check "the main window opens with its caption" window_named "$caption" 60
"$home/tamsel" >"$work/start2.log" 2>&1 &
log="$work/start2.log"
second=$!
check "a second copy on the same database is refused" window_named "严重错误" 40
stop "$second"
stop "$pid"

mv "$home/Data.sdb" "$work/Data.sdb"
"$home/tamsel" >"$work/start3.log" 2>&1 &
log="$work/start3.log"
pid=$!
check "a missing database stops the start" window_named "严重错误" 40
stop "$pid"
check "and is not created" test ! -e "$home/Data.sdb"

printf 'not a database at all\n' >"$home/Data.sdb"
sum=$(sha256sum "$home/Data.sdb")
"$home/tamsel" >"$work/start4.log" 2>&1 &
log="$work/start4.log"
pid=$!
check "a foreign file stops the start" window_named "严重错误" 40
stop "$pid"
check "and is left as it was" test "$(sha256sum "$home/Data.sdb")" = "$sum"

mv "$work/Data.sdb" "$home/Data.sdb"
sqlite3 "$home/Data.sdb" "INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('admin', 'x');"
"$home/tamsel" >"$work/start5.log" 2>&1 &
log="$work/start5.log"
pid=$!
check "a set password asks for a login first" window_named "登录" 40
check "and shows no main window before it" bash -c "! xdotool search --name '^$caption\$' >/dev/null 2>&1"
stop "$pid"

# A login with the administrator's password (stored in the older form, which still logs in), then every
# entry of the main screen by a click, then the exit with its backup.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
desktop windows >/dev/null 2>&1  # starts the accessibility bus before the program looks for it
sqlite3 "$home/Data.sdb" "UPDATE Setting SET SettingValue='$(printf 1234 | base64)' WHERE SettingId='admin';"
"$home/tamsel" >"$work/start6.log" 2>&1 &
log="$work/start6.log"
pid=$!
check "the login form opens" window_named "登录" 40
click_on "操作员" "登录" && xdotool type --delay 20 "Admin"
click_on "密码" "登录" && xdotool type --delay 20 "999" && xdotool key Return
check "a wrong password is refused" window_named "提示" 10
xdotool key Return
check "and the refusal goes" window_gone "提示" 10
click_on "密码" "登录" && xdotool key ctrl+a && xdotool type --delay 20 "1234" && xdotool key Return
check "the right password opens the main window" window_named "$caption" 30
check "and the login form is gone" window_gone "登录" 10

# Each entry with the caption of the window it opens. Entries whose screens are not built yet are listed in
# "pending": they may open nothing, but what they open must have its caption.
entries=(
  "· 宝宝管理|宝宝资料" "· 宝宝升级|宝宝升级" "· 宝宝毕业|宝宝毕业" "· 宝宝离园|宝宝离园"
  "· 家长信息|家长信息汇总表" "· 教职员工|教职员工管理" "· 生日提醒|生日提醒" "· 短信助理|短信助理"
  "· 收费登记|收费登记" "· 批量收费|批量收费" "· 预缴款登记|预缴款登记" "· 经营收支|收支登记"
  "◎ 收费汇总报表|幼儿园收费汇总报表" "◎ 收费流水帐|幼儿园收费流水帐" "◎ 缴费汇总报表|缴费汇总报表（按缴费宝宝）"
  "◎ 收费实收欠费报表|收费欠费汇总报表" "◎ 收费欠费流水帐|收费欠费流水帐" "◇ 收支流水帐|幼儿园收支流水帐"
  "◇ 收支汇总报表|幼儿园收支项目汇总报表" "◇ 月度财务经营报表|幼儿园年度分月经营报表"
  "◇ 幼儿园现金流总报表|幼儿园经营现金流报表" "◇ 已毕业宝宝信息表|已毕业宝宝信息查询"
  "◇ 已离园宝宝信息表|离园宝宝信息查询" "◇ 员工测评记录表|员工测评记录表"
  "· 班级设置|班级设置" "· 部门设置|部门设置" "· 职务设置|职务设置" "· 收费项目设置|收费项目管理"
  "· 收费标准设置|收费标准设置" "· 收支项目设置|收支项目设置" "· 经手人|经手人" "· 收付款方式|收付款方式"
  "· 系统设置|系统设置" "· 数据备份与恢复|数据备份与恢复" "· 密码修改|密码修改" "· 打印单据修改|打印单据修改"
  "· 操作员管理|操作员管理" "· 数据清理|数据清理"
  "入园登记|宝宝入园登记" "收费登记|收费登记" "帐户管理|导航" "关于|关于"
)
pending=" ◎ 收费汇总报表 ◎ 收费实收欠费报表 帐户管理 "
others() {  # the captions of the program's showing windows but the main window
  desktop windows 2>/dev/null | grep -vx "$caption"
}
for pair in "${entries[@]}"; do
  entry="${pair%%|*}"
  title="${pair#*|}"
  if ! click_on "$entry" "$caption"; then
    check "the entry $entry is on the main screen" false
    continue
  fi
  wait_for=8
  [[ "$pending" == *" $entry "* ]] && wait_for=3
  if window_named "$title" "$wait_for"; then
    check "$entry opens $title" true
    close_window "$title"
    check "and $title closes" window_gone "$title" 10
  elif [[ "$pending" == *" $entry "* ]] && [ -z "$(others)" ]; then
    echo "todo $entry opens nothing yet"
  else
    check "$entry opens $title (open: $(others | tr '\n' ' '))" false
    for w in $(others); do close_window "$w"; done
  fi
done

before=$(ls "$home/sysbak" | wc -l)
close_window "$caption"
check "closing the main window asks first" window_named "退出" 10
# The form may still be settling where it is shown; a click that found nothing is tried again.
ended=false
for _ in $(seq 10); do
  xdotool search --onlyvisible --name "^退出\$" >/dev/null 2>&1 && click_on "是(Y)" "退出"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || { ended=true; break; }; sleep 0.1; done
  $ended && break
done
check "and \"是\" ends the program" $ended
$ended || stop "$pid"
wait "$pid" 2>/dev/null
archive=$(ls "$home/sysbak" | grep -E '^[0-9]{14}\.zip$' | tail -n1)
check "leaving a new archive in sysbak" test "$(ls "$home/sysbak" | wc -l)" -eq $((before + 1)) -a -n "$archive"
check "that passes unzip -t" bash -c "unzip -tq '$home/sysbak/$archive' >/dev/null"
check "and holds Data.sdb alone" test "$(unzip -Z1 "$home/sysbak/$archive")" = "Data.sdb"
unzip -q -d "$work/unpacked" "$home/sysbak/$archive" Data.sdb
check "whose copy passes integrity_check" test "$(sqlite3 "$work/unpacked/Data.sdb" 'PRAGMA integrity_check')" = ok

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
