/*
 * Checks how PrnControl finds and adds paper forms, with a pretend printer catalog and a forms
 * file in a temporary directory, and how NoticeBoard steps through its notices. Controls made
 * within one test share the file, so a form added through one can be found by the next, and their
 * notices gather in one list. The catalog answers only with printer names and the printers' own
 * sizes; it never learns of an added form.
 */
#include "platform/report/spooler.h"
#include "platform/report/notice_board.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tamsel {
namespace {

class PretendPrinters final : public PrinterCatalog {
  public:
    QStringList names;
    QStringList unreachable;
    QList<PaperForm> own{{u"A4"_s, 210, 297, {}, false}, {u"Letter"_s, 215.9, 279.4, {}, false}};

    QStringList printerNames() const override { return names; }
    std::optional<QList<PaperForm>> pageSizes(const QString& printer) const override {
        // A printer that is listed but cannot be reached gives nullopt, which is distinct from a
        // printer with an empty list of sizes.
        if (!names.contains(printer) || unreachable.contains(printer)) return std::nullopt;
        return own;
    }
};

const QString kReceipt = u"Tamsel收费单"_s;

struct SpoolerTest : ::testing::Test {
    // Must stay ahead of file, whose initializer uses it. The directory and its contents go when
    // the test ends.
    QTemporaryDir dir;
    QString file = dir.filePath(u"PaperForms.json"_s);
    QStringList notices;

    PrnControl control(QStringList printers, const QList<PaperForm>& own = {}, QStringList unreachable = {}) {
        auto catalog = std::make_unique<PretendPrinters>();
        catalog->names = std::move(printers);
        catalog->unreachable = std::move(unreachable);
        // An empty list keeps the catalog's A4 and Letter, so a test cannot ask for a printer
        // without sizes this way.
        if (!own.isEmpty()) catalog->own = own;
        return PrnControl(
            file, [this](const QString& t) { notices << t; }, std::move(catalog));
    }
};

TEST_F(SpoolerTest, AddsTheReceiptFormToTheFirstPrinterOnceAndFindsItAfterwards) {
    {
        PrnControl c = control({u"办公室"_s, u"默认打印机"_s});
        EXPECT_EQ(c.lcPrinter(), u"办公室"_s);
        ASSERT_FALSE(c.chkPaper(kReceipt));
        // As long as no form has been found the width reads 0.
        EXPECT_EQ(c.paperSizeWidth(), 0);
        ASSERT_TRUE(c.addPaper(kReceipt, 240, 93));
        ASSERT_TRUE(c.chkPaper(kReceipt));
        EXPECT_EQ(c.paperSizeWidth(), 240);
        EXPECT_EQ(c.paperSizeHeight(), 93);
        // A4, Letter and the form just added.
        EXPECT_EQ(c.paperList().size(), 3);
        // The same name again is refused, as a spooler would, without a word.
        EXPECT_FALSE(c.addPaper(kReceipt, 240, 93));
    }
    // The first control is gone by now, so the form can only come from the file.
    PrnControl next = control({u"办公室"_s, u"默认打印机"_s});
    ASSERT_TRUE(next.chkPaper(kReceipt));
    const PaperForm form = *next.foundPaper();
    EXPECT_TRUE(form.userForm);
    EXPECT_EQ(form.margins, QMarginsF());
    const QSizeF mm = form.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 240, 0.01);
    EXPECT_NEAR(mm.height(), 93, 0.01);
    // The other printer keeps its own forms only.
    EXPECT_FALSE(control({u"默认打印机"_s}).chkPaper(kReceipt));
    EXPECT_TRUE(notices.isEmpty());

    addPaperSize(file, kReceipt, 240, 93, [this](const QString& t) { notices << t; });
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Adding the form again through addPaperSize left a single entry in the file.
    EXPECT_EQ(saved.readAll().count("Tamsel收费单"), 1);
}

TEST_F(SpoolerTest, AFormWhoseNameBeginsWithTheWantedOneCounts) {
    // The wanted name has to be the start of the printer's name, letter for letter; what follows
    // it, here (宽), does not matter.
    PrnControl c = control({u"办公室"_s}, {{u"Tamsel收费单(宽)"_s, 241, 93, {}, false}});
    EXPECT_TRUE(c.chkPaper(kReceipt));
    EXPECT_FALSE(c.chkPaper(u"tamsel收费单"_s));  // case counts
}

TEST_F(SpoolerTest, NoPrinterGivesTheThreeNoticesAndAddsNothing) {
    // addPaperSize is handed no pretend catalog, so this half of the test counts on a machine
    // without a printer.
    addPaperSize(file, kReceipt, 240, 93, [this](const QString& t) { notices << t; });
    EXPECT_EQ(notices, QStringList(3, u"无法取得打印机纸张信息"_s));
    EXPECT_FALSE(QFile::exists(file));

    notices.clear();
    // Here the printer has a name but gives no sizes, which brings the same three notices as no
    // printer at all.
    PrnControl unreachable = control({u"坏打印机"_s}, {}, {u"坏打印机"_s});
    EXPECT_FALSE(unreachable.addPaper(kReceipt, 240, 93));
    EXPECT_EQ(notices.size(), 3);
}

TEST_F(SpoolerTest, UnusableSizesAndADamagedFileAddNothing) {
    PrnControl c = control({u"办公室"_s});
    // NaN is a case of its own: nan <= 0 is false, so a plain check for sizes not above zero would
    // let it through.
    for (const auto& [name, w, h] : std::vector<std::tuple<QString, double, double>>{
             {u"  "_s, 240, 93}, {kReceipt, 0, 93}, {kReceipt, 240, -1}, {kReceipt, std::nan(""), 93}})
        EXPECT_FALSE(c.addPaper(name, w, h));
    // Side margins of 130 + 120 = 250 mm leave nothing of a sheet 240 mm wide.
    EXPECT_FALSE(c.addPaper(kReceipt, 240, 93, QMarginsF(130, 0, 120, 0)));
    // One notice for each refusal: four from the loop and one for the margins.
    EXPECT_EQ(notices, QStringList(5, u"纸张宽高设置有问题, 无法设置纸张"_s));

    // A forms file that is not ours is kept as it is rather than overwritten.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(R"({"format": "tamsel-paper-forms", "printers": [)");
    // Closing flushes the text, so the next control meets the cut-off JSON on disk.
    damaged.close();
    PrnControl again = control({u"办公室"_s});
    // The printer's own A4 and Letter are still listed when the file cannot be read.
    EXPECT_EQ(again.paperList().size(), 2);
    EXPECT_FALSE(again.addPaper(kReceipt, 240, 93));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "{\"format\": \"tamsel-paper-forms\", \"printers\": [");
}

TEST(NoticeBoard, ShowsNoticesOneAfterAnotherWithoutHoldingUp) {
    NoticeBoard board(nullptr, 500);
    // post returns at once: all three notices are waiting before any event is handled, and the
    // first one shows.
    for (int i = 0; i < 3; ++i) board.post(u"无法取得打印机纸张信息%1"_s.arg(i));
    EXPECT_EQ(board.showing(), u"无法取得打印机纸张信息0"_s);
    EXPECT_TRUE(board.windowFlags() & Qt::WindowTransparentForInput);
    // A click aimed at a button under the notice presses the button and moves the notice on, once.
    QWidget window;
    // Declared after window so that the children are destroyed first; a parent going first would
    // try to delete objects that live on the stack.
    QLineEdit box(&window);
    QPushButton button(u"宝宝管理"_s, &window);
    button.move(0, 40);
    window.show();
    int pressed = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++pressed; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    // The wait of 400 ms is shorter than the board's 500, so the click has to move the notice, not
    // the passing of time. Moving on twice would show notice 2 and fail here.
    QTRY_COMPARE_WITH_TIMEOUT(board.showing(), u"无法取得打印机纸张信息1"_s, 400);
    // So does a key: it is typed, and the last notice goes.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), u"a"_s);
    QTRY_COMPARE_WITH_TIMEOUT(board.showing(), u"无法取得打印机纸张信息2"_s, 400);
    // No click or key follows, so the last notice has to go by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!board.isVisible(), 2000);
}

}  // namespace
}  // namespace tamsel
