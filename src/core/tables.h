#pragma once

#include "core/schema.h"

#include <QString>

// The tables of Data.sdb. Each is declared once; its CREATE TABLE, select, write-back and width cutting
// follow from the declaration.

namespace tamsel {

struct Setting {
    QString settingId;
    QString settingValue;
};
template <>
inline constexpr auto schema<Setting> = table<Setting>("Setting", textKey(&Setting::settingId, "SettingId"),
                                                       memo(&Setting::settingValue, "SettingValue"));

struct Child {
    Id childId = 0;
    QString childAccount;
    QString childAccountType;
    QString childAdd;
    DateTime childBirthday;
    int childChargeLevelId = 0;
    QString childCode;
    QString childEthnic;
    QString childHometown;
    DateTime childJoinDate;
    QString childKey;
    DateTime childLeaveDate;
    QString childMemo;
    QString childName;
    QString childPinYin;
    QString childPresent;
    QString childSex;
    QString childSid;
    QString childSion;
    QString childStatus;
    Money prepayment;
    int childTypeId = 0;
};
template <>
inline constexpr auto schema<Child> = table<Child>(
    "Child", photo("ChildPIc"), key(&Child::childId, "ChildId"),
    text(&Child::childAccount, "ChildAccount", 40), text(&Child::childAccountType, "ChildAccountType", 10),
    text(&Child::childAdd, "ChildAdd", 100), stamp(&Child::childBirthday, "ChildBirthday"),
    integer(&Child::childChargeLevelId, "childChargeLevelId"), text(&Child::childCode, "ChildCode", 20),
    text(&Child::childEthnic, "ChildEthnic", 20), text(&Child::childHometown, "ChildHometown", 30),
    stamp(&Child::childJoinDate, "ChildJoinDate"), text(&Child::childKey, "ChildKey", 20),
    stamp(&Child::childLeaveDate, "ChildLeaveDate"), text(&Child::childMemo, "ChildMemo", 100),
    text(&Child::childName, "ChildName", 10), text(&Child::childPinYin, "ChildPinYin", 5),
    text(&Child::childPresent, "ChildPresent", 10), text(&Child::childSex, "ChildSex", 2),
    text(&Child::childSid, "ChildSid", 20), text(&Child::childSion, "ChildSion", 20),
    text(&Child::childStatus, "ChildStatus", 10), currency(&Child::prepayment, "Prepayment"),
    integer(&Child::childTypeId, "ChildTypeId"));

struct ChildType {
    Id childTypeId = 0;
    int childTypeParentId = 0;
    QString childTypeName;
};
template <>
inline constexpr auto schema<ChildType> =
    table<ChildType>("ChildType", key(&ChildType::childTypeId, "ChildTypeId"),
                     integer(&ChildType::childTypeParentId, "ChildTypeParentId"),
                     text(&ChildType::childTypeName, "ChildTypeName", 20));

struct Parents {
    Id parentsId = 0;
    int childId = 0;
    QString parentsName;
    QString parentsPost;
    QString parentsRelation;
    QString parentsSex;
    bool parentsSms = false;
    QString parentsTel;
    QString parentsUnit;
};
template <>
inline constexpr auto schema<Parents> = table<Parents>(
    "Parents", key(&Parents::parentsId, "ParentsId"), integer(&Parents::childId, "ChildId"),
    text(&Parents::parentsName, "ParentsName", 10), text(&Parents::parentsPost, "ParentsPost", 20),
    text(&Parents::parentsRelation, "ParentsRelation", 10), text(&Parents::parentsSex, "ParentsSex", 2),
    yesNo(&Parents::parentsSms, "ParentsSms"), text(&Parents::parentsTel, "ParentsTel", 20),
    text(&Parents::parentsUnit, "ParentsUnit", 80));

struct Leave {
    Id leaveId = 0;
    QString leaveAdd;
    DateTime leaveDate;
    QString leaveKey;
    QString leaveMemo;
    QString leaveMode;
    QString leaveName;
    QString leaveParents;
    QString leavePinYin;
    QString leaveReason;
    QString leaveRelation;
    QString leaveSex;
    QString leaveTel;
    QString leaveUnit;
    // The child who left; 0 on records from before it was kept, which are known by name only.
    int leaveChildId = 0;
};
template <>
inline constexpr auto schema<Leave> =
    table<Leave>("Leave", key(&Leave::leaveId, "LeaveId"), text(&Leave::leaveAdd, "LeaveAdd", 60),
                 stamp(&Leave::leaveDate, "LeaveDate"), text(&Leave::leaveKey, "LeaveKey", 18),
                 text(&Leave::leaveMemo, "LeaveMemo", 100), text(&Leave::leaveMode, "LeaveMode", 20),
                 text(&Leave::leaveName, "LeaveName", 10), text(&Leave::leaveParents, "LeaveParents", 10),
                 text(&Leave::leavePinYin, "LeavePinYin", 10), text(&Leave::leaveReason, "LeaveReason", 100),
                 text(&Leave::leaveRelation, "LeaveRelation", 10), text(&Leave::leaveSex, "LeaveSex", 2),
                 text(&Leave::leaveTel, "LeaveTel", 30), text(&Leave::leaveUnit, "LeaveUnit", 50),
                 integer(&Leave::leaveChildId, "LeaveChildId"));

struct Department {
    Id depaId = 0;
    int depaParentId = 0;
    QString depaName;
};
template <>
inline constexpr auto schema<Department> = table<Department>("Department", key(&Department::depaId, "DepaId"),
                                                             integer(&Department::depaParentId,
                                                                     "DepaParentId"),
                                                             text(&Department::depaName, "DepaName", 20));

struct Position {
    Id id = 0;
    QString positionName;
    QString positionMemo;
};
template <>
inline constexpr auto schema<Position> = table<Position>("Position", key(&Position::id, "ID"),
                                                         text(&Position::positionName, "positionName", 20),
                                                         text(&Position::positionMemo, "positionMemo", 100));

struct Teacher {
    Id teacId = 0;
    int depaId = 0;
    QString teacAdd;
    DateTime teacBirthday;
    QString teacCode;
    QString teacEduc;
    QString teacEthnic;
    QString teacHometown;
    DateTime teacJoindate;
    QString teacKey;
    QString teacMemo;
    QString teacMtel;
    QString teacName;
    QString teacPinYin;
    QString teacPolit;
    QString teacPost;
    QString teacQQ;
    QString teacSex;
    QString teacStatus;
    QString teacTitle;
};
template <>
inline constexpr auto schema<Teacher> = table<Teacher>(
    "Teacher", photo("TeacPic"), key(&Teacher::teacId, "TeacId"), integer(&Teacher::depaId, "DepaId"),
    text(&Teacher::teacAdd, "TeacAdd", 100), stamp(&Teacher::teacBirthday, "TeacBirthday"),
    text(&Teacher::teacCode, "TeacCode", 20), text(&Teacher::teacEduc, "TeacEduc", 10),
    text(&Teacher::teacEthnic, "TeacEthnic", 20), text(&Teacher::teacHometown, "TeacHometown", 20),
    stamp(&Teacher::teacJoindate, "TeacJoindate"), text(&Teacher::teacKey, "TeacKey", 18),
    text(&Teacher::teacMemo, "TeacMemo", 100), text(&Teacher::teacMtel, "TeacMtel", 11),
    text(&Teacher::teacName, "TeacName", 10), text(&Teacher::teacPinYin, "TeacPinYin", 10),
    text(&Teacher::teacPolit, "TeacPolit", 10), text(&Teacher::teacPost, "TeacPost", 20),
    text(&Teacher::teacQQ, "TeacQQ", 20), text(&Teacher::teacSex, "TeacSex", 2),
    text(&Teacher::teacStatus, "TeacStatus", 10), text(&Teacher::teacTitle, "TeacTitle", 20));

struct Assess {
    Id assessId = 0;
    DateTime assessDate;
    QString assessDetail;
    QString assessItem;
    QString assessType;
    int teacId = 0;
};
template <>
inline constexpr auto schema<Assess> = table<Assess>("Assess", key(&Assess::assessId, "AssessId"),
                                                     stamp(&Assess::assessDate, "AssessDate"),
                                                     memo(&Assess::assessDetail, "AssessDetail"),
                                                     text(&Assess::assessItem, "AssessItem", 30),
                                                     text(&Assess::assessType, "AssessType", 4),
                                                     integer(&Assess::teacId, "TeacId"));

struct Sms {
    Id smsId = 0;
    QString smsDetail;
};
template <>
inline constexpr auto schema<Sms> = table<Sms>("Sms", key(&Sms::smsId, "SmsId"),
                                               memo(&Sms::smsDetail, "SmsDetail"));

struct ChargeLevel {
    Id chargeLevelId = 0;
    QString chargeLevelName;
    QString chargeLevelMemo;
};
template <>
inline constexpr auto schema<ChargeLevel> =
    table<ChargeLevel>("ChargeLevel", key(&ChargeLevel::chargeLevelId, "chargeLevelId"),
                       text(&ChargeLevel::chargeLevelName, "chargeLevelName", 10),
                       text(&ChargeLevel::chargeLevelMemo, "chargeLevelMemo", 100));

struct ChargeItem {
    Id chargeId = 0;
    int chargeLevelId = 0;
    QString chargeName;
    QString chargePy;
    QString chargeUnit;
    Money chargeMoney;
    QString chargeMemo;
    QString chargeInvalid;
};
template <>
inline constexpr auto schema<ChargeItem> = table<ChargeItem>(
    "ChargeItem", key(&ChargeItem::chargeId, "chargeId"),
    integer(&ChargeItem::chargeLevelId, "chargeLevelId"), text(&ChargeItem::chargeName, "chargeName", 40),
    text(&ChargeItem::chargePy, "chargePy", 20), text(&ChargeItem::chargeUnit, "chargeUnit", 10),
    currency(&ChargeItem::chargeMoney, "chargeMoney"), text(&ChargeItem::chargeMemo, "chargeMemo", 250),
    text(&ChargeItem::chargeInvalid, "chargeInvalid", 2));

struct Trans {
    Id transId = 0;
    int childId = 0;
    int userId = 0;
    QString transCode;
    DateTime transDate;
    QString transHandle;
    QString transMemo;
    Money transSum;
    Money transArrears;
    QString transMode;
    Money transPrepaid;  // what the receipt took from the child's balance; empty counts as 0
};
template <>
inline constexpr auto schema<Trans> =
    table<Trans>("Trans", key(&Trans::transId, "TransId"), integer(&Trans::childId, "ChildId"),
                 integer(&Trans::userId, "UserId"), text(&Trans::transCode, "TransCode", 13),
                 stamp(&Trans::transDate, "TransDate"), text(&Trans::transHandle, "TransHandle", 10),
                 text(&Trans::transMemo, "TransMemo", 250), currency(&Trans::transSum, "TransSum"),
                 currency(&Trans::transArrears, "TransArrears"), text(&Trans::transMode, "TransMode", 6),
                 currency(&Trans::transPrepaid, "TransPrepaid"));

struct ChargeList {
    Id listId = 0;
    int transId = 0;
    int chargeId = 0;
    QString listUnit;
    Money listPrice;
    Money listCount;
    Money listTotal;
    QString listMemo;
};
template <>
inline constexpr auto schema<ChargeList> = table<ChargeList>(
    "ChargeList", key(&ChargeList::listId, "ListId"), integer(&ChargeList::transId, "TransId"),
    integer(&ChargeList::chargeId, "ChargeId"), text(&ChargeList::listUnit, "ListUnit", 4),
    currency(&ChargeList::listPrice, "ListPrice"), currency(&ChargeList::listCount, "ListCount"),
    currency(&ChargeList::listTotal, "ListTotal"), text(&ChargeList::listMemo, "ListMemo", 100));

struct OweList {
    Id oweListId = 0;
    DateTime oweDate;
    Money price1;
    Money price2;
    Money price3;
    int transId = 0;
};
template <>
inline constexpr auto schema<OweList> = table<OweList>("OweList", key(&OweList::oweListId, "OweListId"),
                                                       stamp(&OweList::oweDate, "OweDate"),
                                                       currency(&OweList::price1, "Price1"),
                                                       currency(&OweList::price2, "Price2"),
                                                       currency(&OweList::price3, "Price3"),
                                                       integer(&OweList::transId, "TransId"));

struct PayMode {
    Id id = 0;
    QString payModeName;
};
template <>
inline constexpr auto schema<PayMode> = table<PayMode>("PayMode", key(&PayMode::id, "ID"),
                                                       text(&PayMode::payModeName, "PayModeName", 40));

struct Handle {
    Id id = 0;
    QString handleName;
    QString handleMemo;
};
template <>
inline constexpr auto schema<Handle> = table<Handle>("Handle", key(&Handle::id, "ID"),
                                                     text(&Handle::handleName, "HandleName", 10),
                                                     text(&Handle::handleMemo, "HandleMemo", 100));

struct ExpendItem {
    Id itemId = 0;
    QString itemType;
    QString itemName;
    QString itemMemo;
};
template <>
inline constexpr auto schema<ExpendItem> = table<ExpendItem>("ExpendItem", key(&ExpendItem::itemId, "ItemId"),
                                                             text(&ExpendItem::itemType, "ItemType", 4),
                                                             text(&ExpendItem::itemName, "ItemName", 30),
                                                             text(&ExpendItem::itemMemo, "ItemMemo", 100));

struct ExpendList {
    Id listId = 0;
    QString listCode;
    DateTime listDate;
    QString listHandle;
    QString listInvoice;
    int listItemId = 0;
    QString listMemo;
    QString listMode;
    Money listMoney;
    int userId = 0;
};
template <>
inline constexpr auto schema<ExpendList> = table<ExpendList>(
    "ExpendList", key(&ExpendList::listId, "ListId"), text(&ExpendList::listCode, "ListCode", 50),
    stamp(&ExpendList::listDate, "ListDate"), text(&ExpendList::listHandle, "ListHandle", 10),
    text(&ExpendList::listInvoice, "ListInvoice", 30), integer(&ExpendList::listItemId, "ListItemId"),
    text(&ExpendList::listMemo, "ListMemo", 150), text(&ExpendList::listMode, "ListMode", 30),
    currency(&ExpendList::listMoney, "ListMoney"), integer(&ExpendList::userId, "UserId"));

struct CashFlow {
    Id cashFlowId = 0;
    int cashFlowCode = 0;
    DateTime cashFlowDate;
    QString cashFlowHandle;
    QString cashFlowMemo;
    QString cashFlowMode;
    Money cashFlowMoney;
    int cashFlowType = 0;
    DateTime cashFlowTime;
};
template <>
inline constexpr auto schema<CashFlow> = table<CashFlow>(
    "CashFlow", key(&CashFlow::cashFlowId, "CashFlowId"), integer(&CashFlow::cashFlowCode, "CashFlowCode"),
    stamp(&CashFlow::cashFlowDate, "CashFlowDate"), text(&CashFlow::cashFlowHandle, "CashFlowHandle", 10),
    text(&CashFlow::cashFlowMemo, "CashFlowMemo", 100), text(&CashFlow::cashFlowMode, "CashFlowMode", 20),
    currency(&CashFlow::cashFlowMoney, "CashFlowMoney"), integer(&CashFlow::cashFlowType, "CashFlowType"),
    stamp(&CashFlow::cashFlowTime, "CashFlowTime"));

struct SysUser {
    Id userId = 0;
    QString userName;
    QString userMemo;
    QString userPwd;
};
template <>
inline constexpr auto schema<SysUser> = table<SysUser>("SysUser", key(&SysUser::userId, "UserId"),
                                                       text(&SysUser::userName, "UserName", 16),
                                                       text(&SysUser::userMemo, "UserMemo", 50),
                                                       text(&SysUser::userPwd, "UserPwd", 50));

struct Permit {
    Id permitId = 0;
    int modelId = 0;
    int userId = 0;
};
template <>
inline constexpr auto schema<Permit> = table<Permit>("Permit", key(&Permit::permitId, "PermitId"),
                                                     integer(&Permit::modelId, "ModelId"),
                                                     integer(&Permit::userId, "UserId"));

// The accounts workspace: money accounts under a tree of account types, and their entries.
struct Account {
    QString accountId;
    QString accountHuman;
    QString accountMemo;
    Money accountMoney;  // the balance: the opening balance and every entry since
    QString accountName;
    QString accountType;  // the name of the top-level type, the overview's group
    QString accountTypeId;
};
template <>
inline constexpr auto schema<Account> = table<Account>("Account", textKey(&Account::accountId, "AccountId"),
                                                       text(&Account::accountHuman, "AccountHuman", 30),
                                                       text(&Account::accountMemo, "AccountMemo", 50),
                                                       currency(&Account::accountMoney, "AccountMoney"),
                                                       text(&Account::accountName, "AccountName", 40),
                                                       text(&Account::accountType, "AccountType", 10),
                                                       text(&Account::accountTypeId, "AccountTypeId", 10));

// A coded tree: each level adds four characters to the key code of its parent.
struct AccountType {
    QString accountTypeId;
    QString accountTypeKey;
    QString accountTypeName;
};
template <>
inline constexpr auto schema<AccountType> =
    table<AccountType>("AccountType", textKey(&AccountType::accountTypeId, "AccountTypeId"),
                       text(&AccountType::accountTypeKey, "AccountTypeKey", 40),
                       text(&AccountType::accountTypeName, "AccountTypeName", 40));

// Income and expense items of the accounts, a coded tree like the account types. Ids that begin with "#"
// are headings, never booked to.
struct CapitalType {
    QString capitalTypeId;
    QString capitalTypeKey;
    QString capitalTypeName;
    QString capitalTypeType;  // "收入" or "支出"
};
template <>
inline constexpr auto schema<CapitalType> =
    table<CapitalType>("CapitalType", textKey(&CapitalType::capitalTypeId, "CapitalTypeId"),
                       text(&CapitalType::capitalTypeKey, "CapitalTypeKey", 40),
                       text(&CapitalType::capitalTypeName, "CapitalTypeName", 40),
                       text(&CapitalType::capitalTypeType, "CapitalTypeType", 10));

// One entry against an account: income is positive, expense negative, so that a balance is its opening
// balance plus the sum of its entries.
struct Capital {
    Id capitalId = 0;
    QString accountId;
    DateTime capitalDate;
    QString capitalHuman;
    QString capitalMemo;
    Money capitalMoney;
    QString capitalTypeId;
};
template <>
inline constexpr auto schema<Capital> = table<Capital>("Capital", key(&Capital::capitalId, "CapitalId"),
                                                       text(&Capital::accountId, "AccountId", 10),
                                                       stamp(&Capital::capitalDate, "CapitalDate"),
                                                       text(&Capital::capitalHuman, "CapitalHuman", 10),
                                                       text(&Capital::capitalMemo, "CapitalMemo", 100),
                                                       currency(&Capital::capitalMoney, "CapitalMoney"),
                                                       text(&Capital::capitalTypeId, "CapitalTypeId", 10));

}  // namespace tamsel
