// The lists of the demo book as they reach paper: the list screens' print buttons, the print dialog's own
// buttons and its page setup, a CUPS queue that writes PDF files, and the PDF read back by poppler's tools:
// every figure and date one word where the book has it, nothing off the sheet, every cell of the caption
// row with its caption.
#include "accounts/controls/grid_print.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_form.h"
#include "app/screen_table.h"
#include "book/book_generator.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/print/print_dialog.h"
#include "framework/report_date.h"
#include "framework/screen_registry.h"
#include "framework/text_boxes.h"
#include "platform/report/cups_pdf_printer.h"
#include "platform/report/units.h"
#include "support/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPageSetupDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

double mmToPoints(double mm) {
    return mm / 25.4 * 72;
}

struct PdfWord {
    QString text;
    QRectF box;  // points, from the sheet's top left
};
struct PdfPage {
    QSizeF sheet;
    std::vector<PdfWord> words;
};

// The words of every page, with their boxes, as pdftotext finds them.
std::vector<PdfPage> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        uR"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    std::vector<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        QString text = m.captured(7);
        text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
        text.replace(u"&amp;"_s, u"&"_s);
        const QPointF a(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF b(m.captured(5).toDouble(), m.captured(6).toDouble());
        if (!pages.empty()) pages.back().words.push_back({tamsel::testing::squeezed(text), QRectF(a, b)});
    }
    return pages;
}

// The vertical rules that cross a level of a page (in points), found on a picture of it by pdftoppm.
std::vector<double> rulesAcross(const QString& pdf, int page, double y) {
    constexpr int kDpi = 144;
    QTemporaryDir dir;
    const QString base = dir.filePath(u"page"_s);
    QProcess::execute(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-gray"_s, u"-aa"_s, u"no"_s,
                                      u"-aaVector"_s, u"no"_s, u"-f"_s, QString::number(page + 1), u"-l"_s,
                                      QString::number(page + 1), u"-singlefile"_s, pdf, base});
    QFile f(base + u".pgm"_s);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    // P5, width, height, the largest value, each after blanks; then the bytes.
    QList<QByteArray> head;
    qsizetype at = 0;
    while (head.size() < 4 && at < all.size()) {
        while (at < all.size() && std::isspace(uchar(all[at]))) ++at;
        const qsizetype from = at;
        while (at < all.size() && !std::isspace(uchar(all[at]))) ++at;
        head << all.mid(from, at - from);
    }
    ++at;
    const int width = head.value(1).toInt(), height = head.value(2).toInt();
    const int row = qRound(y * kDpi / 72);
    if (head.value(0) != "P5" || row < 0 || row >= height) return {};
    std::vector<double> rules;
    int runStart = -1;
    for (int x = 0; x <= width; ++x) {
        const bool dark = x < width && uchar(all[at + qsizetype(row) * width + x]) < 128;
        if (dark && runStart < 0) runStart = x;
        if (!dark && runStart >= 0) {
            rules.push_back((runStart + x - 1) / 2.0 * 72 / kDpi);
            runStart = -1;
        }
    }
    return rules;
}

// What a printout shows of a grid's column, row by row, as the grid's own view of the book has it.
QStringList columnTexts(const XpGrid& grid, int column) {
    QStringList out;
    for (int r = 0; r < grid.shownCount(); ++r) {
        const QString text = cellText(grid.gridColumn(column).kind, grid.valueAt(r, column)).trimmed();
        if (!text.isEmpty()) out << text;
    }
    return out;
}

int columnNamed(const XpGrid& grid, const QString& caption) {
    for (int c = 0; c < grid.columnCountDeclared(); ++c)
        if (grid.gridColumn(c).caption == caption) return c;
    return -1;
}

// The queue puts a landscape job on the sheet as it feeds, upright, with the lines turned across it.
bool turned(const PdfPage& page) {
    int across = 0, down = 0;
    for (const PdfWord& w : page.words)
        if (w.text.size() >= 3) ++(w.box.height() > w.box.width() ? down : across);
    return down > across;
}

// The texts of those columns whose caption the printout's first page shows.
QStringList printedColumns(const XpGrid& grid, const std::vector<PdfPage>& pages,
                           const QStringList& captions) {
    QStringList out;
    for (const QString& caption : captions) {
        const bool printed =
            std::any_of(pages.at(0).words.begin(), pages.at(0).words.end(),
                        [&](const PdfWord& w) { return w.text == tamsel::testing::squeezed(caption); });
        if (printed) out << columnTexts(grid, columnNamed(grid, caption));
    }
    return out;
}

struct Sheet {
    QString paper;  // as the page setup offers it; empty, as it opens
    bool landscape = false;
    std::optional<double> margins;  // set there, in millimetres, on all four sides
    QMarginsF* shown = nullptr;     // the margins it opened with
};

// Margins in millimetres, as the print dialog takes them.
struct Sides {
    int left, right, top, bottom;
};

// What a print is given in the dialog before its print button is pressed.
struct Choices {
    std::optional<Sheet> setup;  // chosen with "设置"
    std::optional<double> margins;
    QString title;
    std::optional<Sides> sides;
    Sides* printedWith = nullptr;  // the dialog's margins as it printed
};

class Printouts : public tamsel::testing::CupsPdfTest {
  protected:
    void SetUp() override {
        CupsPdfTest::SetUp();
        if (IsSkipped()) return;
        QFile::remove(book.databasePath());
        auto made = generateBook(book.databasePath(), {BookSize::Demo, 1, QDate(2026, 12, 29)});
        ASSERT_TRUE(made.ok()) << made.error().text.toStdString();
        book.open();
        book.app().userId = 0;  // the built-in administrator
        registerScreens(registry);
        book.app().screens = &registry;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &owner && w->isVisible()) w->close();
        book.app().screens = &book.screens;
    }

    // Runs `step` on the next modal window of type T once it is up.
    template <class T>
    static void onNextModal(std::function<void(T&)> step) {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, step] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : popup->actions())
                    if (a->text() == u"打印(&P)"_s) popup->setActiveAction(a);
                QTest::keyClick(popup, Qt::Key_Return);
                return;
            }
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            step(*window);
        });
        poll->start();
    }

    // Chooses a paper and an orientation in the page setup and confirms it.
    static void choose(QPageSetupDialog& setup, const Sheet& sheet) {
        auto* sizes = setup.findChild<QComboBox*>(u"pageSizeCombo"_s);
        ASSERT_NE(sizes, nullptr) << "no paper list in the page setup";
        if (!sheet.paper.isEmpty()) {
            const int index = sizes->findText(sheet.paper, Qt::MatchStartsWith);
            ASSERT_GE(index, 0) << sheet.paper.toStdString();
            sizes->setCurrentIndex(index);
        }
        auto* turn = setup.findChild<QRadioButton*>(sheet.landscape ? u"landscape"_s : u"portrait"_s);
        ASSERT_NE(turn, nullptr);
        turn->click();
        if (sheet.margins || sheet.shown) {
            auto* units = setup.findChild<QComboBox*>(u"unitCombo"_s);
            ASSERT_NE(units, nullptr);
            units->setCurrentIndex(units->findText(u"毫米"_s) >= 0 ? units->findText(u"毫米"_s) : 0);
            std::vector<QDoubleSpinBox*> boxes;
            for (const QString& name :
                 {u"leftMargin"_s, u"topMargin"_s, u"rightMargin"_s, u"bottomMargin"_s}) {
                boxes.push_back(setup.findChild<QDoubleSpinBox*>(name));
                ASSERT_NE(boxes.back(), nullptr) << name.toStdString();
            }
            if (sheet.shown)
                *sheet.shown =
                    QMarginsF(boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value());
            if (sheet.margins)
                for (QDoubleSpinBox* box : boxes) {
                    box->setValue(*sheet.margins);
                    emit box->editingFinished();
                }
        }
        setup.accept();
    }

    // Works the print dialog that `open` brings up: the choices, then its print button; the PDF printed.
    QString print(const Choices& choices, const std::function<void()>& open, QString* titleShown = nullptr) {
        bool printed = false;
        onNextModal<Print>([&](Print& dialog) {
            if (titleShown) *titleShown = dialog.titleCaption->text();
            if (!choices.title.isEmpty()) dialog.titleCaption->setText(choices.title);
            if (choices.margins)
                for (XpSpinner* margin : {dialog.bodyLeft, dialog.bodyRight, dialog.bodytop, dialog.bodybot})
                    margin->setValue(int(*choices.margins));
            if (choices.sides) {
                dialog.bodyLeft->setValue(choices.sides->left);
                dialog.bodyRight->setValue(choices.sides->right);
                dialog.bodytop->setValue(choices.sides->top);
                dialog.bodybot->setValue(choices.sides->bottom);
            }
            if (choices.setup) {
                onNextModal<QPageSetupDialog>(
                    [&](QPageSetupDialog& setup) { choose(setup, *choices.setup); });
                dialog.setupButton->click();
            }
            if (choices.printedWith)
                *choices.printedWith = {dialog.bodyLeft->value(), dialog.bodyRight->value(),
                                        dialog.bodytop->value(), dialog.bodybot->value()};
            dialog.printButton->click();
            printed = dialog.result() == QDialog::Accepted;
        });
        open();
        EXPECT_TRUE(printed) << "the dialog did not print";
        if (!printed) return {};
        const std::optional<QString> pdf = cups_->waitForPdf();
        EXPECT_TRUE(pdf.has_value()) << cups_->logs().toStdString();
        if (pdf && !qEnvironmentVariableIsEmpty("TAMSEL_SHOTS"))
            QFile::copy(*pdf,
                        QDir(qEnvironmentVariable("TAMSEL_SHOTS")).filePath(QFileInfo(*pdf).fileName()));
        return pdf.value_or(QString());
    }

    QWidget* screen(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    // Opens a list screen by its name, a report on the range chosen as the office chooses it; its grid.
    XpGrid* openList(const QString& name, const QString& range = {}) {
        EXPECT_TRUE(registry.open(name)) << name.toStdString();
        QWidget* form = screen(name);
        if (!form) return nullptr;
        if (auto* dates = form->findChild<ReportDate*>(); dates && !range.isEmpty())
            dates->chooseRange(range);
        // The list's grid: the one with the most columns.
        XpGrid* list = nullptr;
        for (XpGrid* g : form->findChildren<XpGrid*>())
            if (!list || g->columnCountDeclared() > list->columnCountDeclared()) list = g;
        return list;
    }
    // Presses the print button of an open list screen.
    std::function<void()> printButtonOf(const QString& name) {
        return [this, name] {
            QWidget* form = screen(name);
            ASSERT_NE(form, nullptr) << name.toStdString();
            for (Printer* button : form->findChildren<Printer*>())
                if (button->isVisible()) return button->click();
            FAIL() << "no print button on " << name.toStdString();
        };
    }

    // Every text wanted is a word of the printout, as often as the book has it: no figure or date broken
    // over two lines, none cut or off the sheet (poppler drops what lies outside it).
    static void expectWords(const std::vector<PdfPage>& pages, const QStringList& wanted, const char* what) {
        std::map<QString, int> found;
        for (const PdfPage& page : pages)
            for (const PdfWord& w : page.words) ++found[w.text];
        std::map<QString, int> needed;
        for (const QString& text : wanted) ++needed[text];
        int missing = 0;
        for (const auto& [text, count] : needed)
            if (found[text] < count && ++missing <= 10)
                ADD_FAILURE() << what << ": \"" << text.toStdString() << "\" " << count
                              << " times in the book, " << found[text] << " as a word on paper";
        EXPECT_EQ(missing, 0) << what;
        EXPECT_FALSE(needed.empty()) << what;
    }

    static void expectOnTheSheet(const std::vector<PdfPage>& pages, const char* what) {
        for (size_t p = 0; p < pages.size(); ++p)
            for (const PdfWord& w : pages[p].words)
                EXPECT_TRUE(QRectF(QPointF(), pages[p].sheet).contains(w.box))
                    << what << " page " << p + 1 << " \"" << w.text.toStdString() << "\" off the sheet";
    }

    // Between every two rules of the caption row stands a caption.
    static void expectEveryCellCaptioned(const QString& pdf, const std::vector<PdfPage>& pages,
                                         const QString& firstCaption, const char* what) {
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto first = std::find_if(pages[p].words.begin(), pages[p].words.end(),
                                            [&](const PdfWord& w) { return w.text == firstCaption; });
            ASSERT_NE(first, pages[p].words.end()) << what << " page " << p + 1;
            const double top = first->box.top();
            const std::vector<double> rules = rulesAcross(pdf, int(p), top - 2);
            ASSERT_GE(rules.size(), 2u) << what << " page " << p + 1;
            for (size_t i = 0; i + 1 < rules.size(); ++i) {
                const bool captioned =
                    std::any_of(pages[p].words.begin(), pages[p].words.end(), [&](const PdfWord& w) {
                        return std::abs(w.box.top() - top) < 3 && w.box.center().x() > rules[i] &&
                               w.box.center().x() < rules[i + 1];
                    });
                EXPECT_TRUE(captioned) << what << " page " << p + 1 << ": no caption between the rules at "
                                       << rules[i] << " and " << rules[i + 1] << " pt";
            }
        }
    }

    test::Book book;
    QWidget owner;
    ScreenRegistry registry{book.app(), &owner};
};

TEST_F(Printouts, TheRosterPrintsEveryNumberAndDateWholeOneRowALineAndTheCrossingColumnInItsCell) {
    struct Case {
        const char* what;
        double margins;
    };
    for (const Case& c : std::vector<Case>{{"margins 20", 20}, {"margins 0", 0}}) {
        XpGrid* grid = openList(u"child"_s);
        ASSERT_NE(grid, nullptr);
        const QString pdf = print({std::nullopt, c.margins, {}}, printButtonOf(u"child"_s));
        ASSERT_FALSE(pdf.isEmpty()) << c.what;
        const std::vector<PdfPage> pages = pdfWords(pdf);
        ASSERT_FALSE(pages.empty());
        // Upright A4, as nothing else was chosen.
        EXPECT_NEAR(pages[0].sheet.width(), mmToPoints(210), 1) << c.what;
        EXPECT_NEAR(pages[0].sheet.height(), mmToPoints(297), 1) << c.what;
        expectOnTheSheet(pages, c.what);

        // The numbers and dates of the book, each whole.
        auto rows = book.app().conn.query(
            u"SELECT ChildSid, ChildKey, ChildBirthday, ChildJoinDate FROM Child WHERE ChildStatus = '在校'"_s);
        ASSERT_TRUE(rows.ok());
        ASSERT_EQ(int(rows->rows.size()), grid->shownCount()) << "the roster shows the children in school";
        QStringList numbers, wanted;
        for (const auto& row : rows->rows) {
            numbers << displayText(row[0]).trimmed();
            wanted << displayText(row[0]).trimmed() << displayText(row[1]).trimmed();
            for (int d : {2, 3}) {
                const auto* stored = std::get_if<QString>(&row[d]);
                wanted << (stored ? (stored->isEmpty()
                                         ? QString()
                                         : cellText(ValueKind::Date, DateTime::fromStored(*stored)))
                                  : cellText(ValueKind::Date, row[d]));
            }
        }
        wanted.removeAll(QString());
        expectWords(pages, wanted, c.what);

        // One line a row: as many rows a page as single rows fill (37 on A4 at margins 20), the pages
        // that makes, and no more.
        const QSet<QString> sids(numbers.begin(), numbers.end());
        int printedRows = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            int onPage = 0;
            for (const PdfWord& w : pages[p].words) onPage += sids.contains(w.text) ? 1 : 0;
            printedRows += onPage;
            if (p + 1 < pages.size()) {
                EXPECT_GE(onPage, c.margins == 20 ? 37 : 40) << c.what << " page " << p + 1;
            }
        }
        EXPECT_EQ(printedRows, int(numbers.size())) << c.what;
        std::cout << c.what << ": " << numbers.size() << " children on " << pages.size() << " pages\n";

        // 报名日期 crosses the right margin at margins 20: its caption and dates start inside the frame and
        // run past the margin at the column's full width.
        const double margin = pages[0].sheet.width() - mmToPoints(c.margins);
        const auto caption = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                          [](const PdfWord& w) { return w.text == u"报名日期"_s; });
        ASSERT_NE(caption, pages[0].words.end()) << c.what;
        if (c.margins == 20) {
            EXPECT_LT(caption->box.left(), margin) << c.what;
            EXPECT_GT(caption->box.right(), margin) << c.what;
        }
        expectEveryCellCaptioned(pdf, {pages[0], pages[pages.size() / 2], pages.back()}, u"学号"_s, c.what);
        screen(u"child"_s)->close();
    }
}

TEST_F(Printouts, TheLedgerAndTheArrearsListPrintEveryFigureWholeAndThePaperChosenHoldsForTheRun) {
    // The ledger of this month on A4, its 金额 column narrowed, with a long title.
    XpGrid* ledger = openList(u"chargelist"_s, u"显示当月"_s);
    ASSERT_NE(ledger, nullptr);
    ASSERT_GT(ledger->shownCount(), 0);
    const int amount = columnNamed(*ledger, u"金额"_s);
    ledger->setColumnWidth(amount, 30);
    const QString title = u"二〇二六年十二月全园幼儿收费明细及收款方式统计汇总表"_s;
    ASSERT_EQ(title.size(), 26);
    QString pdf = print({std::nullopt, {}, title}, printButtonOf(u"chargelist"_s));
    ASSERT_FALSE(pdf.isEmpty());
    std::vector<PdfPage> pages = pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].sheet.width(), mmToPoints(210), 2);
    QStringList wanted = printedColumns(*ledger, pages, {u"日期"_s, u"数量"_s, u"单价"_s, u"金额"_s});
    EXPECT_TRUE(wanted.contains(columnTexts(*ledger, amount).value(0))) << "金额 prints";
    wanted << ledger->totalText(amount);
    expectWords(pages, wanted, "ledger");
    expectOnTheSheet(pages, "ledger");
    expectEveryCellCaptioned(pdf, {pages[0], pages[pages.size() / 2], pages.back()}, u"日期"_s, "ledger");
    // The title stands inside the margins, every character of it, in the title's type.
    QString titleOnPaper;
    for (const PdfWord& w : pages[0].words)
        if (w.box.height() > 15) {
            titleOnPaper += w.text;
            EXPECT_GE(w.box.left(), mmToPoints(20) - 0.5) << w.text.toStdString();
            EXPECT_LE(w.box.right(), pages[0].sheet.width() - mmToPoints(20) + 0.5) << w.text.toStdString();
        }
    EXPECT_EQ(titleOnPaper, tamsel::testing::squeezed(title));
    std::cout << "ledger: " << ledger->shownCount() << " lines on " << pages.size() << " A4 pages\n";

    // The arrears list on A5 chosen under "设置", no column touched.
    XpGrid* arrears = openList(u"owelist"_s, u"显示所有"_s);
    ASSERT_NE(arrears, nullptr);
    ASSERT_GT(arrears->shownCount(), 0);
    pdf = print({Sheet{u"A5"_s, false}, {}, {}}, printButtonOf(u"owelist"_s));
    ASSERT_FALSE(pdf.isEmpty());
    pages = pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].sheet.width(), mmToPoints(148), 2);
    EXPECT_NEAR(pages[0].sheet.height(), mmToPoints(210), 2);
    wanted = printedColumns(*arrears, pages, {u"日期"_s, u"单据总金额"_s, u"已收款"_s, u"尚欠款"_s});
    // 单据总金额 would cross the right margin and leave no room for the sums: 已收款 takes its place.
    EXPECT_TRUE(wanted.contains(columnTexts(*arrears, columnNamed(*arrears, u"已收款"_s)).value(0)))
        << "已收款, the column of the sums, prints";
    wanted << arrears->totalText(columnNamed(*arrears, u"已收款"_s));
    expectWords(pages, wanted, "arrears");
    expectOnTheSheet(pages, "arrears");
    expectEveryCellCaptioned(pdf, {pages[0], pages.back()}, u"日期"_s, "arrears");
    std::cout << "arrears: " << arrears->shownCount() << " rows on " << pages.size() << " A5 pages\n";
    screen(u"owelist"_s)->close();

    // The ledger again: the page setup opens on A5, and landscape is chosen there.
    pdf = print({Sheet{QString(), true}, {}, {}}, printButtonOf(u"chargelist"_s));
    ASSERT_FALSE(pdf.isEmpty());
    pages = pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].sheet.width(), mmToPoints(148), 2) << "A5";
    EXPECT_TRUE(turned(pages[0])) << "landscape";
    expectOnTheSheet(pages, "ledger landscape");
    screen(u"chargelist"_s)->close();

    // The accounts list's quick print keeps to that paper, and has a title.
    ASSERT_TRUE(registry.open(u"account"_s));
    auto* accounts = qobject_cast<AccountForm*>(screen(u"account"_s));
    ASSERT_NE(accounts, nullptr);
    QString quickTitle;
    pdf = print(
        {},
        [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                    accounts->grid->viewport()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(accounts->grid->viewport(), &event);
        },
        &quickTitle);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(quickTitle, u"帐户资料"_s);
    pages = pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].sheet.width(), mmToPoints(148), 2) << "A5";
    EXPECT_TRUE(turned(pages[0])) << "landscape";
    EXPECT_TRUE(std::any_of(pages[0].words.begin(), pages[0].words.end(),
                            [](const PdfWord& w) { return w.text == u"帐户资料"_s; }));
    expectWords(pages, printedColumns(*accounts->grid, pages, {u"余额"_s}), "accounts");
    expectOnTheSheet(pages, "accounts");
}

TEST_F(Printouts, EveryTotalColumnPrintsWithItsHeadingAndItsSumWholeOnA4AndA5) {
    struct Case {
        const char* what;
        QString screen, range, paper;
        QStringList totals;   // the headings of the columns summed
        QString widened;      // a column dragged wider first
        bool inside = false;  // every column fits between the margins at its own width
    };
    for (const Case& c : std::vector<Case>{
             {"statistics, A4",
              u"chargetotal"_s,
              u"显示所有"_s,
              u"A4"_s,
              {u"总数量"_s, u"总金额"_s},
              {},
              true},
             {"statistics, A5", u"chargetotal"_s, u"显示所有"_s, u"A5"_s, {u"总数量"_s, u"总金额"_s}, {}},
             {"ledger, A4", u"chargelist"_s, u"显示当月"_s, u"A4"_s, {u"金额"_s}, {}},
             {"ledger, A5", u"chargelist"_s, u"显示当月"_s, u"A5"_s, {u"金额"_s}, {}},
             {"ledger, A4, 收费项目 widened",
              u"chargelist"_s,
              u"显示当月"_s,
              u"A4"_s,
              {u"金额"_s},
              u"收费项目"_s},
         }) {
        XpGrid* grid = openList(c.screen, c.range);
        ASSERT_NE(grid, nullptr) << c.what;
        ASSERT_GT(grid->shownCount(), 0) << c.what;
        // The grid shows in a window wider than its columns, the last one stretched to its edge.
        grid->window()->resize(1366, 700);
        QApplication::processEvents();
        if (!c.widened.isEmpty()) grid->setColumnWidth(columnNamed(*grid, c.widened), 300);
        const QString pdf = print({Sheet{c.paper, false}, {}, {}}, printButtonOf(c.screen));
        ASSERT_FALSE(pdf.isEmpty()) << c.what;
        const std::vector<PdfPage> pages = pdfWords(pdf);
        ASSERT_FALSE(pages.empty()) << c.what;
        expectOnTheSheet(pages, c.what);
        const auto onPage = [](const PdfPage& page, const QString& text) {
            return std::any_of(page.words.begin(), page.words.end(),
                               [&](const PdfWord& w) { return w.text == tamsel::testing::squeezed(text); });
        };
        QStringList wanted{u"合计"_s};
        for (const QString& heading : c.totals) {
            const int column = columnNamed(*grid, heading);
            ASSERT_GE(column, 0) << heading.toStdString();
            for (const PdfPage& page : pages)
                EXPECT_TRUE(onPage(page, heading)) << c.what << ": no " << heading.toStdString();
            ASSERT_FALSE(grid->totalText(column).isEmpty()) << c.what;
            EXPECT_TRUE(onPage(pages.back(), grid->totalText(column)))
                << c.what << ": no sum " << grid->totalText(column).toStdString() << " under "
                << heading.toStdString();
            wanted << columnTexts(*grid, column);
        }
        expectWords(pages, wanted, c.what);
        const QString first = grid->gridColumn(grid->displayOrder()[0]).caption;
        expectEveryCellCaptioned(pdf, {pages[0], pages.back()}, first, c.what);
        if (c.inside) {
            // Not as wide as the window stretches the last one: the frame keeps to the margins.
            const auto caption = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                              [&](const PdfWord& w) { return w.text == first; });
            ASSERT_NE(caption, pages[0].words.end());
            const std::vector<double> rules = rulesAcross(pdf, 0, caption->box.top() - 2);
            ASSERT_FALSE(rules.empty());
            EXPECT_NEAR(rules.back(), pages[0].sheet.width() - mmToPoints(20), 1.5) << c.what;
        }
        std::cout << c.what << ": " << grid->shownCount() << " rows on " << pages.size() << " pages\n";
        screen(c.screen)->close();
    }
}

TEST_F(Printouts, ThePrintTimeAndThePageNumberStayApartAtEveryWidthTheDialogTakes) {
    for (const Sides& sides : std::vector<Sides>{{50, 50, 60, 60}, {74, 73, 20, 20}, {147, 0, 20, 0}}) {
        const std::string what = "A5, margins " + std::to_string(sides.left) + "/" +
                                 std::to_string(sides.right) + "/" + std::to_string(sides.bottom);
        ASSERT_NE(openList(u"chargelist"_s, u"显示当月"_s), nullptr);
        Choices choices{Sheet{u"A5"_s, false}, {}, {}, sides};
        const QString pdf = print(choices, printButtonOf(u"chargelist"_s));
        ASSERT_FALSE(pdf.isEmpty()) << what;
        const std::vector<PdfPage> pages = pdfWords(pdf);
        ASSERT_GE(pages.size(), 2u) << what;
        static const QRegularExpression footerWord(
            u"^(打印时间[：:].*|\\d+:\\d\\d:\\d\\d|第\\d+页|共\\d+页)$"_s);
        for (size_t p = 0; p < pages.size(); ++p) {
            std::vector<PdfWord> footer;
            for (const PdfWord& w : pages[p].words)
                if (footerWord.match(w.text).hasMatch()) footer.push_back(w);
            QStringList seen;
            for (const PdfWord& w : footer) seen << w.text;
            ASSERT_EQ(footer.size(), 4u)
                << what << " page " << p + 1 << ": " << seen.join(u'|').toStdString();
            for (size_t i = 0; i < footer.size(); ++i)
                for (size_t j = i + 1; j < footer.size(); ++j)
                    EXPECT_FALSE(footer[i].box.intersects(footer[j].box))
                        << what << " page " << p + 1 << ": \"" << footer[i].text.toStdString() << "\" over \""
                        << footer[j].text.toStdString() << '"';
            // The page number ends at the right margin.
            const auto count = std::find_if(footer.begin(), footer.end(),
                                            [](const PdfWord& w) { return w.text.startsWith(u"共"_s); });
            ASSERT_NE(count, footer.end());
            if (sides.right > 0) {
                EXPECT_NEAR(count->box.right(), pages[p].sheet.width() - mmToPoints(sides.right), 3) << what;
            }
        }
        screen(u"chargelist"_s)->close();
    }
}

TEST_F(Printouts, TheMarginsOfThePageSetupAreTheMarginsThatPrint) {
    ASSERT_NE(openList(u"chargelist"_s, u"显示当月"_s), nullptr);
    QMarginsF shown;
    Sides printedWith{};
    Choices choices{Sheet{u"A4"_s, false, 40, &shown}, {}, {}, Sides{25, 15, 30, 35}, &printedWith};
    const QString pdf = print(choices, printButtonOf(u"chargelist"_s));
    ASSERT_FALSE(pdf.isEmpty());
    // It opened with the print dialog's margins, and the dialog printed with those set there.
    EXPECT_EQ(shown, QMarginsF(25, 30, 15, 35));
    EXPECT_EQ(printedWith.left, 40);
    EXPECT_EQ(printedWith.right, 40);
    EXPECT_EQ(printedWith.top, 40);
    EXPECT_EQ(printedWith.bottom, 40);
    const std::vector<PdfPage> pages = pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    // The frame's left edge stands at the left margin, the print time at the bottom one.
    const auto caption = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                      [](const PdfWord& w) { return w.text == u"日期"_s; });
    ASSERT_NE(caption, pages[0].words.end());
    const std::vector<double> rules = rulesAcross(pdf, 0, caption->box.top() - 2);
    ASSERT_FALSE(rules.empty());
    EXPECT_NEAR(rules.front(), mmToPoints(40), 1.5);
    const auto time = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                   [](const PdfWord& w) { return w.text.startsWith(u"打印时间"_s); });
    ASSERT_NE(time, pages[0].words.end());
    EXPECT_NEAR(time->box.left(), mmToPoints(40), 1.5);
    EXPECT_GT(time->box.top(), pages[0].sheet.height() - mmToPoints(40));
    EXPECT_LT(time->box.bottom(), pages[0].sheet.height() - mmToPoints(40) + 14);
    screen(u"chargelist"_s)->close();
}

}  // namespace
