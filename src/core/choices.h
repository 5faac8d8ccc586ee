/*
 * Supplies fixed texts for choice fields, one function to a list. Each list is built at the first
 * call and lives until the program ends, so a caller may hold the reference but cannot change the
 * list. The functions are inline, so every source file that includes them shares the same lists.
 */
#pragma once

#include <QStringList>

namespace tamsel {

// The fixed lists that the editors offer for their fields.
namespace choices {

using namespace Qt::StringLiterals;

// The ethnic groups, in the order they are offered.
inline const QStringList& ethnicGroups() {
    // A static local is built once, even when two threads make the first call together; later
    // calls only hand out the reference.
    static const QStringList list = {
        u"汉族"_s,       u"蒙古族"_s, u"回族"_s,       u"藏族"_s,     u"维吾尔族"_s, u"苗族"_s,
        u"彝族"_s,       u"壮族"_s,   u"布依族"_s,     u"朝鲜族"_s,   u"满族"_s,     u"侗族"_s,
        u"瑶族"_s,       u"白族"_s,   u"土家族"_s,     u"哈尼族"_s,   u"哈萨克族"_s, u"傣族"_s,
        u"黎族"_s,       u"畲族"_s,   u"僳僳族"_s,     u"仡佬族"_s,   u"东乡族"_s,   u"高山族"_s,
        u"拉祜族"_s,     u"水族"_s,   u"佤族"_s,       u"纳西族"_s,   u"羌族"_s,     u"土族"_s,
        u"仫佬族"_s,     u"锡伯族"_s, u"柯尔克孜族"_s, u"达斡尔族"_s, u"景颇族"_s,   u"毛南族"_s,
        u"撒拉族"_s,     u"布朗族"_s, u"塔吉克族"_s,   u"普米族"_s,   u"鄂温克族"_s, u"怒族"_s,
        u"京族"_s,       u"基诺族"_s, u"德昂族"_s,     u"保安族"_s,   u"俄罗斯族"_s, u"裕固族"_s,
        u"乌孜别克族"_s, u"门巴族"_s, u"鄂伦春族"_s,   u"独龙族"_s,   u"塔塔尔族"_s, u"赫哲族"_s,
        u"珞巴族"_s};
    return list;
}
inline const QStringList& sexes() {
    static const QStringList list = {u"男"_s, u"女"_s};
    return list;
}
inline const QStringList& householdKinds() {
    static const QStringList list = {u"城镇户口"_s, u"农业户口"_s};
    return list;
}
// The text u"其它" stands in four of these lists at different places: index 4 here, 2 in
// childStatuses, 3 in leavingModes and staffStatuses. An index from one list therefore means
// nothing in another.
inline const QStringList& enrolmentForms() {
    static const QStringList list = {u"日托"_s, u"周托"_s, u"月托"_s, u"全托"_s, u"其它"_s};
    return list;
}
inline const QStringList& childStatuses() {
    static const QStringList list = {u"在校"_s, u"停学"_s, u"其它"_s, u"毕业"_s, u"离园"_s};
    return list;
}
// Shares two texts with childStatuses, yet the lists are independent: a change of wording in one
// does not reach the other.
inline const QStringList& leavingModes() {
    static const QStringList list = {u"退学"_s, u"休学"_s, u"停学"_s, u"其它"_s};
    return list;
}
inline const QStringList& staffStatuses() {
    static const QStringList list = {u"在职"_s, u"离职"_s, u"退体"_s, u"其它"_s};
    return list;
}
// The order is kept by hand, from index 0 for u"初中" to index 7 for u"博士"; nothing sorts it.
inline const QStringList& educations() {
    static const QStringList list = {u"初中"_s, u"职高"_s, u"中专"_s,   u"高中"_s,
                                     u"大专"_s, u"本科"_s, u"研究生"_s, u"博士"_s};
    return list;
}
inline const QStringList& politicalStatuses() {
    static const QStringList list = {u"群众"_s, u"团员"_s, u"党员"_s, u"民主人士"_s};
    return list;
}
inline const QStringList& assessmentKinds() {
    static const QStringList list = {u"奖励"_s, u"惩罚"_s, u"荣誉"_s, u"测评"_s};
    return list;
}

}  // namespace choices
}  // namespace tamsel
