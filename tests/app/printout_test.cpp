// The lists of a made-up kindergarten as they print: the roster and the fee ledger through their print
// buttons and the accounts list through its quick print, upright and landscape, every text whole.
#include "accounts/controls/grid_print.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_form.h"
#include "app/screen_table.h"
#include "book/book_generator.h"
#include "framework/buttons.h"
#include "framework/print/print_dialog.h"
#include "framework/screen_registry.h"
#include "platform/report/list_report.h"
#include "platform/report/spooler.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class PretendPrinters final : public PrinterCatalog {
  public:
    QStringList printerNames() const override { return {u"办公室打印机"_s}; }
    std::optional<QList<PaperForm>> pageSizes(const QString&) const override { return QList<PaperForm>{}; }
};

// Where the printouts go as PDF files when someone wants to look at them.
QString shotsFolder() {
    return qEnvironmentVariable("TAMSEL_SHOTS");
}

struct Printout {
    QString name;
    ReportDocument doc;
};

class DemoPrintouts : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile::remove(book.databasePath());
        auto made = generateBook(book.databasePath(), {BookSize::Demo, 1, QDate(2026, 12, 29)});
        ASSERT_TRUE(made.ok()) << made.error().text.toStdString();
        book.open();
        book.app().userId = 0;  // the built-in administrator
        registerScreens(registry);
        book.app().screens = &registry;
        book.app().printers = &printers;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &owner && w->isVisible()) w->close();
        book.app().screens = &book.screens;
    }

    // Waits for the print dialog that `open` brings up and lays its list out on A4, upright and landscape.
    std::vector<Printout> printouts(const QString& name, const std::function<void()>& open) {
        std::vector<Printout> out;
        QTimer driver;
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Print*>(QApplication::activeModalWidget());
            if (!dialog) return;
            driver.stop();
            for (auto [orientation, suffix] :
                 {std::pair{QPageLayout::Portrait, u"upright"_s}, {QPageLayout::Landscape, u"landscape"_s}}) {
                const QString file = u"%1-%2"_s.arg(name, suffix);
                QPrinter& printer = dialog->printer();
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(
                    QDir(shotsFolder().isEmpty() ? book.folder() : shotsFolder()).filePath(file + u".pdf"_s));
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setPageOrientation(orientation);
                std::optional<ReportDocument> doc = dialog->buildReport();
                if (!doc) continue;
                if (!shotsFolder().isEmpty()) {
                    EXPECT_TRUE(printReport(*doc, printer).ok()) << file.toStdString();
                }
                out.push_back({file, std::move(*doc)});
            }
            dialog->close();
        });
        driver.start();
        open();
        driver.stop();
        return out;
    }

    // Presses the print button of a list screen opened by its name.
    std::function<void()> printButtonOf(const QString& screen) {
        return [this, screen] {
            ASSERT_TRUE(registry.open(screen)) << screen.toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == screen && w->isVisible())
                    for (Printer* button : w->findChildren<Printer*>())
                        if (button->isVisible()) return button->click();
            FAIL() << "no print button on " << screen.toStdString();
        };
    }

    static void expectWhole(const std::vector<Printout>& printouts) {
        ASSERT_EQ(printouts.size(), 2u);
        for (const Printout& p : printouts) {
            EXPECT_GT(p.doc.pageCount(), 0) << p.name.toStdString();
            const QStringList faults = tamsel::testing::cutTexts(p.doc);
            EXPECT_TRUE(faults.isEmpty()) << p.name.toStdString() << ":\n"
                                          << faults.mid(0, 20).join(u'\n').toStdString();
        }
        // Landscape was chosen, and the sheet laid out is the one chosen.
        EXPECT_LT(printouts[0].doc.page().width, printouts[0].doc.page().height);
        EXPECT_GT(printouts[1].doc.page().width, printouts[1].doc.page().height);
    }

    test::Book book;
    PretendPrinters printers;
    QWidget owner;
    ScreenRegistry registry{book.app(), &owner};
};

TEST_F(DemoPrintouts, TheRosterPrintsEveryValueWhole) {
    const std::vector<Printout> roster = printouts(u"roster"_s, printButtonOf(u"child"_s));
    expectWhole(roster);
    ASSERT_EQ(roster.size(), 2u);
    // Every child's number prints whole, upright and landscape: none cut to the digits that fit.
    for (const Printout& p : roster) {
        // The lines of a cell follow one another.
        QString texts;
        for (int page = 0; page < p.doc.pageCount(); ++page)
            for (const PlacedItem& item : p.doc.pageItems(page))
                if (const auto* t = std::get_if<PlacedText>(&item)) texts += t->text;
        auto numbers = book.app().conn.query(u"SELECT ChildSid FROM Child WHERE ChildStatus = '在校'"_s);
        ASSERT_TRUE(numbers.ok());
        ASSERT_FALSE(numbers->empty());
        for (const auto& row : numbers->rows)
            EXPECT_TRUE(texts.contains(displayText(row[0]).trimmed()))
                << p.name.toStdString() << " " << displayText(row[0]).toStdString();
    }
}

TEST_F(DemoPrintouts, TheLedgerPrintsEveryValueWhole) {
    expectWhole(printouts(u"ledger"_s, printButtonOf(u"chargelist"_s)));
}

TEST_F(DemoPrintouts, TheAccountsQuickPrintPrintsEveryValueWhole) {
    expectWhole(printouts(u"accounts"_s, [this] {
        ASSERT_TRUE(registry.open(u"account"_s));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<AccountForm*>(w); form && form->isVisible())
                return controls::openGridPrint(book.app(), *form->grid, form->grid->caption);
        FAIL() << "the accounts list did not open";
    }));
}

}  // namespace
