#include "framework/buttons.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Opens the box's edit menu, reads which entries are enabled, and closes it again.
QHash<QString, bool> menuOf(QWidget* box) {
    QHash<QString, bool> enabled;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) enabled.insert(a->text(), a->isEnabled());
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
    return enabled;
}

}  // namespace

TEST(Controls, BoxesTakeOnlyWhatTheirMasksAllow) {
    Amount amount(nullptr, 100);
    EXPECT_EQ(amount.places(), 14);
    amount.clear();
    QTest::keyClicks(&amount, u"123456789012345.5"_s);
    EXPECT_EQ(amount.text(), u"12345678901234"_s);

    Price price;
    price.clear();
    QTest::keyClicks(&price, u"12345.678"_s);
    EXPECT_EQ(price.text(), u"12345.67"_s);
    EXPECT_EQ(price.value().toString(2), u"12345.67"_s);
    price.clear();
    QTest::keyClicks(&price, u"123456"_s);
    EXPECT_EQ(price.text(), u"12345"_s);
}

TEST(Controls, APasswordBoxGivesNeitherCutNorCopy) {
    QApplication::clipboard()->clear();
    XpTextBox box;
    box.show();
    box.setText(u"secret"_s);
    box.selectAll();
    auto normal = menuOf(&box);
    EXPECT_TRUE(normal.value(u"复制(&C)"_s));
    EXPECT_TRUE(normal.value(u"剪切(&T)"_s));
    EXPECT_FALSE(normal.value(u"粘贴(&P)"_s));
    box.setEchoMode(QLineEdit::Password);
    box.selectAll();
    auto hidden = menuOf(&box);
    EXPECT_FALSE(hidden.value(u"复制(&C)"_s));
    EXPECT_FALSE(hidden.value(u"剪切(&T)"_s));
    EXPECT_TRUE(hidden.value(u"删除(&D)"_s));
    EXPECT_TRUE(hidden.value(u"全选(&A)"_s));
    QApplication::clipboard()->setText(u"x"_s);
    EXPECT_TRUE(menuOf(&box).value(u"粘贴(&P)"_s));
}

TEST(Controls, StandardButtonsCarryTheirCaptionsAsAccessibleNames) {
    Add add;
    DeleteButton del;
    Ref ref;
    EXPECT_EQ(add.text(), u"添加(&A)"_s);
    EXPECT_EQ(add.accessibleName(), u"添加(A)"_s);
    EXPECT_EQ(del.accessibleName(), u"删除(D)"_s);
    EXPECT_EQ(ref.objectName(), u"Ref"_s);
}
