#include "framework/buttons.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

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

TEST(Controls, QtsOwnDialogsButtonsAndMenusSpeakChinese) {
    const QRegularExpression han(u"[\\x{4e00}-\\x{9fff}]"_s);
    const auto buttonsOf = [](QWidget& dialog) {
        QStringList captions;
        for (const QPushButton* b : dialog.findChildren<QPushButton*>())
            if (!b->text().isEmpty()) captions << b->text();
        return captions;
    };
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    QFontDialog fonts;
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    QPrinter printer;
    QPrintDialog print(&printer);
    QPageSetupDialog pageSetup(&printer);
    const std::pair<const char*, QStringList> seen[] = {
        {"file dialog", buttonsOf(files)},
        {"colour dialog", buttonsOf(colors)},
        {"font dialog", buttonsOf(fonts)},
        {"print dialog", buttonsOf(print)},
        {"page set-up", buttonsOf(pageSetup)},
        {"standard buttons",
         {QCoreApplication::translate("QPlatformTheme", "OK"),
          QCoreApplication::translate("QPlatformTheme", "Cancel"),
          QCoreApplication::translate("QPlatformTheme", "&Yes"),
          QCoreApplication::translate("QPlatformTheme", "&No")}},
    };
    for (const auto& [what, captions] : seen) {
        EXPECT_FALSE(captions.isEmpty()) << what;
        for (const QString& caption : captions)
            EXPECT_TRUE(caption.contains(han)) << what << ": " << caption.toStdString();
    }

    // The file dialogs' type column.
    const QFileIconProvider kinds;
    EXPECT_TRUE(kinds.type(QFileInfo(QDir::tempPath())).contains(han))
        << kinds.type(QFileInfo(QDir::tempPath())).toStdString();

    QLineEdit plain(u"张三"_s);
    std::unique_ptr<QMenu> menu(plain.createStandardContextMenu());
    QStringList entries;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text();
    EXPECT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) EXPECT_TRUE(entry.contains(han)) << entry.toStdString();
}
