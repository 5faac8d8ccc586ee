/*
 * Fixed Chinese vocabulary for people, addresses, jobs, staff records and messages, kept as
 * compile-time arrays of pointers to UTF-16 literals. Each array takes its length from its
 * initializer, so a word can be added or removed with no count to update. Some lists repeat an
 * entry, which raises its share when an index is drawn evenly, so such repeats are not spare.
 * Being inline, each array is one object however many sources include the header.
 */
#pragma once

#include <array>

// The words the made-up books are written with. Names keep to the most common characters, whose pinyin
// initials are known.

namespace tamsel::words {

// The last entry, 欧阳, has two characters while the others have one, so code that splits a full
// name must not take the surname's length for granted.
inline constexpr std::array kSurnames = {
    u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄", u"赵", u"吴", u"周", u"徐", u"孙", u"马", u"朱",
    u"胡", u"郭", u"何", u"高", u"林", u"罗", u"郑", u"梁", u"谢", u"宋", u"唐", u"许", u"韩", u"冯",
    u"邓", u"曹", u"彭", u"曾", u"肖", u"田", u"董", u"袁", u"潘", u"于", u"蒋", u"蔡", u"余", u"杜",
    u"叶", u"程", u"苏", u"魏", u"吕", u"丁", u"任", u"沈", u"姚", u"卢", u"姜", u"崔", u"钟", u"谭",
    u"陆", u"汪", u"范", u"金", u"石", u"廖", u"贾", u"夏", u"韦", u"方", u"白", u"邹", u"孟", u"熊",
    u"秦", u"邱", u"江", u"尹", u"薛", u"段", u"雷", u"侯", u"龙", u"史", u"陶", u"黎", u"贺", u"顾",
    u"毛", u"郝", u"龚", u"邵", u"万", u"钱", u"严", u"武", u"戴", u"莫", u"孔", u"向", u"汤", u"欧阳",
};

inline constexpr std::array kBoyChars = {
    u"浩", u"宇", u"轩", u"子", u"涵", u"博", u"文", u"俊", u"杰", u"一", u"鸣", u"泽", u"天", u"明",
    u"勇", u"辰", u"嘉", u"豪", u"晨", u"阳", u"志", u"强", u"乐", u"凯", u"瑞", u"航", u"磊", u"然",
    u"宏", u"伟", u"建", u"新", u"诚", u"翔", u"鹏", u"飞", u"彬", u"毅", u"铭", u"远", u"骏", u"胜",
};

// 涵 stands both here and in kBoyChars, so a character alone does not tell a girl's name from a
// boy's.
inline constexpr std::array kGirlChars = {
    u"欣", u"娟", u"蕾", u"涵", u"雨", u"霞", u"诗", u"红", u"佳", u"悦", u"思", u"彤", u"可", u"华",
    u"语", u"晴", u"雅", u"静", u"美", u"蓉", u"丽", u"娜", u"颖", u"瑶", u"菲", u"月", u"玉", u"雪",
    u"芳", u"莹", u"慧", u"敏", u"丹", u"洁", u"琳", u"燕", u"萍", u"晓", u"秀", u"春", u"兰", u"艳",
};

// Position matters: index i holds the numeral for i + 1, so index 0 is 一, index 10 is 十一 and index
// 19, the last, is 二十. A section above twenty has no entry.
inline constexpr std::array kSectionNumbers = {u"一",   u"二",   u"三",   u"四",   u"五",   u"六",   u"七",
                                               u"八",   u"九",   u"十",   u"十一", u"十二", u"十三", u"十四",
                                               u"十五", u"十六", u"十七", u"十八", u"十九", u"二十"};

inline constexpr std::array kEthnicOthers = {u"回族", u"满族", u"壮族", u"苗族", u"土家族", u"蒙古族"};

inline constexpr std::array kProvinces = {u"湖南长沙", u"湖南株洲", u"湖南湘潭", u"湖北武汉", u"江西南昌",
                                          u"广东广州", u"河南信阳", u"四川成都", u"安徽合肥", u"浙江温州"};

inline constexpr std::array kDistricts = {u"芙蓉区", u"天心区", u"岳麓区", u"开福区", u"雨花区", u"望城区"};

inline constexpr std::array kRoads = {u"五一大道", u"人民路",   u"解放西路", u"韶山北路",
                                      u"劳动东路", u"芙蓉中路", u"桐梓坡路", u"枫林一路",
                                      u"车站北路", u"曙光中路", u"银盆岭路", u"东二环"};

inline constexpr std::array kEstates = {u"阳光花园", u"金色家园", u"锦绣华庭", u"湘江世纪城", u"丽都小区",
                                        u"和园",     u"天韵小区", u"书香名邸", u"新城国际",   u"幸福里"};

inline constexpr std::array kWorkUnits = {
    u"市第一人民医院",   u"湘雅附属医院",   u"市第三中学",     u"华联超市",   u"长江电力公司",
    u"工商银行芙蓉支行", u"市税务局",       u"中联重科",       u"个体经营",   u"市政工程公司",
    u"湖南大学",         u"移动通信分公司", u"建设银行营业部", u"步步高商业", u"区人民政府",
    u"市公安局",         u"远大科技集团",   u"新华书店",       u"市疾控中心", u"自由职业"};

inline constexpr std::array kWorkPosts = {u"职员", u"经理",   u"教师", u"医生", u"护士", u"工程师",
                                          u"会计", u"公务员", u"销售", u"司机", u"店主", u"技术员"};

inline constexpr std::array kChildMemos = {u"对花生过敏",
                                           u"午睡需安抚",
                                           u"需按时服药，家长已交代",
                                           u"左撇子",
                                           u"体质较弱，注意添减衣物",
                                           u"不吃猪肉",
                                           u"由爷爷奶奶接送",
                                           u"乳糖不耐受"};

inline constexpr std::array kLeaveReasons = {u"随父母工作调动迁居外地", u"转入离家较近的幼儿园",
                                             u"身体原因在家休养",       u"回老家上学",
                                             u"家庭经济原因",           u"转入公办幼儿园"};

// 大专 and 本科 stand twice among seven entries, so an even draw gives each of them 2 in 7 and each
// other level 1 in 7.
inline constexpr std::array kEducations = {u"中专", u"高中", u"大专", u"大专", u"本科", u"本科", u"研究生"};

// 群众 fills three of the five places, so an even draw yields it 60% of the time.
inline constexpr std::array kPolitical = {u"群众", u"群众", u"群众", u"团员", u"党员"};

inline constexpr std::array kTeacherTitles = {u"幼儿园高级教师", u"幼儿园一级教师", u"幼儿园二级教师",
                                              u"幼儿园三级教师", u"未定级"};

inline constexpr std::array kAssessItems = {u"市级优秀教师",   u"教学公开课一等奖", u"年度考核优秀",
                                            u"家长满意度测评", u"迟到早退",         u"安全工作先进个人",
                                            u"保育工作测评",   u"区级教学能手"};

// The last text speaks to teachers, the others to parents. Days such as 25日 or 10月1日 are fixed in
// the wording and do not move with a book's dates.
inline constexpr std::array kSmsTexts = {
    u"尊敬的家长：本周五下午三点幼儿园举行亲子运动会，请您准时参加。",
    u"尊敬的家长：下月保教费和伙食费请于本月25日前交清，谢谢配合！",
    u"温馨提示：近期流感高发，请家长注意孩子保暖，发热请在家休息。",
    u"尊敬的家长：国庆节放假时间为10月1日至7日，8日正常入园。",
    u"尊敬的家长：明天上午为幼儿体检日，请孩子早餐空腹入园。",
    u"各位老师：今天下午四点在会议室召开全体教职工会议，请准时参加。",
};

}  // namespace tamsel::words
