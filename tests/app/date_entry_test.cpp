#include "../fees/books.h"
#include "app/screen_table.h"
#include "children/forms/child_edit_form.h"
#include "children/forms/staff_edit_form.h"
#include "fees/forms/prepayment_form.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/screen_registry.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <functional>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The control before or after this one in the order Tab takes, skipping what takes no Tab.
QWidget* tabStopBeside(QWidget* from, bool next) {
    QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain();
    while (w != from && (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() ||
                         !w->isEnabled() || w->isAncestorOf(from) || from->isAncestorOf(w)))
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    return w;
}

// A text box near this one, where a click does nothing but take the focus.
QLineEdit* textBoxBeside(QWidget* from) {
    for (const bool next : {true, false})
        for (QWidget* w = tabStopBeside(from, next); w != from; w = tabStopBeside(w, next))
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->focusProxy()) return edit;
    return nullptr;
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

// The screens of the program on a new book with one child, each date box in them reached and left as a
// clerk does it.
class DateEntry : public ::testing::Test {
  protected:
    void SetUp() override {
        child = fees.addChild(u"王梓涵"_s);
        fees.app().userId = 0;
        registerScreens(registry);
        fees.app().screens = &registry;
    }

    // The window that the screen of this name opens; editors are opened as the list screens open them.
    QWidget* open(const QString& name, const QVariantList& args = {1, 1}) {
        QWidget* window = nullptr;
        if (name == u"childedit"_s || name == u"teacheredit"_s) {
            RecordEditor* editor = nullptr;
            if (name == u"childedit"_s)
                editor = new ChildEditForm(fees.app(), &owner, args);
            else
                editor = new StaffEditForm(fees.app(), &owner, args);
            EXPECT_TRUE(editor->init());
            editor->show();
            window = editor;
        } else {
            EXPECT_TRUE(registry.open(name));
            for (QWidget* w : owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isWindow() && w->isVisible()) window = w;
        }
        if (!window) return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // The box gets the focus the way given: Tab from the control before it, Shift+Tab from the one after
    // it, or a click on its day.
    static void arrive(DateBox* box, const QString& way) {
        if (way == u"click"_s) {
            auto* edit = box->findChild<QLineEdit*>();
            tabStopBeside(box, false)->setFocus();
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
            QCoreApplication::processEvents();
            return;
        }
        const bool back = way == u"Shift+Tab"_s;
        tabStopBeside(box, back)->setFocus();
        key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }

    test::FeeBook fees;
    QWidget owner;
    ScreenRegistry registry{fees.app(), &owner};
    int child = 0;
};

// Whatever the screen and however the focus comes, the first key starts one whole date, which is the box's
// date once Tab or a click leaves it; a text that is no date is refused there with the date kept.
TEST_F(DateEntry, EveryDateBoxTakesTheWholeDateTypedHoweverTheFocusCame) {
    const QString screens[] = {u"charge"_s,      u"charge2"_s, u"chargenew"_s,  u"batchcharge"_s,
                               u"prepayment"_s,  u"expend"_s,  u"chargelist"_s, u"childedit"_s,
                               u"teacheredit"_s, u"leave"_s,   u"assess"_s};
    const QDate before(2019, 5, 17);
    const struct {
        QString typed;
        QDate held;  // invalid: refused
    } texts[] = {
        {u"2021/11/2"_s, {2021, 11, 2}},
        {u"2021-11-2"_s, {2021, 11, 2}},
        {u"2021.11.2"_s, {2021, 11, 2}},
        {u"20211102"_s, {2021, 11, 2}},
        {u"2027/1/4"_s, {2027, 1, 4}},
        {u"1990/3/15"_s, {1990, 3, 15}},
        {u"2026/12/1"_s, {2026, 12, 1}},
        {u"2027/2/30"_s, {}},
        {u"1990/2/30"_s, {}},
        {u"2021/13/2"_s, {}},
    };
    const QString ways[] = {u"Tab"_s, u"Shift+Tab"_s, u"click"_s};
    for (const QString& name : screens) {
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        const QList<DateBox*> boxes = window->findChildren<DateBox*>();
        int tried = 0;
        for (DateBox* box : boxes) {
            if (!box->isVisible() || !box->isEnabled()) continue;
            ++tried;
            for (const QString& way : ways) {
                for (const auto& t : texts) {
                    const std::string label = (name + u" "_s + box->accessibleName() + box->objectName() +
                                               u" "_s + way + u" "_s + t.typed)
                                                  .toStdString();
                    box->setValue(DateTime::fromDate(before));
                    arrive(box, way);
                    ASSERT_TRUE(box->hasFocus()) << label;
                    QTest::keyClicks(QApplication::focusWidget(), t.typed);
                    // Tab leaves at once when the date is taken; so does a click on a text box near it.
                    if (way == u"click"_s) {
                        QLineEdit* other = textBoxBeside(box);
                        ASSERT_NE(other, nullptr) << label;
                        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
                    } else
                        key(Qt::Key_Tab);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(box->date().toString(Qt::ISODate),
                              (t.held.isValid() ? t.held : before).toString(Qt::ISODate))
                        << label;
                    if (t.held.isValid()) {
                        EXPECT_FALSE(box->hasFocus()) << label;
                    } else {
                        EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains(t.typed)) << label;
                        EXPECT_TRUE(box->hasFocus()) << label;
                    }
                    QToolTip::hideText();
                }
            }
        }
        EXPECT_GT(tried, 0) << name.toStdString() << ": no date box to type into";
        delete window;
    }
}

// The deposit and the staff member's birthday, typed after Tab and saved by the button's key at once: the
// date stored is the one typed.
TEST_F(DateEntry, ADateTypedAfterTabIsTheDateStoredByTheSaveKey) {
    auto* deposit = static_cast<PrepaymentForm*>(open(u"prepayment"_s));
    ASSERT_NE(deposit, nullptr);
    deposit->chooseChild(child);
    deposit->payment->setText(u"100"_s);
    auto* date = static_cast<DateBox*>(deposit->date);
    tabStopBeside(date, false)->setFocus();
    key(Qt::Key_Tab);
    ASSERT_TRUE(date->hasFocus());
    QTest::keyClicks(date, u"2027/1/4"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fees.book.messages.allShown(); }, 2000));
    EXPECT_EQ(
        fees.book.text(u"SELECT CashFlowDate FROM CashFlow WHERE CashFlowType=3 AND CashFlowMoney=1000000"_s),
        u"2027-01-04 00:00:00"_s);
    delete deposit;

    fees.book.sql(u"INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (90, 0, '保育部')"_s);
    ASSERT_TRUE(fees.app().department.fill().ok());
    auto* staff = static_cast<StaffEditForm*>(open(u"teacheredit"_s, {1, 90}));
    ASSERT_NE(staff, nullptr);
    static_cast<XpTextBox*>(staff->field(u"姓名"_s))->setText(u"林老师"_s);
    auto* birthday = static_cast<DateBox*>(staff->field(u"出生日期"_s));
    tabStopBeside(birthday, false)->setFocus();
    key(Qt::Key_Tab);
    ASSERT_TRUE(birthday->hasFocus());
    QTest::keyClicks(birthday, u"1990/3/15"_s);
    fees.book.messages.expect(u"保存成功！"_s);
    key(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fees.book.messages.allShown(); }, 2000));
    EXPECT_EQ(fees.book.text(u"SELECT TeacBirthday FROM Teacher"_s), u"1990-03-15 00:00:00"_s);
}

}  // namespace
