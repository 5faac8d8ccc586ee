#include "app/screen_table.h"
#include "books.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/rules/receipt_templates.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/print/print_dialog.h"
#include "framework/screen_registry.h"
#include "framework/text_boxes.h"
#include "platform/report/cups_pdf_printer.h"
#include "platform/report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::squeezed;

namespace {

// The real screens of the program, opened by name, on a new book with one child; the receipt prints to a
// CUPS daemon of the test's own whose one queue writes PDF files.
class ChargeByKeys : public tamsel::testing::CupsPdfTest {
  protected:
    void SetUp() override {
        CupsPdfTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        child = fees.addChild(u"王梓涵"_s);
        fees.app().child.modify(child, [](Child& c) { c.childPinYin = u"WZH"_s; });
        ASSERT_TRUE(fees.app().child.writeBackRow(child).ok());
        fees.addChild(u"李思琪"_s);
        fees.app().settings.unitName = u"阳光幼儿园"_s;
        fees.app().programFolder = fees.book.folder();
        QDir(fees.book.folder()).mkpath(u"Report"_s);
        for (const QString& name : stockReceiptTemplateNames())
            ASSERT_TRUE(QFile::copy(QStringLiteral(TAMSEL_ASSETS_DIR) + u"/templates/"_s + name + u".json"_s,
                                    fees.book.folder() + u"/Report/"_s + name + u".json"_s));
        registerScreens(registry);
        fees.app().screens = &registry;
    }

    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* to =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(to, k, m);
    }
    // A key for a dialog: to the control in it that has the focus.
    static void key(QWidget* dialog, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, k, m);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // The keys for the modal dialog that the next key opens, pressed once it is up. A dialog that is
    // still open a while after them is closed, so that a wrong key fails the test instead of hanging it.
    void onModal(const std::function<void(QWidget*)>& keys) {
        QTimer::singleShot(0, [this, keys] { whenModal(keys, 250); });
    }
    void whenModal(const std::function<void(QWidget*)>& keys, int tries) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (tries > 0) QTimer::singleShot(20, [this, keys, tries] { whenModal(keys, tries - 1); });
            return;
        }
        modals.push_back(QString::fromLatin1(modal->metaObject()->className()));
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        keys(modal);
        QPointer<QWidget> left(modal);
        QTimer::singleShot(3000, [left] {
            if (left && left->isVisible()) {
                ADD_FAILURE() << left->metaObject()->className() << " stayed open";
                QMetaObject::invokeMethod(left, "reject");
            }
        });
    }

    // A closed dialog gives the activation back to the window under it, as the window manager does.
    static void backTo(QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The charging form that "收费登记" opens, with the child chosen by its initials.
    void chargeTheChild(Charge2Form*& form) {
        ASSERT_TRUE(registry.open(u"ChargeMode"_s));
        form = owner.findChild<Charge2Form*>();
        ASSERT_NE(form, nullptr);
        backTo(form);
        ASSERT_EQ(QApplication::focusWidget(), form->pinYin);
        type(u"wz"_s);
        key(Qt::Key_Return);
        key(Qt::Key_Down);
        ASSERT_EQ(form->childId(), child);
    }
    // F12: the fee-item picker, whose second item is 伙食费 at 15.50 a day; the quantity, and "+".
    void addMeals(Charge2Form* form, const QString& days) {
        onModal([](QWidget* picker) {
            key(picker, Qt::Key_Down);
            key(picker, Qt::Key_Return);
        });
        key(Qt::Key_F12);
        backTo(form);
        ASSERT_EQ(QApplication::focusWidget(), form->chargeCount);
        key(Qt::Key_Backspace);
        type(days);
        key(Qt::Key_Plus);
    }

    // Alt+P on the form, then Ctrl+P and Return in the preview's printing dialog: the text of the PDF that
    // the queue writes, squeezed.
    QString printedByKeys(QWidget* form) {
        backTo(form);
        key(Qt::Key_P, Qt::AltModifier);
        ReportPreview* preview = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (preview = form->findChild<ReportPreview*>(u"receiptPreview"_s)); }, 2000));
        if (!preview) return {};
        onModal([](QWidget* dialog) { key(dialog, Qt::Key_Return); });
        bool printed = false;
        QObject::connect(preview, &ReportPreview::printed, [&printed] { printed = true; });
        backTo(preview);
        key(preview, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return printed; }, 20000));
        delete preview;
        const std::optional<QString> pdf = cups_->waitForPdf();
        EXPECT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups_->logs().toStdString();
        if (!pdf) return {};
        lastPdf = *pdf;
        return squeezed(tamsel::testing::pdfText(*pdf));
    }

    test::FeeBook fees;
    QWidget owner;
    QString lastPdf;
    ScreenRegistry registry{fees.app(), &owner};
    std::vector<QString> modals;
    int child = 0;
};

TEST_F(ChargeByKeys, FromTheChildsInitialsToAPrintedReceipt) {
    Charge2Form* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(chargeTheChild(form));
    ASSERT_NO_FATAL_FAILURE(addMeals(form, u"21"_s));
    // Again for the first item, 保教费 at 1200.00, a quantity of 1.
    onModal([](QWidget* picker) { key(picker, Qt::Key_Return); });
    key(Qt::Key_F12);
    backTo(form);
    key(Qt::Key_Plus);
    ASSERT_EQ(form->lines().size(), 2u);
    EXPECT_EQ(form->money1->text(), u"1525.50"_s);

    // A button's access key presses it the way a click does, a moment later.
    key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->saved(); }, 2000));
    EXPECT_EQ(fees.number(u"SELECT TransSum FROM Trans"_s), 15255000);
    fees.expectBooksAddUp();

    const QString text = printedByKeys(form);
    ASSERT_FALSE(lastPdf.isEmpty());
    EXPECT_EQ(modals, (std::vector<QString>{u"tamsel::SelectChargeItem"_s, u"tamsel::SelectChargeItem"_s,
                                            u"QPrintDialog"_s}));
    const QString info = tamsel::testing::pdfInfo(lastPdf);
    const QSizeF sheet = tamsel::testing::pdfSheet(info);
    ASSERT_FALSE(sheet.isEmpty()) << info.toStdString();
    EXPECT_NEAR(sheet.width(), 240 / 25.4 * 72, 1.0) << info.toStdString();
    EXPECT_NEAR(sheet.height(), 93 / 25.4 * 72, 1.0) << info.toStdString();
    for (const QString& wanted :
         {u"阳光幼儿园收费单"_s, u"SF20261229001"_s, u"王梓涵"_s, u"小班"_s, u"伙食费"_s, u"325.50"_s,
          u"保教费"_s, u"1200.00"_s, u"1525.50元"_s, u"壹仟伍佰贰拾伍元伍角"_s})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
}

// Every arrears figure on a printed receipt, as pdfText reads it (the full-width colon folded to ":").
QStringList arrearsPrinted(const QString& squeezedText) {
    QStringList found;
    static const QRegularExpression figure(u"欠款:(-?[0-9.]+)元"_s);
    for (auto m = figure.globalMatch(squeezedText); m.hasNext();) found << m.next().captured(1);
    return found;
}

TEST_F(ChargeByKeys, ARefundPrintsTheArrearsItStoresBeforeAndAfterTheSave) {
    Charge2Form* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(chargeTheChild(form));
    // Three days of 伙食费 handed back: −46.50.
    ASSERT_NO_FATAL_FAILURE(addMeals(form, u"-3"_s));
    ASSERT_EQ(form->money1->text(), u"-46.50"_s);
    // "欠款" 是, and 10 typed as owed, which a refund does not store.
    form->arrearsSwitch->setFocus();
    key(Qt::Key_Up);
    ASSERT_EQ(form->arrearsSwitch->currentText(), u"是"_s);
    ASSERT_EQ(QApplication::focusWidget(), form->transArrears);
    form->transArrears->selectAll();
    type(u"10"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(form->transArrears->text(), u"10.00"_s);
    EXPECT_EQ(form->money3->text(), u"-46.50"_s);

    for (const char* when : {"before the save", "after the save"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "after the save") {
            backTo(form);
            key(Qt::Key_S, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([form] { return form->saved(); }, 2000));
            EXPECT_EQ(fees.number(u"SELECT TransArrears FROM Trans"_s), 0);
            fees.expectBooksAddUp();
        }
        const QString text = printedByKeys(form);
        EXPECT_EQ(arrearsPrinted(text), QStringList{u"0"_s}) << text.toStdString();
        for (const QString& wanted : {u"应收:-46.50元"_s, u"实收:-46.50元"_s})
            EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
    }
}

TEST_F(ChargeByKeys, TheLedgerPrintsTheLinesItShowsUnderItsTitleWithTheirTotal) {
    const int other = int(fees.app().child.find(child)->childId) + 1;
    ASSERT_TRUE(saveReceipt(fees.app(), fees.draft(child, {{1, 1}, {2, 21}})).saved);
    ASSERT_TRUE(saveReceipt(fees.app(), fees.draft(other, {{3, 1}})).saved);
    ASSERT_TRUE(registry.open(u"chargelist"_s));
    auto* ledger = owner.findChild<ChargeListForm*>();
    ASSERT_NE(ledger, nullptr);
    backTo(ledger);
    ledger->search->setFocus();
    type(u"wzh"_s);
    ASSERT_EQ(ledger->grid->shownCount(), 2);

    onModal([](QWidget* dialog) { key(dialog, Qt::Key_Return); });
    key(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !modals.empty() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(modals, std::vector<QString>{u"tamsel::Print"_s});
    const std::optional<QString> pdf = cups_->waitForPdf();
    ASSERT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups_->logs().toStdString();
    const QString text = squeezed(tamsel::testing::pdfText(*pdf));
    for (const QString& wanted :
         {u"幼儿园收费流水帐"_s, u"王梓涵"_s, u"保教费"_s, u"伙食费"_s, u"325.50"_s, u"合计"_s, u"1525.50"_s})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"校车费"_s)) << "a line the search hides was printed";
}

}  // namespace
