/*
 * Checks how the print dialog turns its controls into a laid-out report, print options and error
 * messages, with no real printer needed. The fixture gives the application a pretend printer list,
 * and its dialog() helper opens the dialog on a 60-row grid and switches the printer to an A4 PDF
 * file. Tests then set controls and look at what buildReport() or printOptions() returns, or at
 * the messages recorded in the book. An expected message is registered before the call that shows
 * it. Previews are modal, so they are closed by a timer queued before the click.
 */
#include "framework/print/print_dialog.h"
#include "framework/buttons.h"
#include "framework/text_boxes.h"
#include "list_grid.h"
#include "platform/report/report_preview.h"
#include "platform/report/spooler.h"
#include "platform/report/units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class PretendPrinters final : public PrinterCatalog {
  public:
    explicit PretendPrinters(QStringList names) : names_(std::move(names)) {}
    QStringList printerNames() const override { return names_; }
    // Whatever name is asked for, the answer is a list that is present but empty, not a nullopt.
    std::optional<QList<PaperForm>> pageSizes(const QString&) const override { return QList<PaperForm>{}; }

  private:
    QStringList names_;
};

// Where the pictures of the dialog and of a preview page go when someone wants to look at them.
QString shotsFolder() {
    // An unset variable gives an empty string, which the tests take as "save no pictures".
    return qEnvironmentVariable("TAMSEL_SHOTS");
}

// The application holds only a pointer to the printer list, so a list put there must live as long
// as the dialogs that use it. The book is declared first because the grid is built from its
// application.
class PrintDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { book.app().printers = &printers; }
    // A dialog on a printer that is always there: Qt's own PDF writer.
    std::unique_ptr<Print> dialog(XpGrid& grid, const QString& title = u"幼儿缴费明细"_s) {
        auto d = std::make_unique<Print>(book.app(), grid, title);
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_TRUE(d->init());
        // Done after init() and before any buildReport(): the name in the pretend list need not be
        // a queue on this machine, and building a report on a printer that cannot be opened fails.
        // The fixed A4 size is what the page counts and widths in the tests rest on.
        d->printer().setOutputFormat(QPrinter::PdfFormat);
        d->printer().setOutputFileName(QDir(book.folder()).filePath(u"list.pdf"_s));
        d->printer().setPageSize(QPageSize(QPageSize::A4));
        return d;
    }
    test::Book book;
    PretendPrinters printers{{u"办公室打印机"_s}};
    test::FeeGrid fees{book.app(), test::feeLines(60)};
};

TEST_F(PrintDialogTest, OpensWithTheTitleTheDefaultMarginsAndTheGridsTotalsSwitch) {
    // Both states of the grid's totals are tried, so a checkbox that is simply always on or always
    // off would fail.
    for (bool totals : {true, false}) {
        test::FeeGrid g(book.app(), test::feeLines(2), totals);
        Print d(book.app(), *g, u"幼儿名册"_s);
        ASSERT_TRUE(d.init());
        EXPECT_EQ(d.titleCaption->text(), u"幼儿名册"_s);
        for (XpSpinner* margin : {d.bodyLeft, d.bodyRight, d.bodytop, d.bodybot}) {
            EXPECT_EQ(margin->value(), 20);
            EXPECT_EQ(margin->minimum(), 0);
        }
        EXPECT_TRUE(d.printTime->isChecked());
        EXPECT_TRUE(d.printPage->isChecked());
        EXPECT_EQ(d.printSum->isChecked(), totals);
        EXPECT_EQ(d.copies->value(), 1);
        EXPECT_EQ(d.copies->minimum(), 1);
        EXPECT_EQ(d.pageChoice->value(), 1);
        EXPECT_FALSE(d.fromPage->isEnabled());
    }
    Print untitled(book.app(), *fees, QString());
    // An empty title comes out as a single space, not as empty text.
    EXPECT_EQ(untitled.titleCaption->text(), u" "_s);
}

TEST_F(PrintDialogTest, WithoutAPrinterItSaysSoAndDoesNotOpen) {
    PretendPrinters none{{}};
    book.app().printers = &none;
    book.messages.expect(u"没有找到打印机，请先安装打印机再试！"_s);
    openPrint(book.app(), *fees, u"幼儿名册"_s);  // returns at once: nothing to wait for
    ASSERT_EQ(book.messages.shown.size(), 1u);
    EXPECT_EQ(book.messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(book.messages.shown[0].title, u"错误"_s);
}

TEST_F(PrintDialogTest, APrinterThatCannotBeOpenedIsASystemErrorAndNothingIsBuilt) {
    PretendPrinters gone{{u"tamsel_no_such_queue"_s}};
    book.app().printers = &gone;
    Print d(book.app(), *fees, u"幼儿名册"_s);
    // init() succeeds even with a queue that does not exist; the failure only shows when the
    // report is built.
    ASSERT_TRUE(d.init());
    book.messages.expect(u"系统错误"_s);
    EXPECT_FALSE(d.buildReport().has_value());
    EXPECT_EQ(book.messages.shown.at(0).title, u"系统错误"_s);
    EXPECT_EQ(book.messages.shown.at(0).icon, MessageIcon::Critical);
}

TEST_F(PrintDialogTest, TheChoicesOfTheDialogReachTheList) {
    auto d = dialog(*fees);
    // The blanks around the title are there to be trimmed: the document's name and the printed
    // title must both come without them.
    d->titleCaption->setText(u"  三月缴费  "_s);
    d->bodyLeft->setValue(10);
    d->bodybot->setValue(30);
    d->printTime->setChecked(false);
    d->printSum->setChecked(false);
    const std::optional<ReportDocument> doc = d->buildReport();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->name(), u"三月缴费"_s);
    QStringList texts;
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* t = std::get_if<PlacedText>(&item)) texts << t->text;
    EXPECT_TRUE(texts.contains(u"三月缴费"_s));
    // The texts are joined because the wanted words may be just a part of a longer text, while
    // contains() on the list itself matches whole entries only.
    EXPECT_FALSE(texts.join(u' ').contains(u"打印时间"_s));
    EXPECT_TRUE(texts.join(u' ').contains(u"第1页"_s));
    // Looks at the last page, where the list ends and its sums would stand.
    for (const auto& p : doc->placements(doc->pageCount() - 1)) EXPECT_NE(p.band, BandKind::Summary);
    // The footer is the bottom margin high, so the page footer stands 30 mm above the edge.
    EXPECT_EQ(doc->placements(0).back().top, doc->page().height - mmToUnits(30));
    // The left margin is where the frame starts.
    bool frameAt10mm = false;
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* n = std::get_if<PlacedLine>(&item))
            frameAt10mm = frameAt10mm || qRound(n->line.x1()) == mmToUnits(10);
    EXPECT_TRUE(frameAt10mm);

    d->pageChoice->setValue(2);
    // The signal is sent by hand, so the page boxes are enabled whether or not setValue()
    // announces the change.
    emit d->pageChoice->changed(2);
    EXPECT_TRUE(d->fromPage->isEnabled());
    d->fromPage->setValue(2);
    d->toPage->setValue(3);
    d->copies->setValue(2);
    // The range is handed on as entered; printList() is where it is held against the report's page
    // count.
    const PrintOptions options = d->printOptions();
    EXPECT_EQ(options.copies, 2);
    EXPECT_EQ(options.fromPage, 2);
    EXPECT_EQ(options.toPage, 3);
}

TEST_F(PrintDialogTest, LandscapeWidensTheFrameToThePapersLongSide) {
    auto d = dialog(*fees);
    const std::optional<ReportDocument> upright = d->buildReport();
    ASSERT_TRUE(upright.has_value());
    // Only the printer changes between the two builds, so buildReport() has to read the paper from
    // it anew each time.
    d->printer().setPageOrientation(QPageLayout::Landscape);
    const std::optional<ReportDocument> wide = d->buildReport();
    ASSERT_TRUE(wide.has_value());
    // 10000 units make an inch: 210 mm / 25.4 * 10000 = 82677, and 297 mm gives 116929.
    EXPECT_EQ(upright->page().width, 82677);
    EXPECT_EQ(wide->page().width, 116929);
    // The frame's right edge: the width less the right margin.
    const auto rightEdge = [](const ReportDocument& doc) {
        double x = 0;
        for (const PlacedItem& item : doc.pageItems(0))
            if (const auto* n = std::get_if<PlacedLine>(&item)) x = std::max(x, n->line.x1());
        return qRound(x);
    };
    // 7874 units are the default 20 mm margin.
    EXPECT_EQ(rightEdge(*upright), 82677 - 7874);
    EXPECT_EQ(rightEdge(*wide), 116929 - 7874);
    EXPECT_GT(wide->pageCount(), upright->pageCount());  // fewer rows fit a landscape sheet
}

TEST_F(PrintDialogTest, BadChoicesAreToldAndNothingIsPrinted) {
    auto d = dialog(*fees);
    d->pageChoice->setValue(2);
    // Page 3 is also past the end of this two-page list, but the reversed range is what gets
    // reported.
    d->fromPage->setValue(3);
    d->toPage->setValue(2);
    book.messages.expect(u"起始页不能大于结束页"_s);
    d->printList();
    EXPECT_NE(d->result(), QDialog::Accepted);

    d->fromPage->setValue(5);
    d->toPage->setValue(6);
    book.messages.expect(u"打印页码超出范围：本报表共 2 页。"_s);
    d->printList();
    EXPECT_NE(d->result(), QDialog::Accepted);

    // Back to all pages, so the range 5 to 6 no longer matters. Margins of 110 + 110 = 220 mm
    // exceed the 210 mm width of A4.
    d->pageChoice->setValue(1);
    d->bodyLeft->setValue(110);
    d->bodyRight->setValue(110);
    book.messages.expect(u"页边距太大"_s);
    d->printList();

    // The side margins are restored so that only the height can fail: 200 + 200 = 400 mm against
    // 297 mm.
    d->bodyLeft->setValue(20);
    d->bodyRight->setValue(20);
    d->bodytop->setValue(200);
    d->bodybot->setValue(200);
    book.messages.expect(u"纸张高度放不下"_s);
    EXPECT_FALSE(d->buildReport().has_value());
    EXPECT_TRUE(book.messages.allShown());
}

TEST_F(PrintDialogTest, PreviewShowsTheGridsRowsAndTheDialogStaysOpenForAnother) {
    auto d = dialog(*fees);
    d->show();
    std::vector<int> pages;
    std::vector<QString> names;
    const auto closePreview = [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        // With no preview open nothing is recorded, and the count of pages checked below then
        // falls short of two.
        if (!preview) return;
        pages.push_back(preview->document().pageCount());
        names.push_back(preview->document().name());
        if (!shotsFolder().isEmpty())
            renderReportPage(preview->document(), 0, 96)
                .save(QDir(shotsFolder()).filePath(u"print-preview-page1.png"_s));
        preview->reject();
    };
    // Queued before the click, because click() does not return until the preview is closed; the
    // timer fires inside the preview's own event loop.
    QTimer::singleShot(0, d.get(), closePreview);
    d->previewButton->click();
    EXPECT_TRUE(d->isVisible());
    d->titleCaption->setText(u"另一个标题"_s);
    QTimer::singleShot(0, d.get(), closePreview);
    d->previewButton->click();
    ASSERT_EQ(pages.size(), 2u);
    // 60 rows of 2500 under a 15000 header above a 7874 footer on A4: 37 rows a page.
    EXPECT_EQ(pages[0], 2);
    EXPECT_EQ(names[0], u"幼儿缴费明细"_s);
    EXPECT_EQ(names[1], u"另一个标题"_s);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PrintDialogTest, EveryCaptionFitsItsControl) {
    auto d = dialog(*fees);
    d->show();
    // Lets pending layout and show events run, so that the widths measured below are final.
    QApplication::processEvents();
    if (!shotsFolder().isEmpty()) d->grab().save(QDir(shotsFolder()).filePath(u"print-dialog.png"_s));
    for (QLabel* label : d->findChildren<QLabel*>()) {
        // Hidden labels are skipped, as their width need not have been laid out.
        if (label->text().isEmpty() || !label->isVisible()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (QAbstractButton* button : d->findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    for (QGroupBox* group : d->findChildren<QGroupBox*>())
        EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()) + 16)
            << group->title().toStdString();
    for (QAbstractSpinBox* box : d->findChildren<QAbstractSpinBox*>())
        EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(d->titleCaption->accessibleName(), u"标题"_s);
    // The whole dialog has to fit a 1366 by 768 screen.
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768);
}

}  // namespace
