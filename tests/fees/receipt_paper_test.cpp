// Receipts on paper: printed through the form's "打印", the preview's "打印" and the printing dialog to a
// CUPS daemon of the test's own whose queue writes PDF files, and read back by pdftotext.
#include "books.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_form.h"
#include "framework/buttons.h"
#include "framework/text_boxes.h"
#include "platform/report/cups_pdf_printer.h"
#include "platform/report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::PdfPage;
using tamsel::testing::squeezed;

namespace {

// A line memo of 27 characters, one of 20, and one of its full 100 bytes.
const QString kLongMemo = u"一月份保教费，含寒假托管服务，家长现场缴费并已核对无误"_s;
const QString kMemo20 = u"含二十一天午餐及上下午两次点心费用已收讫"_s;
const QString kFullMemo =
    u"一月份保教费，含寒假托管服务，家长现场缴费并已核对无误；另附午餐补贴及兴趣班材料费明细一份请妥善保存"_s;
// A receipt memo far longer than a line of the receipt.
const QString kReceiptMemo =
    u"本单为二〇二六年春季学期费用，其中保教费按月收取，伙食费按实际出勤天数结算，多退少补；校车费含往返接送；如需开具发票请于一个月内到财务室办理。"_s;

// pdftotext's word boxes are as high as a face's ascent and descent, which come to this much of the type
// size: Chinese (Noto CJK, upright) and words of Latin letters and digits alone (Liberation), measured on
// the receipt's 9 pt texts. A bold Chinese face measures a little less, so the sizes read stay on the safe
// side.
constexpr double kChineseBoxPerPoint = 1.075;
constexpr double kLatinBoxPerPoint = 0.679;

double pointsOf(const tamsel::testing::PdfWord& w) {
    const bool latin = std::all_of(w.text.begin(), w.text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return w.box.height() / (latin ? kLatinBoxPerPoint : kChineseBoxPerPoint);
}

class ReceiptPaper : public tamsel::testing::CupsPdfTest {
  protected:
    void SetUp() override {
        CupsPdfTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        child = fees.addChild(u"欧阳梓涵"_s);
        fees.app().settings.unitName = u"阳光幼儿园"_s;
        fees.app().screens = &fees.book.screens;
        fees.installReceiptTemplates();
        // More fee items of the level, one with a name of its full 40 bytes.
        const std::vector<std::pair<QString, QString>> items = {
            {u"兴趣班美术舞蹈钢琴书法围棋教材及材料费用"_s, u"学期"_s},
            {u"午点费"_s, u"天"_s},
            {u"床上用品费"_s, u"套"_s},
            {u"园服费"_s, u"套"_s},
            {u"体检费"_s, u"次"_s},
            {u"保险费"_s, u"年"_s}};
        for (const auto& [name, unit] : items) {
            ChargeItem i;
            i.chargeId = *fees.app().store.getNextId(u"chargeItem"_s);
            i.chargeLevelId = 1;
            i.chargeName = name;
            i.chargeUnit = unit;
            i.chargeMoney = Money::fromInt(50);
            i.chargeInvalid = u"否"_s;
            ASSERT_TRUE(fees.app().chargeItem.append(i).ok());
            ASSERT_TRUE(fees.app().chargeItem.writeBackRow(i.chargeId).ok());
        }
    }
    void TearDown() override {
        delete form;
        form = nullptr;
    }

    template <class Form>
    Form* open(const QVariantList& args = {}) {
        auto* f = new Form(fees.app(), &owner, args);
        form = f;
        EXPECT_TRUE(f->init());
        f->show();
        return f;
    }

    // The form's print button, the preview's print button and the printing dialog's OK: the pages of the
    // PDF that the queue writes.
    std::vector<PdfPage> print(const QString& name) {
        form->printer->click();
        ReportPreview* preview = form->findChild<ReportPreview*>(u"receiptPreview"_s);
        EXPECT_NE(preview, nullptr);
        if (!preview) return {};
        QToolButton* button = nullptr;
        for (QToolButton* b : preview->findChildren<QToolButton*>())
            if (b->text() == u"打印"_s) button = b;
        EXPECT_NE(button, nullptr);
        if (!button) return {};
        bool dialogSeen = false;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            driver.stop();
            dialogSeen = true;
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        });
        bool printed = false;
        QObject::connect(preview, &ReportPreview::printed, [&printed] { printed = true; });
        driver.start();
        button->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return printed; }, 20000));
        EXPECT_TRUE(dialogSeen);
        delete preview;
        const std::optional<QString> pdf = cups_->waitForPdf();
        EXPECT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups_->logs().toStdString();
        if (!pdf) return {};
        keep(*pdf, name);
        return tamsel::testing::pdfWords(*pdf);
    }

    // Where someone wants to look at the sheets: the PDF and a picture of each page.
    static void keep(const QString& pdf, const QString& name) {
        const QString folder = qEnvironmentVariable("TAMSEL_SHOTS");
        if (folder.isEmpty()) return;
        const QString copy = QDir(folder).filePath(name + u".pdf"_s);
        QFile::remove(copy);
        QFile::copy(pdf, copy);
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, copy, QDir(folder).filePath(name)});
    }

    // Every word lies on its sheet and prints in 7 pt or more.
    static void expectOnTheSheet(const std::vector<PdfPage>& pages) {
        for (size_t p = 0; p < pages.size(); ++p)
            for (const auto& w : pages[p].words) {
                const QRectF sheet(QPointF(0, 0), pages[p].sheet);
                EXPECT_TRUE(sheet.contains(w.box)) << "page " << p + 1 << " " << w.text.toStdString()
                                                   << " at x " << w.box.right() << " of " << sheet.width();
                EXPECT_GE(pointsOf(w), 7.0 - 0.05)
                    << "page " << p + 1 << " " << w.text.toStdString() << " in " << pointsOf(w) << " pt";
            }
    }
    static QString allText(const std::vector<PdfPage>& pages) {
        QString all;
        for (const PdfPage& p : pages) all += p.text();
        return all;
    }
    // The type size of the words that hold a text, as pdftotext measures it.
    static std::vector<double> sizesOf(const std::vector<PdfPage>& pages, const QString& part) {
        std::vector<double> sizes;
        for (const PdfPage& p : pages)
            for (const auto& w : p.words)
                if (!w.text.isEmpty() && part.contains(squeezed(w.text))) sizes.push_back(pointsOf(w));
        return sizes;
    }

    test::FeeBook fees;
    QWidget owner;
    ReceiptForm* form = nullptr;
    int child = 0;
};

TEST_F(ReceiptPaper, EveryMemoPrintsWholeInTheReceiptsTypeInsideTheSheet) {
    auto* f = open<Charge2Form>();
    f->chooseChild(child);
    const auto addLine = [&](int item, const QString& memo) {
        fees.book.screens.picked = {item};
        f->pickChargeItem();
        f->listMemo->setText(memo);
        f->addLine();
    };
    addLine(1, kLongMemo);
    addLine(2, kMemo20);
    addLine(4, u"按学期收取"_s);
    f->transMemo->setText(kReceiptMemo);
    ASSERT_EQ(f->lines().size(), 3u);
    const std::vector<PdfPage> pages = print(u"receipt-memos"_s);
    ASSERT_EQ(pages.size(), 1u);
    expectOnTheSheet(pages);
    const QString text = allText(pages);
    for (const QString& wanted :
         {kLongMemo, kMemo20, squeezed(kReceiptMemo), u"兴趣班美术舞蹈钢琴书法围棋教材及材料费用"_s,
          u"第1页共1页"_s, u"欧阳梓涵"_s})
        EXPECT_TRUE(text.contains(squeezed(wanted))) << wanted.toStdString() << " not in\n"
                                                     << text.toStdString();
    // The memos print in the type of the item names beside them.
    const std::vector<double> items = sizesOf(pages, u"保教费"_s);
    ASSERT_FALSE(items.empty());
    for (const QString& memo : {kLongMemo, kMemo20})
        for (double size : sizesOf(pages, memo)) EXPECT_NEAR(size, items.front(), 0.3) << memo.toStdString();
}

TEST_F(ReceiptPaper, TheReceiptEditorPrintsTwoSheetsWithTheTotalsOnTheLast) {
    ReceiptDraft d = fees.draft(child, {{1, 1}, {2, 21}, {3, 1}, {4, 1}, {5, 20}, {6, 1}, {7, 1}, {8, 1}});
    d.lines.front().memo = kFullMemo;
    d.lines.back().memo = kMemo20;
    d.memo = kReceiptMemo;
    ASSERT_TRUE(saveReceipt(fees.app(), d).saved);
    const qint64 stored = fees.number(u"SELECT TransId FROM Trans"_s);
    auto* f = open<ChargeForm>({stored});
    ASSERT_TRUE(f->editMode());

    const std::vector<PdfPage> pages = print(u"receipt-editor"_s);
    ASSERT_EQ(pages.size(), 2u);
    expectOnTheSheet(pages);
    const QString first = pages[0].text(), last = pages[1].text();
    EXPECT_TRUE(first.contains(u"第1页共2页"_s)) << first.toStdString();
    EXPECT_TRUE(last.contains(u"第2页共2页"_s)) << last.toStdString();
    // The totals on the last sheet only, under a line of the receipt rather than an empty heading.
    for (const QString& total : {u"应收:"_s, u"实收:"_s, u"金额大写"_s}) {
        EXPECT_FALSE(first.contains(total)) << total.toStdString();
        EXPECT_TRUE(last.contains(total)) << total.toStdString();
    }
    EXPECT_TRUE(last.contains(kMemo20)) << last.toStdString();
    EXPECT_TRUE(last.contains(u"体检费"_s)) << last.toStdString();
    const QString all = first + last;
    for (const QString& wanted :
         {kFullMemo, squeezed(kReceiptMemo), u"兴趣班美术舞蹈钢琴书法围棋教材及材料费用"_s})
        EXPECT_TRUE(all.contains(squeezed(wanted))) << wanted.toStdString() << " not in\n"
                                                    << all.toStdString();
}

}  // namespace
