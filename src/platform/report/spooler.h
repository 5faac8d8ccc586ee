#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tamsel {

// A paper a printer offers: one of its own sizes or a user form kept for it. Sizes in millimetres; the
// margins mark what the printer may not print on.
struct PaperForm {
    QString name;
    double width = 0;
    double height = 0;
    QMarginsF margins;
    bool userForm = false;

    QPageSize pageSize() const;
    QPageLayout pageLayout() const;
};

// What the system says about its printers; tests put a pretend one in its place.
class PrinterCatalog {
  public:
    virtual ~PrinterCatalog() = default;
    // The system's printers in the system's order.
    virtual QStringList printerNames() const = 0;
    // The printer's own paper sizes, or nothing when the printer cannot be asked.
    virtual std::optional<QList<PaperForm>> pageSizes(const QString& printer) const = 0;
};

// The printers that Qt knows.
std::unique_ptr<PrinterCatalog> systemPrinters();

// The paper forms of the system's first printer (not the default one): the printer's own sizes plus the
// user forms the program keeps for it in a file of its folder. A notice tells when the printer cannot be
// asked or a form is not usable; nothing else is reported.
class PrnControl {
  public:
    using Notice = std::function<void(const QString&)>;

    PrnControl(QString formsFile, Notice notice, std::unique_ptr<PrinterCatalog> catalog = systemPrinters());

    // Reads the chosen printer's forms into paperList().
    void paperData();
    // Whether a form of that name, or whose name begins with it, is there; sets the paper size to it.
    bool chkPaper(const QString& name);
    // Adds a user form for the chosen printer; margins in millimetres, the whole sheet by default.
    bool addPaper(const QString& name, double width, double height, QMarginsF margins = {});

    const QStringList& prnList() const { return prnList_; }
    const QList<PaperForm>& paperList() const { return paperList_; }
    const QString& lcPrinter() const { return lcPrinter_; }
    double paperSizeWidth() const { return paperSizeWidth_; }
    double paperSizeHeight() const { return paperSizeHeight_; }
    // The form found by the last chkPaper.
    std::optional<PaperForm> foundPaper() const { return found_; }

  private:
    std::optional<QList<PaperForm>> userForms() const;

    QString formsFile_;
    Notice notice_;
    std::unique_ptr<PrinterCatalog> catalog_;
    double paperSizeWidth_ = 210.00;
    double paperSizeHeight_ = 297.00;
    QStringList prnList_;
    QList<PaperForm> paperList_;
    QString lcPrinter_;
    std::optional<PaperForm> found_;
};

// Makes sure the first printer offers the paper, adding it as a user form when it has none of that name.
void addPaperSize(const QString& formsFile, const QString& name, double width, double height,
                  const PrnControl::Notice& notice);

}  // namespace tamsel
