/*
 * Hands out one shared, read-only list of names, so callers get a reference to the same strings
 * instead of building their own.
 */
#include "core/ethnic_groups.h"

using namespace Qt::StringLiterals;

namespace tamsel {

const QStringList& ethnicGroups() {
    // Built on the first call, which C++ makes thread-safe, and kept until the program ends, so a
    // caller may hold the reference.
    static const QStringList groups{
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
    return groups;
}

}  // namespace tamsel
