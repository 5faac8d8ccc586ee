#pragma once

#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tamsel::testing {

// A CUPS daemon of the test's own, on a socket in a temporary folder, with one queue that turns print
// jobs into PDF files in that folder. The system's printers and spool are never touched.
class CupsPdfPrinter {
  public:
    // Starts the daemon and its queue. Nothing, with the reason, when cupsd cannot be started at all.
    static std::unique_ptr<CupsPdfPrinter> start(QString& why);
    ~CupsPdfPrinter();

    QString queue() const { return QStringLiteral("tamsel_pdf"); }
    // What went wrong after the daemon came up; empty when the queue is ready.
    const QString& setupProblem() const { return setupProblem_; }
    // The next PDF that the queue writes, once it is complete.
    std::optional<QString> waitForPdf(int timeoutMs = 60000);
    // Everything the daemon and the backend logged, for a failure message.
    QString logs() const;

  private:
    CupsPdfPrinter() = default;
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool run(const QString& program, const QStringList& args, QString* output = nullptr) const;

    QTemporaryDir dir_;
    QProcess daemon_;
    QStringList seen_;
    QString setupProblem_;
};

// What an outside program says of a PDF.
QString pdfText(const QString& pdf);
QString pdfInfo(const QString& pdf);
// The page count in what pdfInfo says; -1 when it says none.
int pdfPages(const QString& info);
// The first sheet's size in points as it is read: the PDF may store it turned, with a rotation that turns it
// back. Empty when pdfInfo says no size.
QSizeF pdfSheet(const QString& info);
// The words of each page of a PDF as pdftotext -bbox places them, in points from the sheet's top left
// corner, with the sheet's size.
struct PdfWord {
    QRectF box;
    QString text;
};
struct PdfPage {
    QSizeF sheet;
    std::vector<PdfWord> words;
    // The page's words one after another, squeezed.
    QString text() const;
};
std::vector<PdfPage> pdfWords(const QString& pdf);
// Without blanks and line breaks, for finding words in pdfText. The font shares some glyphs with
// look-alike characters, and the PDF names them by those (⼉ for 儿, ⻚ for 页): NFKC turns most back, the
// rest are listed.
QString squeezed(const QString& text);

// Tests that print to one daemon for the whole suite; they are skipped where it cannot be started.
class CupsPdfTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static inline CupsPdfPrinter* cups_ = nullptr;
    static inline QString why_;
};

}  // namespace tamsel::testing
