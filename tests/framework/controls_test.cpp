#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/qt_services.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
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

// A file dialog's 修改日期 is written in the system's locale, which Qt reads as the application is made;
// the office reads it in Chinese whatever the machine is set to.
TEST(Controls, AFileDialogShowsItsDatesInChinese) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"宝宝.png"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime written(QDate(2021, 1, 3), QTime(9, 30));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QFileDialog dialog(nullptr, u"选择宝宝照片"_s, dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex row = model->index(file.fileName());
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), u"修改日期"_s);
    EXPECT_EQ(model->index(row.row(), 3, row.parent()).data().toString(), u"2021/1/3 09:30"_s);
    EXPECT_EQ(QLocale::system().name(), u"zh_CN"_s);
}

namespace {

// The window that the next message box or file dialog shows over, caught as it shows; it is then closed.
QWindow* ownerOfNext(const std::function<void()>& open) {
    QWindow* owner = nullptr;
    QTimer catcher;
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!qobject_cast<QMessageBox*>(modal) && !qobject_cast<QFileDialog*>(modal)) return;
        if (modal->windowType() == Qt::Dialog && modal->windowHandle())
            owner = modal->windowHandle()->transientParent();
        modal->close();
    });
    catcher.start(0);
    open();
    return owner;
}

}  // namespace

TEST(Controls, MessagesAndFileDialogsAreWindowsOfTheWindowTheyBlock) {
    QtMessages messages;
    QtFilePicker files;
    const auto message = [&] {
        messages.show(MessageIcon::Information, u"提示"_s, u"数据保存成功！"_s, MessageButtons::Ok);
    };
    QMainWindow main;
    main.show();
    QWidget list;
    list.show();
    const auto activate = [](QWidget& w) {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };
    ASSERT_TRUE(activate(list));
    EXPECT_EQ(ownerOfNext(message), list.windowHandle());
    ASSERT_TRUE(activate(list));
    EXPECT_EQ(ownerOfNext([&] { files.openFile(u"导入"_s, u"Excel文件 (*.xls)"_s, QString()); }),
              list.windowHandle());

    // Over a modal window, the message belongs to that one.
    QDialog editor(&list);
    QWindow* fromEditor = nullptr;
    QTimer::singleShot(0, &editor, [&] {
        fromEditor = ownerOfNext(message);
        editor.close();
    });
    editor.exec();
    ASSERT_NE(editor.windowHandle(), nullptr);
    EXPECT_EQ(fromEditor, editor.windowHandle());

    // With none of the program's windows active, the main window.
    list.hide();
    main.hide();
    main.show();
    EXPECT_EQ(ownerOfNext(message), main.windowHandle());
}

// A typed text rubbed out before the box is left: a box that may hold no date is emptied, one that must hold
// a date keeps it, and Tab goes on either way.
TEST(Controls, ADateTypedAndRubbedOutLeavesTheBoxByTab) {
    const QDate before(2019, 5, 17);
    for (const bool mayBeEmpty : {true, false}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = mayBeEmpty ? new DateBox(&window) : new DateBox(before, &window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Typed and rubbed out key by key, or the whole date rubbed out at once.
        for (const bool atOnce : {false, true}) {
            box->setValue(DateTime::fromDate(before));
            box->setFocus(Qt::TabFocusReason);
            if (atOnce) {
                QTest::keyClick(box, Qt::Key_Delete);
            } else {
                QTest::keyClicks(box, u"2021"_s);
                for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Backspace);
            }
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_TRUE(other->hasFocus()) << mayBeEmpty << atOnce;
            EXPECT_EQ(box->value(), mayBeEmpty ? DateTime() : DateTime::fromDate(before))
                << mayBeEmpty << atOnce;
            EXPECT_FALSE(QToolTip::isVisible()) << mayBeEmpty << atOnce;
        }
    }
}

// With the whole text selected, what is typed is one whole date; what is no date is refused at the box, which
// keeps its value. Each text is typed key by key into a box on a window, which is then left by the key given.
TEST(Controls, ADateTypedOverTheSelectedTextIsTheDateTheBoxHolds) {
    const QDate before(2019, 5, 17);
    const QDate typedDate(2021, 11, 2);
    const struct {
        QString typed;    // "\b" is a backspace
        Qt::Key leaving;  // Tab, Return, Alt+S pressing a button of the window, 0: a click on another box,
                          // Space: a click on the button
        bool empty;       // the box held no date
        QDate held;       // what the box holds then; invalid: its value before
    } cases[] = {
        {u"2021/11/2"_s, Qt::Key_Tab, false, typedDate},
        {u"2021-11-2"_s, Qt::Key_Tab, false, typedDate},
        {u"20211102"_s, Qt::Key_Tab, false, typedDate},
        {u"2021.11.02"_s, Qt::Key_Return, false, typedDate},
        {u"2021/11/2"_s, Qt::Key_S, false, typedDate},
        {u"2021/11/2"_s, Qt::Key_Tab, true, typedDate},
        {u"2021/11/2"_s, Qt::Key(0), false, typedDate},
        {u"2021/11/23\b"_s, Qt::Key_Tab, false, typedDate},
        {u"2021/13/2"_s, Qt::Key_Tab, false, {}},
        {u"2021/2/30"_s, Qt::Key_Return, false, {}},
        {u"21/11/2"_s, Qt::Key_Tab, false, {}},
        {u"2021/11"_s, Qt::Key_Tab, false, {}},
        {u"202111022"_s, Qt::Key_S, false, {}},
        {u"2021-11/2"_s, Qt::Key_Tab, false, {}},
        {u"昨天"_s, Qt::Key_Tab, false, {}},
        {u"abc"_s, Qt::Key_Tab, true, {}},
        {u"2021/11/31"_s, Qt::Key(0), false, {}},
        {u"2021/11/2"_s, Qt::Key_Space, false, typedDate},
        {u"2021/2/30"_s, Qt::Key_Space, false, {}},
    };
    for (const auto& c : cases) {
        const std::string label = QString(c.typed).replace(u'\b', u"<BS>"_s).toStdString();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new DateBox(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        auto* save = new Save(&window);
        layout->addWidget(save);
        QDate saved;
        QObject::connect(save, &QPushButton::clicked, [&] { saved = box->date(); });
        box->setValue(c.empty ? DateTime() : DateTime::fromDate(before));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << label;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : c.typed) {
            if (ch == u'\b') {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (ch.unicode() < 128) {
                QTest::keyClick(box, char(ch.unicode()));
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));  // as an input method
                QApplication::sendEvent(box, &press);
            }
        }
        if (c.leaving == Qt::Key_S) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTest::qWait(250);  // a button pressed by its key clicks once it has shown itself pressed
        } else if (c.leaving == Qt::Key(0)) {
            QTest::mouseClick(other, Qt::LeftButton);
        } else if (c.leaving == Qt::Key_Space) {
            QTest::mouseClick(save, Qt::LeftButton);
        } else
            QTest::keyClick(box, c.leaving);
        QCoreApplication::processEvents();
        const DateTime held = c.held.isValid() ? DateTime::fromDate(c.held)
                              : c.empty        ? DateTime()
                                               : DateTime::fromDate(before);
        EXPECT_EQ(box->value(), held) << label;
        EXPECT_EQ(box->text(), held.isNull() ? u" "_s : QLocale().toString(held.date(), shortDateFormat()))
            << label;
        // Alt+S or a click on the button saves the date typed, and nothing when what was typed is no date.
        if (c.leaving == Qt::Key_S || c.leaving == Qt::Key_Space) {
            EXPECT_EQ(saved, c.held) << label;
        }
        // A refusal says so at the box, and keeps the focus there.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text().contains(u"不是日期"_s), !c.held.isValid())
            << label;
        if (!c.held.isValid()) {
            EXPECT_TRUE(box->hasFocus()) << label;
        }
        QToolTip::hideText();
    }
}

// The box is one Tab stop. However the focus comes, the first key typed starts a whole date, and the arrow
// keys step the part that the focus came to, as before: the year after Tab or the label's key, the day after
// Shift+Tab or a click on the day.
TEST(Controls, ADateBoxIsOneTabStopWhoseFirstKeyStartsAWholeDate) {
    const QDate before(2019, 5, 17);
    const struct {
        QString way;
        QDate stepped;  // after Up
    } cases[] = {
        {u"Tab"_s, before.addYears(1)},
        {u"Shift+Tab"_s, before.addDays(1)},
        {u"Alt+D"_s, before.addYears(1)},
        {u"click"_s, before.addDays(1)},
    };
    for (const auto& c : cases) {
        for (const bool typing : {true, false}) {
            const std::string label = c.way.toStdString() + (typing ? " typed" : " stepped");
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* first = new QLineEdit(&window);
            auto* caption = new QLabel(u"日期(&D)"_s, &window);
            auto* box = new DateBox(before, &window);
            caption->setBuddy(box);
            auto* last = new QLineEdit(&window);
            for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(caption),
                               static_cast<QWidget*>(box), static_cast<QWidget*>(last)})
                layout->addWidget(w);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << label;
            if (c.way == u"Tab"_s) {
                first->setFocus();
                QTest::keyClick(first, Qt::Key_Tab);
            } else if (c.way == u"Shift+Tab"_s) {
                last->setFocus();
                QTest::keyClick(last, Qt::Key_Tab, Qt::ShiftModifier);
            } else if (c.way == u"Alt+D"_s) {
                first->setFocus();
                QTest::keyClick(first, Qt::Key_D, Qt::AltModifier);
            } else {
                first->setFocus();
                auto* edit = box->findChild<QLineEdit*>();
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(box->hasFocus()) << label;
            if (typing) {
                QTest::keyClicks(QApplication::focusWidget(), u"2027/1/4"_s);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(box->date(), QDate(2027, 1, 4)) << label;
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                EXPECT_EQ(box->date(), c.stepped) << label;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // One Tab from the box reaches the field after it.
            EXPECT_TRUE(last->hasFocus()) << label;
        }
    }
}
