/*
 * Gathers the choices for printing a list and turns them, together with the printer's page layout,
 * into a report. init() has to succeed before the dialog is shown, because it gives printer_ its
 * name and paper. The controls hold the choices, and settings() and printOptions() read them
 * afresh each time. buildReport() lays out the grid from them, and printList() or preview() passes
 * on the result. pageSetup() carries the margins to the printer and back, and leaves the paper in
 * app_.listPaper, where the next dialog's init() picks it up.
 */
#include "framework/print/print_dialog.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/text_boxes.h"
#include "platform/report/report_preview.h"
#include "platform/report/spooler.h"
#include "platform/report/units.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr int kMaxMarginMm = 200;
constexpr int kMaxCopies = 999;
constexpr int kMaxPage = 99999;

// The range goes in before the value, because a spin box clamps a value to the range it has at
// that moment.
XpSpinner* spinner(QWidget* parent, const QString& name, int minimum, int maximum, int value) {
    auto* box = new XpSpinner(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// A caption before its control, which is then read aloud by it.
XpLabel* captionFor(QWidget* control, const QString& caption) {
    // The label becomes a sibling of the control, so the control must already have its parent.
    auto* label = new XpLabel(caption, control->parentWidget());
    label->setBuddy(control);
    QString plain = caption;
    // The full-width colon is for the eye only: "左边：" is read aloud as "左边".
    if (plain.endsWith(u'：')) plain.chop(1);
    control->setAccessibleName(plain);
    return label;
}

// The system's default printer when it is one we know, else the first.
QString currentPrinter(const QStringList& names) {
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // With an empty list value(0) is an empty string; init() turns that case away before it asks.
    return names.contains(preferred) ? preferred : names.value(0);
}

}  // namespace

Print::Print(AppContext& app, XpGrid& grid, const QString& title, QWidget* parent)
    : QDialog(parent), app_(app), grid_(grid) {
    setObjectName(u"print"_s);
    setWindowTitle(u"打印"_s);
    setWindowIcon(picture(u"print"_s));

    titleCaption = new XpTextBox(this);
    titleCaption->setObjectName(u"TitleCaption"_s);
    // An empty title becomes a single space, and settings() hands that space on untrimmed.
    titleCaption->setText(title.isEmpty() ? u" "_s : title);

    auto* margins = new QGroupBox(u"页边距设置（mm）"_s, this);
    bodyLeft = spinner(margins, u"bodyLeft"_s, 0, kMaxMarginMm, 20);
    bodyRight = spinner(margins, u"bodyRight"_s, 0, kMaxMarginMm, 20);
    // The cast drops any fraction of a millimetre, since the margin boxes hold whole numbers.
    bodytop = spinner(margins, u"bodytop"_s, 0, kMaxMarginMm, int(kListTopMarginMm));
    bodybot = spinner(margins, u"bodybot"_s, 0, kMaxMarginMm, 20);
    auto* marginGrid = new QGridLayout(margins);
    marginGrid->addWidget(captionFor(bodyLeft, u"左边："_s), 0, 0);
    marginGrid->addWidget(bodyLeft, 0, 1);
    marginGrid->addWidget(captionFor(bodyRight, u"右边："_s), 0, 2);
    marginGrid->addWidget(bodyRight, 0, 3);
    marginGrid->addWidget(captionFor(bodytop, u"上边："_s), 1, 0);
    marginGrid->addWidget(bodytop, 1, 1);
    marginGrid->addWidget(captionFor(bodybot, u"下边："_s), 1, 2);
    marginGrid->addWidget(bodybot, 1, 3);

    auto* options = new QGroupBox(u"打印选项"_s, this);
    printTime = new XpCheckBox(u"打印时间"_s, options);
    printTime->setObjectName(u"PrintTime"_s);
    printTime->setChecked(true);
    printPage = new XpCheckBox(u"打印页码"_s, options);
    printPage->setObjectName(u"PrintPage"_s);
    printPage->setChecked(true);
    printSum = new XpCheckBox(u"打印汇总"_s, options);
    printSum->setObjectName(u"PrintSum"_s);
    // Only the starting state comes from the grid; ticking the box later does not write back to
    // autototal.
    printSum->setChecked(grid.autototal);
    auto* optionBox = new QVBoxLayout;
    for (XpCheckBox* box : {printTime, printPage, printSum}) {
        box->setAccessibleName(box->text());
        optionBox->addWidget(box);
    }
    options->setLayout(optionBox);

    copies = spinner(this, u"copies"_s, 1, kMaxCopies, 1);
    pageChoice = new XpOptionGroup({u"全部"_s, u"指定页"_s}, this);
    pageChoice->setObjectName(u"pageChoice"_s);
    fromPage = spinner(this, u"fromPage"_s, 1, kMaxPage, 1);
    toPage = spinner(this, u"toPage"_s, 1, kMaxPage, 1);
    fromPage->setAccessibleName(u"起始页"_s);
    toPage->setAccessibleName(u"结束页"_s);
    // Choice 2 is 指定页, the same number printOptions() tests, so reordering the entries means
    // changing both places.
    const auto choosePages = [this](int choice) {
        fromPage->setEnabled(choice == 2);
        toPage->setEnabled(choice == 2);
    };
    // The signal tells only of later changes, so the first state is set by hand; otherwise the two
    // page boxes would start enabled under 全部.
    choosePages(pageChoice->value());
    connect(pageChoice, &XpOptionGroup::changed, this, choosePages);

    printButton = new XpCommand(u"打印(&O)"_s, u"print"_s, this);
    printButton->setObjectName(u"print"_s);
    setupButton = new XpCommand(u"设置(&S)"_s, u"pageset"_s, this);
    setupButton->setObjectName(u"pageset"_s);
    previewButton = new XpCommand(u"预览(&P)"_s, u"preview"_s, this);
    previewButton->setObjectName(u"preview"_s);
    exitButton = new Exit(this);
    exitButton->setObjectName(u"exit"_s);
    printButton->setDefault(true);
    connect(printButton, &QPushButton::clicked, this, &Print::printList);
    connect(setupButton, &QPushButton::clicked, this, &Print::pageSetup);
    // preview() is virtual, so a derived dialog's override runs here although the connection names
    // Print::preview.
    connect(previewButton, &QPushButton::clicked, this, &Print::preview);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 14, 14, 14);
    root->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(captionFor(titleCaption, u"标题："_s));
    titleRow->addWidget(titleCaption, 1);
    root->addLayout(titleRow);
    auto* groups = new QHBoxLayout;
    groups->addWidget(margins, 1);
    groups->addWidget(options);
    root->addLayout(groups);
    auto* jobRow = new QGridLayout;
    jobRow->addWidget(captionFor(copies, u"打印份数："_s), 0, 0);
    jobRow->addWidget(copies, 0, 1, Qt::AlignLeft);
    jobRow->addWidget(captionFor(pageChoice, u"打印页码："_s), 1, 0);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pageChoice);
    pagesRow->addWidget(fromPage);
    pagesRow->addWidget(new XpLabel(u"至"_s, this));
    pagesRow->addWidget(toPage);
    pagesRow->addStretch(1);
    jobRow->addLayout(pagesRow, 1, 1);
    jobRow->setColumnStretch(1, 1);
    root->addLayout(jobRow);
    root->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (XpCommand* b : {printButton, setupButton, previewButton, exitButton}) buttons->addWidget(b);
    root->addLayout(buttons);

    // Each call puts its second widget right after its first, so the chain is built from front to
    // back.
    setTabOrder(titleCaption, bodyLeft);
    setTabOrder(bodyLeft, bodyRight);
    setTabOrder(bodyRight, bodytop);
    setTabOrder(bodytop, bodybot);
    setTabOrder(bodybot, printTime);
    setTabOrder(printTime, printPage);
    setTabOrder(printPage, printSum);
    setTabOrder(printSum, copies);
}

// Defined here and not in the header, where PrinterCatalog is only declared: the unique_ptr needs
// the complete type to delete it.
Print::~Print() = default;

// Without a message service this is silent, so callers must still report the failure through their
// return value.
void Print::fail(const QString& title, const QString& text) {
    if (app_.messages) app_.messages->error(title, text);
}

bool Print::init() {
    // The application's catalog comes first; one made here is kept in ownPrinters_, so the
    // reference below stays valid.
    if (!app_.printers) ownPrinters_ = systemPrinters();
    const PrinterCatalog& printers = app_.printers ? *app_.printers : *ownPrinters_;
    const QStringList names = printers.printerNames();
    if (names.isEmpty()) {
        fail(u"错误"_s, u"没有找到打印机，请先安装打印机再试！"_s);
        return false;
    }
    const std::optional<AppContext::ListPaper>& chosen = app_.listPaper;
    // A remembered printer counts only while it is still in the list. Its paper is applied below
    // in either case, also when the default printer takes its place.
    printer_.setPrinterName(chosen && names.contains(chosen->printer) ? chosen->printer
                                                                      : currentPrinter(names));
    if (chosen) {
        // A custom size cannot be rebuilt from its id, so it is made from its millimetres.
        // ExactMatch keeps Qt from swapping a nearly equal standard size for it.
        const QPageSize size = chosen->sizeId != QPageSize::Custom
                                   ? QPageSize(QPageSize::PageSizeId(chosen->sizeId))
                                   : QPageSize(QSizeF(chosen->width, chosen->height), QPageSize::Millimeter,
                                               chosen->name, QPageSize::ExactMatch);
        printer_.setPageSize(size);
        printer_.setPageOrientation(chosen->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    return true;
}

ListPrintSettings Print::settings() const {
    ListPrintSettings s;
    s.title = titleCaption->text();
    s.left = bodyLeft->value();
    s.right = bodyRight->value();
    s.top = bodytop->value();
    s.bottom = bodybot->value();
    s.printTime = printTime->isChecked();
    s.printPage = printPage->isChecked();
    s.printSum = printSum->isChecked();
    return s;
}

PrintOptions Print::printOptions() const {
    PrintOptions o;
    o.copies = copies->value();
    // Under 全部 the page boxes are ignored, even if they still show 3 and 5, and both fields keep
    // the defaults of PrintOptions.
    if (pageChoice->value() == 2) {
        o.fromPage = fromPage->value();
        o.toPage = toPage->value();
    }
    return o;
}

// The printer is checked first, because the page size used by every later step comes from it. Each
// early return has already shown its message, so callers add none.
std::optional<ReportDocument> Print::buildReport() {
    // Qt turns a printer it cannot open into a PDF writer without a file, which would print nowhere.
    const bool nowhere =
        printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty();
    if (!printer_.isValid() || nowhere) {
        fail(u"系统错误"_s, u"系统错误"_s);
        return std::nullopt;
    }
    const ReportPageSetup page = ReportPageSetup::fromPageLayout(printer_.pageLayout());
    const ListPrintSettings s = settings();
    // On a page 210 mm wide, margins of 105 and 105 leave no width and are refused, while 100 and
    // 105 leave about 5 mm and go on to the layout.
    if (page.width - mmToUnits(s.left) - mmToUnits(s.right) <= 0) {
        fail(u"错误"_s, u"左右页边距太大，纸上放不下表格，请减小页边距再试！"_s);
        return std::nullopt;
    }
    // The time is read at every build, so a preview and a print made after it can carry different
    // times.
    const DateTime now =
        app_.clock ? app_.clock->now() : DateTime::fromQDateTime(QDateTime::currentDateTime());
    // listStyle is a public member read only here, so a caller has to set it before printing or
    // previewing.
    Result<ReportDocument> doc = layoutGridReport(grid_, page, s, now, listStyle);
    if (!doc) {
        fail(u"错误"_s, doc.error().text);
        return std::nullopt;
    }
    // Moving the Result first lets value() hand the document over instead of copying it.
    return std::move(doc).value();
}

void Print::printList() {
    const PrintOptions options = printOptions();
    // Checked before the list is laid out, so a wrong range costs no work: 5 to 3 is refused, 3 to
    // 3 passes.
    if (options.fromPage > options.toPage) {
        fail(u"错误"_s, u"指定页的起始页不能大于结束页！"_s);
        return;
    }
    std::optional<ReportDocument> doc = buildReport();
    if (!doc) return;
    // Override cursors are stacked, so this one needs exactly one restore. It comes before the
    // result is looked at, so that the error message does not appear under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<void> done = printReport(*doc, printer_, options);
    QApplication::restoreOverrideCursor();
    if (!done) {
        fail(u"打印"_s, done.error().text);  // the dialog stays, with its choices, for another try
        return;
    }
    // Reached only after a successful print; this closes the dialog.
    accept();
}

void Print::pageSetup() {
    // The page setup shows this dialog's margins; the whole sheet is the report's, so none is refused as
    // lying outside what the printer reaches.
    printer_.setFullPage(true);
    // QMarginsF takes left, top, right, bottom, which is not the order in which the boxes are
    // declared.
    printer_.setPageMargins(
        QMarginsF(bodyLeft->value(), bodytop->value(), bodyRight->value(), bodybot->value()),
        QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer_, this);
    dialog.setWindowTitle(u"页面设置"_s);
    // The page setup of a CUPS printer opens on the printer's own default paper; it opens here on the paper
    // and orientation the list prints on.
    const QPageLayout current = printer_.pageLayout();
    // These object names belong to the widgets inside Qt's own dialog. Where they do not exist
    // findChild() gives null, and the dialog opens as it is.
    if (auto* sizes = dialog.findChild<QComboBox*>(u"pageSizeCombo"_s)) {
        const int at = sizes->findText(current.pageSize().name());
        // A paper the combo does not list gives -1, and its selection is then left alone.
        if (at >= 0) sizes->setCurrentIndex(at);
    }
    const bool landscape = current.orientation() == QPageLayout::Landscape;
    if (auto* turn = dialog.findChild<QRadioButton*>(landscape ? u"landscape"_s : u"portrait"_s))
        turn->click();
    // On cancel neither the margin boxes nor app_.listPaper change.
    if (dialog.exec() != QDialog::Accepted) return;
    // One set of margins: the page setup's are this dialog's, in whole millimetres.
    const QMarginsF chosen = printer_.pageLayout().margins(QPageLayout::Millimeter);
    // Fractions are rounded to the nearest millimetre, so 12.7 becomes 13.
    bodyLeft->setValue(qRound(chosen.left()));
    bodyRight->setValue(qRound(chosen.right()));
    bodytop->setValue(qRound(chosen.top()));
    bodybot->setValue(qRound(chosen.bottom()));
    // The next list printed in this run, quick prints too, starts from this choice.
    const QPageLayout layout = printer_.pageLayout();
    // The size belongs to the paper before turning: landscape A4 is still kept as 210 by 297, with
    // the orientation stored beside it, and init() sets the two separately.
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // The printer's name is read again, since the page setup may have chosen another printer.
    app_.listPaper = AppContext::ListPaper{printer_.printerName(),
                                           int(layout.pageSize().id()),
                                           layout.pageSize().name(),
                                           mm.width(),
                                           mm.height(),
                                           layout.orientation() == QPageLayout::Landscape};
}

void Print::preview() {
    std::optional<ReportDocument> doc = buildReport();
    // When there is no document buildReport() has already said why.
    if (doc) showPreview(std::move(*doc));
}

void Print::showPreview(ReportDocument doc) {
    // A preview can be asked for without this dialog being shown; the view then belongs to the
    // parent window instead of a hidden one.
    ReportPreview view(std::move(doc), parentWidget() && !isVisible() ? parentWidget() : this);
    view.setWindowTitle(u"打印预览"_s);
    view.setPrinterName(printer_.printerName());
    // The handler may hold this, because view is a local that is gone before the function returns.
    view.setErrorHandler([this](const QString& text) { fail(u"打印"_s, text); });
    view.exec();
}

void openPrint(AppContext& app, XpGrid& grid, const QString& title) {
    Print dialog(app, grid, title, grid.window());
    // init() has already told of the missing printer, so the function just returns.
    if (!dialog.init()) return;
    dialog.exec();
}

}  // namespace tamsel
