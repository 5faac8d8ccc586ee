#!/usr/bin/env bash
# Starts the installed program under Xvfb and looks at it from outside: the main window by its caption, the
# start's refusals of a missing, foreign or busy database, a login, every entry of the main screen opened by
# a click, and the exit with its backup. Controls are found through the accessibility bus, so it runs inside
# a session bus of its own (dbus-run-session).
#   start_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/drive.sh"
drive_start
# The SMS client library is installed; its settings file is laid out empty and kept on a second layout.
[ -f "$home/SmsGate.so" ] || { echo "no SmsGate library"; exit 1; }
[ "$(cat "$home/SmsGate.ini")" = "address=" ] || { echo "SmsGate.ini not laid out empty"; exit 1; }
echo "address=https://sms.example.cn/gate" > "$home/SmsGate.ini"
"$home/tamsel-layout" || { echo "second layout failed"; exit 1; }
grep -q '^address=https://sms.example.cn/gate$' "$home/SmsGate.ini" || { echo "SmsGate.ini overwritten"; exit 1; }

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

drive_accessible

# Every message of the start is seen: the splash, which stays above every window, steps aside for it. The
# splash is the program's one window of 560 × 320.
no_splash() {  # no_splash PID
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 560x320' && return 1
  done
  return 0
}
says() {  # says WINDOW TEXT: the window shows a text that holds TEXT
  for _ in $(seq 50); do
    desktop tree "$1" 2>/dev/null | grep -F "$2" >/dev/null && return 0
    sleep 0.1
  done
  return 1
}
start_program() {  # start_program N: the program on its own log; pid and log are set
  "$home/tamsel" >"$work/start$1.log" 2>&1 &
  pid=$!
  log="$work/start$1.log"
}
sqlite3 "$home/Data.sdb" "UPDATE Setting SET SettingValue='' WHERE SettingId='admin';"
cp "$home/Data.sdb" "$work/sound.sdb"

# A lock left by a crash on the office's other computer names that computer; the office may go on.
printf '4242\ntamsel\n前台电脑\n0123456789abcdef\nboot\n' >"$home/Data.sdb.lock"
start_program 7
check "a lock left by another computer is asked about" window_named "数据库正在使用" 40
check "naming that computer" says "数据库正在使用" "前台电脑"
check "above the splash, which has stepped aside" no_splash "$pid"
click_on "是(Y)" "数据库正在使用"
check "and the start goes on when the office confirms" window_named "$caption" 40
stop "$pid"

# A book that cannot be written (bound read-only over itself, since root writes any file) stops the start as
# the other refusals do, saying why; the program ends once the message is read.
if mount --bind "$home/Data.sdb" "$home/Data.sdb" && mount -o remount,bind,ro "$home/Data.sdb"; then
  start_program 10
  check "a read-only book stops the start" window_named "严重错误" 40
  check "saying that the program cannot go on" says "严重错误" "程序不能继续"
  check "and why" says "严重错误" "数据文件是只读的"
  click_on "确定" "严重错误"
  check "and the program ends" bash -c "for _ in \$(seq 50); do kill -0 $pid 2>/dev/null || exit 0; sleep 0.1; done; exit 1"
  stop "$pid"
  umount "$home/Data.sdb"
else
  echo "skip a read-only book: cannot bind it read-only"
fi

# A table that lacks a column which the program reads: the data error, never hidden.
sqlite3 "$home/Data.sdb" "ALTER TABLE Trans DROP COLUMN TransArrears;"
start_program 8
check "a table without a column read gives the data error" window_named "发生错误" 40
check "naming the column" says "发生错误" "TransArrears"
check "above the splash" no_splash "$pid"
click_on "确定" "发生错误"
check "and the start goes on" window_named "$caption" 40
stop "$pid"
cp "$work/sound.sdb" "$home/Data.sdb"

# A damaged book is told, opens for its restore, and takes no write: the exit writes no archive and removes none,
# though it keeps a single one and a sound archive is there.
mkdir -p "$home/sysbak"
/usr/bin/python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w').write(sys.argv[2], 'Data.sdb')" \
  "$home/sysbak/20261201093000.zip" "$work/sound.sdb"
sqlite3 "$home/Data.sdb" "INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('BackupTimes', '1');"
sqlite3 "$home/Data.sdb" "PRAGMA writable_schema=ON; UPDATE sqlite_master SET rootpage=(SELECT rootpage FROM
  sqlite_master WHERE name='ChargeList') WHERE name='Trans';"
damaged=$(sha256sum <"$home/Data.sdb")
archives=$(cd "$home/sysbak" && ls -l --time-style=+%s . && sha256sum -- * 2>/dev/null)
start_program 9
check "a damaged book is told at the start" window_named "数据文件损坏" 60
check "with its restore under 数据备份与恢复" says "数据文件损坏" "数据备份与恢复"
check "above the splash" no_splash "$pid"
click_on "确定" "数据文件损坏"
# The tables that the damage left unreadable are told one by one.
for _ in $(seq 20); do window_named "发生错误" 3 && click_on "确定" "发生错误" && window_gone "发生错误" 5 || break; done
check "and the main window opens for the restore" window_named "$caption" 40
close_window "$caption"
check "the exit asks" window_named "退出" 10
click_on "是(Y)" "退出"
check "and its backup fails" window_named "错误" 30
click_on "确定" "错误"
check "the program then ends" bash -c "for _ in \$(seq 100); do kill -0 $pid 2>/dev/null || exit 0; sleep 0.1; done; exit 1"
stop "$pid"
check "nothing was written into the book" test "$(sha256sum <"$home/Data.sdb")" = "$damaged"
check "and the backups are as they were" test "$(cd "$home/sysbak" && ls -l --time-style=+%s . && sha256sum -- * 2>/dev/null)" = "$archives"
cp "$work/sound.sdb" "$home/Data.sdb"
rm "$home/sysbak/20261201093000.zip"

# A login with the administrator's password (stored in the older form, which still logs in), then every
# entry of the main screen by a click, then the exit with its backup.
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
check "the right password opens the main window" log_in 1234

# Each entry with the caption of the window it opens. The account overview is no window of its own: it covers
# the main screen until its exit button is pressed.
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
  "入园登记|宝宝入园登记" "收费登记|收费登记" "关于|关于"
)
for pair in "${entries[@]}"; do
  entry="${pair%%|*}"
  title="${pair#*|}"
  if ! click_on "$entry" "$caption"; then
    check "the entry $entry is on the main screen" false
    continue
  fi
  if window_named "$title" 8; then
    check "$entry opens $title" true
    close_window "$title"
    check "and $title closes" window_gone "$title" 10
  else
    check "$entry opens $title (open: $(others | tr '\n' ' '))" false
    for w in $(others); do close_window "$w"; done
  fi
done
click_on "帐户管理" "$caption"
check "帐户管理 shows the account overview and its exit leads back" click_on "退出(X)" "$caption"
check "to the main screen" click_on "关于" "$caption"
check "whose entries work again" window_named "关于" 8
close_window "关于"

exit_with_backup "$pid"

drive_summary
