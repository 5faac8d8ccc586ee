// Where the keyboard goes in the real screens: an editor opens on its first field and Tab walks its fields as
// they stand, row by row and left to right, reaching each of them; the class tree of a list takes Tab too.
#include "../fees/books.h"
#include "admin/forms/operator_forms.h"
#include "children/forms/assess_edit_form.h"
#include "children/forms/birthday_form.h"
#include "children/forms/child_edit_form.h"
#include "children/forms/child_form.h"
#include "children/forms/child_type_form.h"
#include "children/forms/guardian_form.h"
#include "children/forms/staff_edit_form.h"
#include "fees/forms/charge_item_edit_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/owe_list_form.h"
#include "finance/forms/expend_form.h"
#include "finance/forms/expend_item_edit_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

QString nameOf(const QWidget* w) {
    if (!w) return u"(none)"_s;
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widgets that Tab visits from the one with the focus, each once (a date box's parts are one stop),
// until the focus comes back to where it started.
std::vector<QWidget*> walkTab(QWidget* form) {
    std::vector<QWidget*> walked;
    QWidget* start = QApplication::focusWidget();
    if (!start || !form->isAncestorOf(start)) return walked;
    walked.push_back(start);
    for (int i = 0; i < 120; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || !form->isAncestorOf(now)) break;
        if (now != walked.back()) walked.push_back(now);
    }
    return walked;
}

// A field is what takes typing or a choice; the buttons beside the fields are walked but not ordered.
bool isField(const QWidget* w) {
    return !qobject_cast<const QPushButton*>(w);
}

// Every control of the form that Tab may stop at as it stands.
std::vector<QWidget*> tabStops(QWidget* form) {
    std::vector<QWidget*> stops;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(form)) continue;
        if (w->focusProxy()) continue;  // its proxy is the stop
        // A part of a control that takes the focus itself, such as the line of a date box, is no stop.
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != form; up = up->parentWidget())
            if (up->focusPolicy() & Qt::TabFocus) part = true;
        if (!part) stops.push_back(w);
    }
    return stops;
}

// Reading order of two fields: a row above another comes first; within one row, left before right.
bool readsBefore(const QWidget* a, const QWidget* b, const QWidget* form) {
    const QRect ra(a->mapTo(form, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(form, QPoint(0, 0)), b->size());
    const bool sameRow = (ra.center().y() >= rb.top() && ra.center().y() <= rb.bottom()) ||
                         (rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom());
    if (sameRow) return ra.left() < rb.left();
    return ra.center().y() < rb.center().y();
}

struct Case {
    const char* screen;
    std::function<XpForm*(AppContext&, QWidget*)> make;
    QString firstField;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.screen;
}

// The screen of the case on a book with one child, one staff member and one income item, shown and active.
class ScreenFocus : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        fees.app().screens = &fees.book.screens;
        const int child = fees.addChild(u"王梓涵"_s);
        // The records carry their dates, as typed-in ones do.
        fees.book.sql(
            u"UPDATE Child SET ChildBirthday = '2022-03-15 00:00:00', ChildJoinDate = '2025-09-01 00:00:00'"_s);
        fees.book.sql(u"INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (7, 0, '教学部')"_s);
        fees.book.sql(
            u"INSERT INTO Teacher (TeacId, DepaId, TeacName, TeacPinYin, TeacSex, TeacBirthday, "
            u"TeacJoindate) VALUES (1, 7, '王芳', 'WF', '女', '1990-03-15 00:00:00', '2020-09-01 00:00:00')"_s);
        fees.book.sql(
            u"INSERT INTO ExpendItem (ItemId, ItemType, ItemName, ItemMemo) VALUES (90, '收入', '房租', '')"_s);
        for (TableBase* t : fees.app().tables()) ASSERT_TRUE(t->fill().ok());
        ASSERT_EQ(child, 1);
        form.reset(GetParam().make(fees.app(), &owner));
        ASSERT_TRUE(form->init());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    test::FeeBook fees;
    QWidget owner;
    std::unique_ptr<XpForm> form;
};

class EditorFocus : public ScreenFocus {};

TEST_P(EditorFocus, OpensOnTheFirstFieldAndTabReadsTheLayout) {
    EXPECT_EQ(nameOf(QApplication::focusWidget()), GetParam().firstField);
    const std::vector<QWidget*> walked = walkTab(form.get());
    std::vector<QWidget*> fields;
    for (QWidget* w : walked)
        if (isField(w)) fields.push_back(w);
    for (size_t i = 1; i < fields.size(); ++i)
        EXPECT_TRUE(readsBefore(fields[i - 1], fields[i], form.get()))
            << "Tab goes from " << nameOf(fields[i - 1]).toStdString() << " to "
            << nameOf(fields[i]).toStdString() << ", which stands before it";
    QStringList names;
    for (QWidget* w : walked) names << nameOf(w);
    SCOPED_TRACE(names.join(u' ').toStdString());
    for (QWidget* stop : tabStops(form.get()))
        EXPECT_NE(std::find(walked.begin(), walked.end(), stop), walked.end())
            << nameOf(stop).toStdString() << " is never reached by Tab";
}

template <class Form>
std::function<XpForm*(AppContext&, QWidget*)> maker(QVariantList args = {}) {
    return [args](AppContext& app, QWidget* owner) { return new Form(app, owner, args); };
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorFocus,
    ::testing::Values(Case{"childedit_adding", maker<ChildEditForm>({1, 1}), u"姓名"_s},
                      Case{"childedit_editing", maker<ChildEditForm>({2, 1}), u"姓名"_s},
                      Case{"teacheredit_adding", maker<StaffEditForm>({1, 7}), u"所在部门"_s},
                      Case{"teacheredit_editing", maker<StaffEditForm>({2, 1}), u"所在部门"_s},
                      Case{"sysuseredit", maker<SysUserEditForm>(), u"操作员名"_s},
                      Case{"chargeitemedit", maker<ChargeItemEditForm>({1, 1}), u"收费标准"_s},
                      Case{"expenditemedit_adding", maker<ExpendItemEditForm>({1}), u"收支类型"_s},
                      Case{"expenditemedit_editing", maker<ExpendItemEditForm>({2, 90}), u"收支类型"_s},
                      Case{"assess", maker<AssessEditForm>({1, 1}), u"测评类型"_s},
                      Case{"expend", maker<ExpendForm>(), u"收支类型"_s}),
    [](const auto& param) { return std::string(param.param.screen); });

class TreeFocus : public ScreenFocus {};

TEST_P(TreeFocus, TheClassTreeIsReachedByTab) {
    QStringList names;
    for (QWidget* w : walkTab(form.get())) names << nameOf(w);
    EXPECT_TRUE(names.contains(u"班级列表树"_s)) << names.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ListScreens, TreeFocus,
                         ::testing::Values(Case{"child", maker<ChildForm>(), {}},
                                           Case{"parents", maker<GuardianForm>(), {}},
                                           Case{"childtype", maker<ChildTypeForm>(), {}},
                                           Case{"birthday", maker<BirthdayForm>(), {}},
                                           Case{"chargelist", maker<ChargeListForm>(), {}},
                                           Case{"owelist", maker<OweListForm>(), {}}),
                         [](const auto& param) { return std::string(param.param.screen); });

}  // namespace
