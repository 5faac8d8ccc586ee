/*
 * Drives the small form controls one at a time, through their public calls or simulated key and
 * mouse events, and reads geometry, text or state back. The splitter cases share a fixture, since
 * they need a form with a widget on either side of the bar. The edit-menu cases depend on the
 * application-wide clipboard, so they set or clear it before asking which entries are enabled. The
 * search boxes hand out a condition, which is then applied to a row given as a lookup from field
 * name to value.
 */
#include "accounts/controls/backdrop.h"
#include "accounts/controls/base_buttons.h"
#include "accounts/controls/input_boxes.h"
#include "accounts/controls/progress_bar.h"
#include "accounts/controls/splitter.h"
#include "menu_probe.h"

#include <QClipboard>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace c = tamsel::controls;

TEST(ProgressBar, FillsCapsAndEmpties) {
    c::ProgressBar bar;
    bar.resize(202, 20);
    bar.show();
    bar.setValue(150);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(bar.fillWidth(), 200);
    EXPECT_EQ(bar.caption(), u"100%"_s);
    EXPECT_TRUE(bar.markShown());

    // A quarter of 202 is 50.5, so 48 shows that the fraction is dropped as well as the 2 pixels.
    bar.setValue(25);
    EXPECT_EQ(bar.fillWidth(), 48);  // 25 % of 202, less 2
    EXPECT_EQ(bar.caption(), u"25%"_s);
    EXPECT_FALSE(bar.markShown());  // the fill has not reached the caption

    // Nothing less 2 would be -2, so the fill has to stop at 0, at the new width too.
    bar.setValue(50);
    bar.setValue(0);
    bar.resize(300, 24);
    EXPECT_EQ(bar.fillWidth(), 0);
    EXPECT_EQ(bar.caption(), u"0%"_s);
    EXPECT_FALSE(bar.markShown());

    // A maximum of 0 is raised to 1, so a share of it can still be worked out: 1 of 1 is 100%.
    bar.setMaxvalue(0);
    EXPECT_EQ(bar.maxvalue(), 1);
    bar.setValue(1);
    EXPECT_EQ(bar.caption(), u"100%"_s);
}

class SplitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.resize(400, 200);
        left.setParent(&form);
        left.setGeometry(0, 0, 102, 200);  // ends 2 past the splitter, within half its width
        right.setParent(&form);
        right.setGeometry(106, 0, 294, 200);
        splitter.setGeometry(100, 0, 6, 200);
        splitter.addobject(&left);
        splitter.addobject(nullptr);
        splitter.addobject(&right);
        form.show();
    }
    // Both arguments are x positions on the form. x() is read afresh for each event, so the
    // release lands at the right place even if the move has already shifted the splitter.
    void drag(int from, int to) {
        QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(from - splitter.x(), 10));
        // Built by hand so that the move carries the left button as held down, with no button as
        // its cause.
        QMouseEvent move(QEvent::MouseMove, QPointF(to - splitter.x(), 10),
                         splitter.mapToGlobal(QPointF(to - splitter.x(), 10)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&splitter, &move);
        QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(to - splitter.x(), 10));
    }
    QWidget form;
    QWidget left, right;
    c::Splitter splitter{&form};
};

TEST_F(SplitterTest, ADragWidensWhatIsBeforeAndShiftsWhatIsAfter) {
    // The mouse travels 30, so the splitter goes from 100 to 130 and the left widget from 102 to
    // 132 wide. The right one starts 30 later and is 30 narrower, which keeps its end at 400.
    drag(103, 133);
    EXPECT_EQ(splitter.x(), 130);
    EXPECT_EQ(left.width(), 132);
    EXPECT_EQ(right.geometry(), QRect(136, 0, 264, 200));
    EXPECT_EQ(splitter.mousedownat(), 0);
}

TEST_F(SplitterTest, ItKeepsItsDistanceFromEitherEdge) {
    // A drag that goes too far is dropped whole, not cut back to the nearest allowed place.
    drag(103, 52);  // would leave it at 49
    EXPECT_EQ(splitter.x(), 100);
    drag(103, 347);  // 344 is the last place: 400 - 6 - 50
    EXPECT_EQ(splitter.x(), 344);
    drag(347, 348);
    EXPECT_EQ(splitter.x(), 344);
    EXPECT_EQ(left.width(), 346);
}

TEST(EditMenu, FollowsTheBoxAndItsSelection) {
    QApplication::clipboard()->clear();
    c::XpTextBox password;
    password.setEchoMode(QLineEdit::Password);
    password.setText(u"secret"_s);
    password.selectAll();
    // With everything selected, a password box still refuses cut and copy, while delete stays
    // available.
    const auto boxMenu = rightClickMenu(&password);
    EXPECT_FALSE(boxMenu.value(u"剪切(&T)"_s));
    EXPECT_FALSE(boxMenu.value(u"复制(&C)"_s));
    EXPECT_TRUE(boxMenu.value(u"删除(&D)"_s));
    EXPECT_FALSE(boxMenu.value(u"粘贴(&P)"_s));
    EXPECT_TRUE(boxMenu.value(u"撤消编辑操作(&U)"_s));

    c::XpComboBox list;
    list.addItems({u"今天"_s, u"昨天"_s});
    EXPECT_TRUE(rightClickMenu(&list).isEmpty());
    c::XpComboBox typed;
    typed.setEditable(true);
    typed.setEditText(u"abc"_s);
    typed.lineEdit()->selectAll();
    ASSERT_TRUE(typed.lineEdit()->hasSelectedText());
    const auto typedMenu = rightClickMenu(&typed);
    EXPECT_TRUE(typedMenu.value(u"复制(&C)"_s)) << typedMenu.keys().join(u',').toStdString();

    c::XpSpinner spinner;
    spinner.setValue(12);
    QApplication::clipboard()->setText(u"3"_s);
    auto spin = rightClickMenu(&spinner);
    EXPECT_FALSE(spin.value(u"剪切(&T)"_s));  // nothing selected yet
    EXPECT_TRUE(spin.value(u"粘贴(&P)"_s));
}

TEST(Inputs, TypedTextIsTrimmedAndNumbersFitTheBox) {
    c::XpTextBox box;
    box.show();
    // The spaces at both ends go when Return is pressed; the one inside stays.
    QTest::keyClicks(&box, u"  ab c "_s);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), u"ab c"_s);

    c::Amount amount;
    QFont f = amount.font();
    // Font size and width are both fixed here because the number of places is checked against
    // them: 7 digits, so the 8 and the x are refused.
    f.setPointSize(9);
    amount.setFont(f);
    amount.resize(50, 22);
    amount.show();
    EXPECT_EQ(amount.places(), 7);
    QTest::keyClicks(&amount, u"12345678x"_s);
    EXPECT_EQ(amount.text(), u"1234567"_s);
    EXPECT_EQ(amount.value(), 1234567);
}

TEST(Buttons, ExitClosesItsFormOnEscapeAndOnlyItActs) {
    QDialog form;
    auto* exit = new c::Exit(&form);
    auto* add = new c::Add(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(exit->text(), u"退出(&X)"_s);
    EXPECT_EQ(add->accessibleName(), u"添加(A)"_s);
    EXPECT_EQ(c::Ok().text(), u" 确定(&O)"_s);
    add->click();
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(Label, CentresOnlyWhenThereIsRoom) {
    QWidget parent;
    parent.resize(100, 30);
    c::XpLabel label(u"Label1"_s, &parent);
    label.setGeometry(3, 0, 96, 20);
    label.gocenter();
    EXPECT_EQ(label.x(), 3);  // 4 narrower: stays
    // The spare 10 pixels are halved to give x = 5, whereas a spare 4 above moved nothing.
    label.setGeometry(3, 0, 90, 20);
    label.gocenter();
    EXPECT_EQ(label.x(), 5);
}

TEST(QuickSearch, ConditionsCompareTheTypedTextAsAValue) {
    const QHash<QString, QString> goods{{u"GoodsName"_s, u"白砂糖"_s}, {u"GoodsCode"_s, u"A01"_s}};
    const QHash<QString, QString> trans{{u"TransCode"_s, u"sf202601"_s}};
    // The lambda keeps its own copy of the row, so the lookup may outlive the argument. A field
    // the row lacks reads as empty text.
    const auto rowOf = [](const QHash<QString, QString>& h) {
        return c::RowFields([h](const QString& f) { return h.value(f); });
    };
    struct Case {
        QString typed;
        bool goodsMatch;
    };
    c::GoodsFilter goodsBox;
    c::Condition last;
    QObject::connect(&goodsBox, &c::QuickFilter::changeFilter,
                     [&](const c::Condition& cond) { last = cond; });
    // Text matches from the start of the name or code, or by the name's pinyin initials (bst).
    // Quotes and outer spaces are dropped, and a character from the middle of the name does not
    // match.
    for (const Case& k : {Case{u"白砂"_s, true}, Case{u"bst"_s, true}, Case{u"\"A0\""_s, true},
                          Case{u"砂"_s, false}, Case{u" A01 "_s, true}}) {
        goodsBox.setText(k.typed);
        ASSERT_TRUE(last) << k.typed.toStdString();
        EXPECT_EQ(last(rowOf(goods)), k.goodsMatch) << k.typed.toStdString();
    }
    goodsBox.setText(u"  "_s);
    EXPECT_FALSE(last);  // every row

    c::TransFilter transBox;
    // Letter case is ignored and the quote dropped, which leaves SF20260, the start of sf202601.
    transBox.setText(u"SF2026'0"_s);
    EXPECT_TRUE(transBox.condition()(rowOf(trans)));
    transBox.setText(u"SF2027"_s);
    EXPECT_FALSE(transBox.condition()(rowOf(trans)));
}

TEST(Backdrop, FillsItsParentAndFollowsIt) {
    QWidget parent;
    parent.resize(300, 200);
    // Created before the backdrop, so index 0 below proves that the backdrop goes beneath an older
    // sibling.
    auto* other = new QWidget(&parent);
    c::Backdrop backdrop(&parent);
    parent.show();
    EXPECT_EQ(backdrop.geometry(), parent.rect());
    EXPECT_EQ(parent.children().indexOf(&backdrop), 0);  // behind its siblings
    parent.resize(500, 260);
    EXPECT_EQ(backdrop.size(), QSize(500, 260));
    (void)other;
}
