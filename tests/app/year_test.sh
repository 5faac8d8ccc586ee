#!/usr/bin/env bash
# One short school year through the screens of the installed program, by clicks and key presses as an office
# does it: two classes, a child, a deposit, a receipt that leaves arrears, their collection, an expense, the
# class moved up and graduated, the exit with its backup. Then the file is read with sqlite3, and the program
# starts again on it and shows the graduate. Runs inside a session bus of its own (dbus-run-session).
#   year_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/drive.sh"
drive_start
drive_accessible
sqlite3 "$home/Data.sdb" "INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('admin', '$(printf 1234 | base64)');"
# The judge waits for a commit that the program is still making, as a second reader of the book would.
db() { sqlite3 -cmd '.timeout 10000' "$home/Data.sdb" "$1"; }
is() {  # is SQL EXPECTED
  local got
  got=$(db "$1")
  [ "$got" = "$2" ] || { echo "     $1 gives '$got', not '$2'" >&2; return 1; }
}
entry() {  # entry ENTRY TITLE: a main-screen entry opens its window
  click_on "$1" "$caption" && window_named "$2" 15
}
done_with() {  # done_with TITLE
  close_window "$1" && window_gone "$1" 10
}

"$home/tamsel" >"$work/year1.log" 2>&1 &
log="$work/year1.log"
pid=$!
must "the program starts and logs in" log_in 1234

# Classes: added in the grid while editing, written by 完成.
must "班级设置 opens" entry "· 班级设置" "班级设置"
w="班级设置"
click_on "修改(E)" "$w"
click_on "添加(A)" "$w" && must "a class is named in its cell" type_cell "$w" "中一班"
click_on "添加(A)" "$w" && must "and a second one" type_cell "$w" "大一班"
click_on "完成(O)" "$w"
must "完成 writes both classes" is "SELECT group_concat(ChildTypeName, ',') FROM (SELECT ChildTypeName FROM ChildType ORDER BY ChildTypeId)" "小班,中一班,大一班"
check "the class tree shows them" shows "大一班" "$w" 5
done_with "$w"

# A child in 中一班: the class chosen in the roster's tree is the editor's.
must "宝宝资料 opens" entry "· 宝宝管理" "宝宝资料"
w="宝宝资料"
click_on "中一班" "$w"
click_on "添加(A)" "$w"
must "添加 opens the child editor" window_named "宝宝入园登记" 15
e="宝宝入园登记"
check "with the class of the tree" holds "所在班级*" "$e" "中一班"
must "the name is typed" type_into "姓名" "$e" "王小明"
check "and gives its pinyin initials" holds "拼音首字" "$e" "WXM"
must "a fee level is chosen" choose "收费标准*" "$e" "普通"
type_into "家庭住址" "$e" "幸福路8号"
click_on "完成(O)" "$e"
must "完成 saves the child" answer "提示" "保存成功！" "确定"
# A save names the editor for the next child; either caption must be gone.
editor_gone() { window_gone "$e" 10 && window_gone "幼儿入学登记" 10; }
must "and the editor closes" editor_gone
refocus "$w"
check "the roster lists the child" shows "王小明" "$w" 10
check "and counts one" shows "当前宝宝共：1名" "$w" 5
done_with "$w"
child=$(db "SELECT ChildId FROM Child WHERE ChildName='王小明'")
must "the child is stored once, in school, in 中一班, on the fee level" \
  is "SELECT count(*), ChildPinYin, ChildStatus, ChildTypeName, chargeLevelName, ChildAdd FROM Child JOIN ChildType USING (ChildTypeId) JOIN ChargeLevel ON chargeLevelId=childChargeLevelId" \
  "1|WXM|在校|中一班|普通|幸福路8号"

# A deposit, the child taken from the picker.
must "预缴款登记 opens" entry "· 预缴款登记" "预缴款登记"
w="预缴款登记"
click_on "选择" "$w"
must "the picker opens" window_named "选择幼儿" 10
type_into "快速查找：" "选择幼儿" "wxm"
keys Tab Return  # into the list, and take its child
must "and takes the child" window_gone "选择幼儿" 10
refocus "$w"
check "the form shows the child's class" holds "所在班级" "$w" "中一班"
must "the payment is typed" type_into "本次缴费" "$w" "500"
check "and the balance after it shows" holds "缴后余额" "$w" "500.00"
click_on "保存(S)" "$w"
must "保存 records the deposit" answer "提示" "数据保存成功！" "确定"
done_with "$w"
check "the balance is 500 and one type-3 cash-flow row holds it" \
  is "SELECT Prepayment FROM Child; SELECT CashFlowMoney, CashFlowMemo FROM CashFlow WHERE CashFlowType=3" \
  "$(printf '5000000\n5000000|预缴款收入—王小明')"

# A receipt: 保教费 1200, 300 left owing; the deposit pays 500 of the 900 received.
must "收费登记 opens" entry "· 收费登记" "收费登记"
w="收费登记"
receipt=$(desktop text "单号" "$w")
type_into "拼音首字" "$w" "wxm"
keys Return Down  # on to the child box, which then holds the one child left
must "the child is chosen by its initials" holds "选择宝宝" "$w" "王小明"
check "its balance shows" holds "预缴余额" "$w" "500.00"
keys F12
must "F12 opens the fee items" window_named "选择" 10
keys Return  # the first item, 保教费
must "Enter takes the first" window_gone "选择" 10
refocus "$w"
check "into the line entry" holds "收费项目" "$w" "保教费"
keys plus
check "+ adds the line" shows "1200.00" "$w" 5
must "the arrears switch goes to 是" choose "欠款" "$w" "是"
must "the amount owing is typed" type_into "本单欠款" "$w" "300"
click_on "保存(S)" "$w"
must "保存 tells what the deposit pays" answer "提示" "本单实际应收款900.00元，扣除其预缴款500.00元，还需支付400.00元。" "确定"
done_with "$w"
trans=$(db "SELECT TransId FROM Trans WHERE TransCode='$receipt'")
check "the receipt is stored with its number, sum and arrears" \
  is "SELECT count(*), ChildId, TransSum, TransArrears, TransMode FROM Trans" "1|$child|12000000|3000000|现金"
check "with its one line" is "SELECT ChargeId, ListCount, ListPrice, ListTotal FROM ChargeList WHERE TransId=$trans" \
  "1|10000|12000000|12000000"
check "the deposit is used up and the cash paid is one type-1 row" \
  is "SELECT Prepayment FROM Child; SELECT CashFlowMoney, CashFlowCode FROM CashFlow WHERE CashFlowType=1" \
  "$(printf '0\n4000000|%s' "$trans")"

# The arrears collected from the arrears ledger.
must "收费欠费流水帐 opens" entry "◎ 收费欠费流水帐" "收费欠费流水帐"
w="收费欠费流水帐"
must "and lists the receipt" click_on "$receipt" "$w"
click_on "收款(E)" "$w"
must "收款 opens the collection" window_named "欠费收款" 10
c="欠费收款"
check "for the child" shows "王小明" "$c" 5
check "with its arrears" holds "当前欠费" "$c" "300.00"
must "the payment is typed" type_into "本次收费" "$c" "300"
check "and nothing is left" holds "本次余额" "$c" "0.00"
click_on "保存(S)" "$c"
must "保存 records the collection" answer "提示" "数据保存成功！" "确定"
must "and the collection closes" window_gone "$c" 10
refocus "$w"
click_on "刷新(R)" "$w"
check "the receipt leaves the ledger" hidden "$receipt" "$w" 10
done_with "$w"
check "the receipt owes nothing, one collection row and one type-4 row say so" \
  is "SELECT TransArrears FROM Trans; SELECT TransId, Price1, Price2, Price3 FROM OweList; SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=4" \
  "$(printf '0\n%s|3000000|3000000|0\n3000000' "$trans")"

# An expense.
must "收支登记 opens" entry "· 经营收支" "收支登记"
w="收支登记"
check "on an expense" holds "收支类型" "$w" "支出"
must "the item is chosen" choose "收支项目" "$w" "办公用品"
must "the amount is typed" type_into "金额" "$w" "88.8"
type_into "收支说明" "$w" "买蜡笔"
click_on "保存(S)" "$w"
must "保存 records the expense" answer "提示" "数据保存成功！" "确定"
must "and the form closes" window_gone "$w" 10
check "the expense is stored negative with its type-2 row" \
  is "SELECT ListMoney, ListMemo FROM ExpendList; SELECT CashFlowMoney, CashFlowMemo FROM CashFlow WHERE CashFlowType=2 AND CashFlowCode=(SELECT ListId FROM ExpendList)" \
  "$(printf -- '-888000|买蜡笔\n-888000|费用支出—办公用品')"
check "the cash-flow rows add up to what came in and went out" \
  is "SELECT count(*), sum(CashFlowMoney) FROM CashFlow" "4|11112000"

# The end of the year: 中一班 moves up into 大一班, which graduates.
must "宝宝升级 opens" entry "· 宝宝升级" "宝宝升级"
w="宝宝升级"
must "the class to move is chosen" choose "选择需要升级的班级" "$w" "中一班"
check "and lists its child" shows "王小明" "$w" 5
must "the class to move to" choose "选择升级到班级" "$w" "大一班"
click_on "确定升级" "$w"
must "确定升级 asks" answer "升级提醒" "您确定要开始进行整班升级吗？" "确定"
must "and moves the class" answer "恭喜" "升级成功！" "确定"
done_with "$w"
check "the child is in 大一班" is "SELECT ChildTypeName FROM Child JOIN ChildType USING (ChildTypeId)" "大一班"

must "宝宝毕业 opens" entry "· 宝宝毕业" "宝宝毕业"
w="宝宝毕业"
must "the class is chosen" choose "选择需要毕业的班级" "$w" "大一班"
check "and lists its child" shows "王小明" "$w" 5
day=$(date +%F)
click_on "确定毕业" "$w"
must "确定毕业 asks" answer "提醒" "您确定要对所有选中的宝宝进行毕业处理吗？" "确定"
must "and graduates the ticked" answer "恭喜" "毕业处理成功！" "确定"
done_with "$w"
# Today: the day the graduation was asked for, or the next one when it ran over midnight.
graduated_today() {
  local got
  got=$(db "SELECT ChildStatus, date(ChildLeaveDate) FROM Child")
  [ "$got" = "毕业|$day" ] || [ "$got" = "毕业|$(date +%F)" ] || { echo "     the child holds '$got'" >&2; return 1; }
}
check "the child has graduated today" graduated_today

exit_with_backup "$pid"
check "and holds the year" test "$(sqlite3 "$work/unpacked/Data.sdb" "SELECT ChildName, ChildStatus FROM Child")" = "王小明|毕业"
check "the database passes integrity_check" is "PRAGMA integrity_check" ok

# Again on the same folder: the receipt is counted, the roster no longer lists the graduate; the graduates'
# list does.
"$home/tamsel" >"$work/year2.log" 2>&1 &
log="$work/year2.log"
pid=$!
must "the program starts again and logs in" log_in 1234
# The main screen counts this month's receipts; a run that crossed into the next month has none to count.
if [ "$(db "SELECT strftime('%Y-%m', TransDate) FROM Trans")" = "$(date +%Y-%m)" ]; then
  check "the main screen counts the receipt, paid in full" \
    shows "本月开单收费总金额：1200元，其中实收款1200元，尚欠款0元。" "$caption" 10
fi
must "宝宝资料 opens" entry "· 宝宝管理" "宝宝资料"
check "without the graduate" shows "当前宝宝共：0名" "宝宝资料" 5
check "whom it does not list" hidden "王小明" "宝宝资料" 5
done_with "宝宝资料"
must "已毕业宝宝信息查询 opens" entry "◇ 已毕业宝宝信息表" "已毕业宝宝信息查询"
check "and lists the graduate" shows "王小明" "已毕业宝宝信息查询" 10
done_with "已毕业宝宝信息查询"
check "the program ends again" exit_program "$pid"
stop "$pid"

drive_summary
