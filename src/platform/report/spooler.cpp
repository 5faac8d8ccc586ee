/*
 * Keeps the paper forms of one printer and lets callers add their own, which are stored by printer
 * name in a JSON file. PrnControl takes the first printer its catalog names and builds its list
 * from the catalog's sizes followed by the forms in the file. chkPaper searches that list;
 * addPaper extends the file and then reloads the list. addPaperSize joins the two, adding a form
 * only when the search finds none.
 */
#include "platform/report/spooler.h"

#include "platform/whole_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinterInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString kNoPaperInfo = u"无法取得打印机纸张信息"_s;
const QString kBadSize = u"纸张宽高设置有问题, 无法设置纸张"_s;
constexpr auto kFormat = "tamsel-paper-forms"_L1;

class QtPrinters final : public PrinterCatalog {
  public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    // No value means the printer is unknown, which paperData reports. An empty list is a known
    // printer that offers no sizes and passes without a notice.
    std::optional<QList<PaperForm>> pageSizes(const QString& printer) const override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) return std::nullopt;
        QList<PaperForm> forms;
        for (const QPageSize& size : info.supportedPageSizes()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            forms.append(PaperForm{size.name(), mm.width(), mm.height(), {}, false});
        }
        return forms;
    }
};

// JSON cannot hold NaN or infinity, so such a margin counts as 0.
double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// userForms reads these same keys, so a renamed one would come back as 0 or an empty name.
QJsonObject formJson(const PaperForm& f) {
    return {{u"name"_s, f.name},
            {u"width"_s, f.width},
            {u"height"_s, f.height},
            {u"left"_s, f.margins.left()},
            {u"top"_s, f.margins.top()},
            {u"right"_s, f.margins.right()},
            {u"bottom"_s, f.margins.bottom()}};
}

// The whole file, or nothing when it is damaged; a missing file is an empty one.
std::optional<QJsonObject> readFormsFile(const QString& path) {
    QFile file(path);
    // A first addPaper can fill this empty frame, whereas the empty result for a damaged file
    // stops it from overwriting that file.
    if (!file.exists()) return QJsonObject{{u"format"_s, QString(kFormat)}, {u"printers"_s, QJsonObject()}};
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject() || doc.object().value("format"_L1).toString() != kFormat ||
        !doc.object().value("printers"_L1).isObject())
        return std::nullopt;
    return doc.object();
}

}  // namespace

QPageSize PaperForm::pageSize() const {
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

// Width and height already describe the form as it lies; landscape would swap them.
QPageLayout PaperForm::pageLayout() const {
    return QPageLayout(pageSize(), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

std::unique_ptr<PrinterCatalog> systemPrinters() {
    return std::make_unique<QtPrinters>();
}

PrnControl::PrnControl(QString formsFile, Notice notice, std::unique_ptr<PrinterCatalog> catalog)
    : formsFile_(std::move(formsFile)), notice_(std::move(notice)), catalog_(std::move(catalog)) {
    // With no printer at all the name stays empty, and both reads below give the notice.
    prnList_ = catalog_->printerNames();
    if (!prnList_.isEmpty()) lcPrinter_ = prnList_.first();
    // Read twice, as the spooler needs on some systems; each failure tells its notice.
    paperData();
    paperData();
}

// Reads the file anew on each call. A printer without an entry gives an empty list; no value means
// the file could not be used.
std::optional<QList<PaperForm>> PrnControl::userForms() const {
    const std::optional<QJsonObject> root = readFormsFile(formsFile_);
    if (!root) return std::nullopt;
    QList<PaperForm> forms;
    for (const auto& v : root->value("printers"_L1).toObject().value(lcPrinter_).toArray()) {
        const QJsonObject o = v.toObject();
        PaperForm f{o.value("name"_L1).toString(), o.value("width"_L1).toDouble(),
                    o.value("height"_L1).toDouble(),
                    QMarginsF(o.value("left"_L1).toDouble(), o.value("top"_L1).toDouble(),
                              o.value("right"_L1).toDouble(), o.value("bottom"_L1).toDouble()),
                    true};
        // A member of the wrong type reads as empty or 0, so a faulty entry is skipped and the
        // others remain.
        if (!f.name.isEmpty() && f.width > 0 && f.height > 0) forms.append(f);
    }
    return forms;
}

void PrnControl::paperData() {
    const std::optional<QList<PaperForm>> own =
        lcPrinter_.isEmpty() ? std::nullopt : catalog_->pageSizes(lcPrinter_);
    if (!own) {
        if (notice_) notice_(kNoPaperInfo);
        // The earlier paper list stays in place when the printer cannot be read.
        return;
    }
    paperList_ = *own;
    // A damaged forms file hides the user forms but is left as it is.
    paperList_ += userForms().value_or(QList<PaperForm>());
}

// The name only has to begin a form's name, and the first hit wins: "A4" also finds "A4 Extra" if
// that stands earlier. Catalog forms come before user forms. A miss resets the sizes to 0 and
// clears the found form.
bool PrnControl::chkPaper(const QString& name) {
    for (const PaperForm& f : std::as_const(paperList_)) {
        if (f.name.startsWith(name)) {
            paperSizeWidth_ = f.width;
            paperSizeHeight_ = f.height;
            found_ = f;
            return true;
        }
    }
    paperSizeWidth_ = paperSizeHeight_ = 0;
    found_.reset();
    return false;
}

bool PrnControl::addPaper(const QString& name, double width, double height, QMarginsF margins) {
    const QString trimmed = name.trimmed();
    margins = QMarginsF(finiteOrZero(margins.left()), finiteOrZero(margins.top()),
                        finiteOrZero(margins.right()), finiteOrZero(margins.bottom()));
    // Opposite margins must leave some paper between them: 50 and 50 on a width of 100 are
    // refused.
    const bool marginsFit = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
                            margins.bottom() >= 0 && margins.left() + margins.right() < width &&
                            margins.top() + margins.bottom() < height;
    // Written as !(width > 0) so that NaN is refused too; width <= 0 would let it through.
    if (trimmed.isEmpty() || !(width > 0) || !(height > 0) || !marginsFit) {
        if (notice_) notice_(kBadSize);
        return false;
    }
    if (lcPrinter_.isEmpty() || !catalog_->pageSizes(lcPrinter_)) {
        if (notice_) notice_(kNoPaperInfo);
        return false;
    }

    // Refusals from here on are the spooler's own and go untold: the next start tries again.
    std::optional<QJsonObject> root = readFormsFile(formsFile_);
    if (!root) return false;
    QJsonObject printers = root->value("printers"_L1).toObject();
    QJsonArray forms = printers.value(lcPrinter_).toArray();
    // Here the whole trimmed name must match, unlike the search in chkPaper.
    for (const auto& v : std::as_const(forms))
        if (v.toObject().value("name"_L1).toString() == trimmed) return false;
    forms.append(formJson(PaperForm{trimmed, width, height, margins, true}));
    // The JSON containers are copies, so the changed array must be put back into the printers and
    // those into the root, or the new form would not be written.
    printers.insert(lcPrinter_, forms);
    root->insert(u"printers"_s, printers);

    if (!writeWholeFile(formsFile_, QJsonDocument(*root).toJson())) return false;
    paperData();
    paperData();
    return true;
}

// The outcome of addPaper is dropped, so a caller learns of trouble only through the notice.
void addPaperSize(const QString& formsFile, const QString& name, double width, double height,
                  const PrnControl::Notice& notice) {
    PrnControl control(formsFile, notice);
    if (control.chkPaper(name)) return;
    control.addPaper(name, width, height);
}

}  // namespace tamsel
