#!/usr/bin/env bash
# Starts the installed program under Xvfb and looks at it from outside: the main window by its caption, and
# the start's refusals of a missing, foreign or busy database.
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
check() {  # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); echo "ok   $1"; else failed=$((failed + 1)); echo "FAIL $1"; fi
}
window_named() {  # window_named TITLE SECONDS
  for _ in $(seq $(($2 * 10))); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

caption="Tamsel幼儿园财务经营管理软件 V2.67"

"$home/tamsel" >"$work/run1.log" 2>&1 &
pid=$!
check "the main window opens with its caption" window_named "$caption" 60
"$home/tamsel" >"$work/run2.log" 2>&1 &
second=$!
check "a second copy on the same database is refused" window_named "严重错误" 40
stop "$second"
stop "$pid"

mv "$home/Data.sdb" "$work/Data.sdb"
"$home/tamsel" >/dev/null 2>&1 &
pid=$!
check "a missing database stops the start" window_named "严重错误" 40
stop "$pid"
check "and is not created" test ! -e "$home/Data.sdb"

printf 'not a database at all\n' >"$home/Data.sdb"
sum=$(sha256sum "$home/Data.sdb")
"$home/tamsel" >/dev/null 2>&1 &
pid=$!
check "a foreign file stops the start" window_named "严重错误" 40
stop "$pid"
check "and is left as it was" test "$(sha256sum "$home/Data.sdb")" = "$sum"

mv "$work/Data.sdb" "$home/Data.sdb"
sqlite3 "$home/Data.sdb" "INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('admin', 'x');"
"$home/tamsel" >/dev/null 2>&1 &
pid=$!
check "a set password asks for a login first" window_named "登录" 40
check "and shows no main window before it" bash -c "! xdotool search --name '^$caption\$' >/dev/null 2>&1"
stop "$pid"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
