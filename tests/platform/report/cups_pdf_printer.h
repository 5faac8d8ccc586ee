#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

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

}  // namespace tamsel::testing
