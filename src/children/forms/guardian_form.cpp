/*
 * Lists guardians joined with their child's name, number and class. refresh reads the guardians
 * from the database and builds the full list; a click on a class node only rebuilds it from the
 * data in memory. The quick search and the SMS button both work on rows_, the vector that build
 * replaces as a whole.
 */
#include "children/forms/guardian_form.h"

#include "core/quick_search.h"
#include "framework/class_tree.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

GuardianForm::GuardianForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"家长信息"_s, u"家长信息汇总表"_s) {
    titleBand()->setTitle(u"家长信息汇总表"_s);
    titleBand()->setSubtitle(u"这里显示所有在读宝宝的家长信息，方便联络和维护。"_s);
    using C = Column<GuardianListRow>;
    listRows(rows_,
             std::vector<C>{
                 {u"宝宝姓名"_s, 80, &GuardianListRow::childName},
                 {u"学号"_s, 70, &GuardianListRow::childSid},
                 {u"家长姓名"_s, 80, &GuardianListRow::name},
                 {u"性别"_s, 40, &GuardianListRow::sex},
                 {u"监护关系"_s, 70, &GuardianListRow::relation},
                 {u"联系电话"_s, 110, &GuardianListRow::tel},
                 {u"工作单位"_s, 180, &GuardianListRow::unit},
                 {u"职务"_s, 80, &GuardianListRow::post},
                 {u" 发送短信"_s, 70, &GuardianListRow::sms, C::Check},
             },
             &GuardianListRow::parentsId);
    useSeparateEditor();
    exportAs(u"家长信息汇总表"_s);
    printAs(u"家长信息汇总表"_s);
    edit->setCaption(u"修改(&M)"_s);
    // Guardians are kept in the child editor; here they are only looked up.
    for (XpCommand* b : std::initializer_list<XpCommand*>{add, edit, deleteButton, ref}) b->setEnabled(false);

    tree_ = addTree();
    connect(tree_, &Tree::clicked, this, [this](const QString& key) {
        // The top node "_0" reads the guardians again and lists them all. Any other node filters
        // what is already loaded, by the chain in app_.seleNodeKey and not by the clicked key.
        if (key == u"_0"_s)
            refresh();
        else
            build(app_.seleNodeKey);
    });
    search_ = addQuickSearch(u"可以使用“宝宝姓名”、“家长姓名、“电话”、“工作单位、“职务”进行快速查询"_s,
                             [this](int slot, const QuickSearch& q) {
                                 // slot is an index into rows_, not a displayed position, so the
                                 // search tests the right row under any sort.
                                 const GuardianListRow& r = rows_[size_t(slot)];
                                 return q.matches(r.childName) || q.matches(r.name) || q.matches(r.tel) ||
                                        q.matches(r.unit) || q.matches(r.post);
                             });
    sms_ = new XpCommand(u"短信精灵"_s, u"sms"_s, this);
    sms_->setObjectName(u"sms"_s);
    connect(sms_, &QPushButton::clicked, this, [this] {
        // The list as the tree last built it, not what the search shows.
        QStringList numbers;
        // Flagged guardians hidden by the search are therefore included, while those outside the
        // chosen class are not, because build left them out of rows_.
        for (const GuardianListRow& r : rows_)
            if (r.sms) numbers << r.tel;
        app_.screens->open(u"sendsms"_s, {2, numbers});
    });
    leftButtons()->addWidget(sms_);
    setOpensMaximised(true);
    resize(1200, 640);
}

bool GuardianForm::init() {
    // The rows are filled before the base class initialises, so the list is complete when
    // EditForm::init runs.
    refresh();
    return EditForm::init();
}

void GuardianForm::refresh() {
    showWait(app_);
    if (auto read = app_.parents.fill(); !read) {
        // The wait notice is taken down before the error is reported, and the previous rows stay
        // listed.
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    // An empty chain means no class filter.
    build(QString());
    clearwait(app_);
}

void GuardianForm::build(const QString& chain) {
    std::vector<GuardianListRow> rows;
    for (const Parents& p : app_.parents) {
        const Child* c = app_.child.find(p.childId);
        // A guardian whose child is not found has no name or class to show and is skipped, as are
        // the guardians of graduates.
        if (!c || c->childStatus == u"毕业"_s) continue;
        // The filter tests the child's class against the chain. A child with two guardians passes
        // or fails for both and gives two rows when it passes.
        if (!chain.isEmpty() && !inChain(chain, c->childTypeId)) continue;
        rows.push_back(GuardianListRow{c->childName, c->childSid, p.parentsName, p.parentsSex,
                                       p.parentsRelation, p.parentsTel, p.parentsUnit, p.parentsPost,
                                       p.parentsSms, p.parentsId, p.childId, c->childTypeId});
    }
    rows_ = std::move(rows);
    // The sort and the narrowing were made for the previous rows, so both are dropped once rows_
    // has been replaced, and the cursor returns to the top.
    xpgrid1->dropSort();
    xpgrid1->setNarrowing({});
    xpgrid1->goFirst();
}

}  // namespace tamsel
