/*
 * Shows a laid-out report in a dialog one page at a time and sends it to a printer on request.
 * Paging and zoom both follow one path: a button, key or box entry ends in setPage or setZoom,
 * which limits the new value, stores it and calls refresh. That brings the label and buttons in
 * line and hands page and zoom to the page widget, which resizes and repaints itself. The dialog
 * owns the document; the page widget only refers to it. Page numbers count from 0 inside and from
 * 1 in the label and the print options.
 */
#include "platform/report/report_preview.h"

#include "platform/report/units.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// Negative, so they can share the zoom box's item data with the real factors, which are all above
// zero.
constexpr int kFitWidth = -1;
constexpr int kFitPage = -2;

}  // namespace

// One page on white paper with a thin shadow, at the preview's zoom.
class ReportPageView : public QWidget {
  public:
    explicit ReportPageView(const ReportDocument& doc) : doc_(doc) {
        // Qt then fills the background before each paint, which the gap around the sheet needs
        // because paintEvent draws only the sheet and its shadow.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAccessibleName(u"报表页面"_s);
    }
    void showPage(int page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        // The gap is added on both sides: a sheet of 800 by 1100 pixels makes a widget of 824 by
        // 1124.
        setFixedSize(sheetSize() + QSize(2 * kGap, 2 * kGap));
        update();
    }
    QSize sheetSize() const {
        // paintEvent passes the same product to paintReportPage, so the white sheet and its
        // contents scale together; change both or neither.
        const double dpi = logicalDpiX() * zoom_;
        return {qRound(doc_.page().width * dpi / kUnitsPerInch),
                qRound(doc_.page().height * dpi / kUnitsPerInch)};
    }
    // Must stay wider than the 3 pixel offset of the shadow, or the widget's edge would cut it
    // off.
    static constexpr int kGap = 12;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect sheet(QPoint(kGap, kGap), sheetSize());
        p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(sheet, Qt::white);
        // Set before the translation, since the clip is read in the painter's current coordinates;
        // afterwards it would sit a gap too far right and down.
        p.setClipRect(sheet);
        p.translate(sheet.topLeft());
        paintReportPage(p, doc_, page_, logicalDpiX() * zoom_);
    }

  private:
    // Refers to the dialog's own document, so the view must not be shown beyond that dialog's
    // life.
    const ReportDocument& doc_;
    int page_ = 0;
    double zoom_ = 1.0;
};

ReportPreview::ReportPreview(ReportDocument doc, QWidget* parent) : QDialog(parent), doc_(std::move(doc)) {
    setWindowTitle(doc_.name().isEmpty() ? u"打印预览"_s : u"打印预览 - "_s + doc_.name());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The key only appears in the tip and is not bound here. keyPressEvent and, for Escape,
    // QDialog act on it, so a changed key must be changed there too.
    const auto button = [this](const QString& text, const QKeySequence& key) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAccessibleName(text);
        b->setToolTip(key.isEmpty() ? text : u"%1（%2）"_s.arg(text, key.toString(QKeySequence::NativeText)));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    auto* printButton = button(u"打印"_s, QKeySequence::Print);
    firstButton_ = button(u"首页"_s, QKeySequence(Qt::CTRL | Qt::Key_Home));
    previousButton_ = button(u"上一页"_s, QKeySequence(Qt::Key_PageUp));
    nextButton_ = button(u"下一页"_s, QKeySequence(Qt::Key_PageDown));
    lastButton_ = button(u"末页"_s, QKeySequence(Qt::CTRL | Qt::Key_End));
    auto* closeButton = button(u"关闭"_s, QKeySequence(Qt::Key_Escape));
    pageLabel_ = new QLabel(this);
    pageLabel_->setMinimumWidth(120);
    pageLabel_->setAlignment(Qt::AlignCenter);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setAccessibleName(u"显示比例"_s);
    for (double z : kZooms) zoomBox_->addItem(u"%1%"_s.arg(qRound(z * 100)), z);
    zoomBox_->addItem(u"页宽"_s, kFitWidth);
    zoomBox_->addItem(u"整页"_s, kFitPage);

    auto* bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addSpacing(16);
    bar->addWidget(firstButton_);
    bar->addWidget(previousButton_);
    bar->addWidget(pageLabel_);
    bar->addWidget(nextButton_);
    bar->addWidget(lastButton_);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(u"显示比例："_s, this));
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(closeButton);

    // Takes the member and not the parameter, which has been moved from and ends with the
    // constructor.
    view_ = new ReportPageView(doc_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Mid);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(firstButton_, &QToolButton::clicked, this, [this] { setPage(0); });
    connect(previousButton_, &QToolButton::clicked, this, [this] { setPage(page_ - 1); });
    connect(nextButton_, &QToolButton::clicked, this, [this] { setPage(page_ + 1); });
    connect(lastButton_, &QToolButton::clicked, this, [this] { setPage(doc_.pageCount() - 1); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
    // activated fires only for a choice by the user, so the setCurrentIndex in setZoom does not
    // come back through zoomChosen.
    connect(zoomBox_, &QComboBox::activated, this, &ReportPreview::zoomChosen);

    resize(1000, 720);
    // Entry 3 of kZooms is 1.0, the starting value of zoom_; the index must follow if the table
    // changes.
    zoomBox_->setCurrentIndex(3);
    refresh();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setPage(int index) {
    // Callers may pass page_ - 1 or page_ + 1 unchecked. The inner max keeps the upper bound at 0
    // for a document without pages, as std::clamp needs its bounds in order.
    page_ = std::clamp(index, 0, std::max(0, doc_.pageCount() - 1));
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double factor) {
    zoom_ = std::clamp(factor, 0.1, 8.0);
    // Finds only factors listed in the box; after one such as 0.8 the box keeps its previous
    // entry.
    const int at = zoomBox_->findData(zoom_);
    if (at >= 0) zoomBox_->setCurrentIndex(at);
    refresh();
}

void ReportPreview::fitWidth() {
    const QSize at100 =
        QSize(doc_.page().width, doc_.page().height) * (logicalDpiX() / double(kUnitsPerInch));
    // With 976 pixels left between the gaps and a sheet 800 wide at full size, the zoom becomes
    // 1.22.
    const int room = scroll_->viewport()->width() - 2 * ReportPageView::kGap;
    if (at100.width() > 0) setZoom(room / double(at100.width()));
}

void ReportPreview::fitPage() {
    const double dpi = logicalDpiX() / double(kUnitsPerInch);
    const QSizeF at100(doc_.page().width * dpi, doc_.page().height * dpi);
    const QSize room =
        scroll_->viewport()->size() - QSize(2 * ReportPageView::kGap, 2 * ReportPageView::kGap);
    // Keeps a page without width or height out of the divisions below.
    if (at100.isEmpty()) return;
    // The tighter direction decides: 400 by 800 pixels of room for an 800 by 1000 sheet gives 0.5
    // and 0.8, so 0.5 is used.
    setZoom(std::min(room.width() / at100.width(), room.height() / at100.height()));
}

void ReportPreview::zoomChosen(int index) {
    const double z = zoomBox_->itemData(index).toDouble();
    if (z == kFitWidth)
        fitWidth();
    else if (z == kFitPage)
        fitPage();
    else
        setZoom(z);
}

void ReportPreview::refresh() {
    const int count = doc_.pageCount();
    pageLabel_->setText(u"第 %1 页 / 共 %2 页"_s.arg(page_ + 1).arg(count));
    firstButton_->setEnabled(page_ > 0);
    previousButton_->setEnabled(page_ > 0);
    // On the last of 3 pages page_ is 2, and 3 < 3 turns the button off.
    nextButton_->setEnabled(page_ + 1 < count);
    lastButton_->setEnabled(page_ + 1 < count);
    view_->showPage(page_, zoom_);
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Print)) {
        print();
    } else if (event->key() == Qt::Key_PageDown) {
        setPage(page_ + 1);
    } else if (event->key() == Qt::Key_PageUp) {
        setPage(page_ - 1);
    } else if (event->key() == Qt::Key_Home && event->modifiers() & Qt::ControlModifier) {
        setPage(0);
    } else if (event->key() == Qt::Key_End && event->modifiers() & Qt::ControlModifier) {
        setPage(doc_.pageCount() - 1);
    } else if (event->matches(QKeySequence::ZoomIn)) {
        setZoom(zoom_ * 1.25);
    } else if (event->matches(QKeySequence::ZoomOut)) {
        setZoom(zoom_ / 1.25);
    } else {
        // Leaves the remaining keys to the dialog, among them Escape, which closes it.
        QDialog::keyPressEvent(event);
    }
}

void ReportPreview::fail(const QString& text) {
    // A handler replaces the warning box, so no modal window opens when one is set.
    if (onError_)
        onError_(text);
    else
        QMessageBox::warning(this, u"打印"_s, text);
}

void ReportPreview::print() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        fail(u"没有找到打印机，请先安装打印机再试！"_s);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is built on this printer, so that the dialog opens with it chosen.
    if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"打印"_s);
    dialog.setMinMax(1, doc_.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Cancelling is no failure: nothing is reported and printed is not emitted.
    if (dialog.exec() != QDialog::Accepted) return;

    PrintOptions options;
    options.copies = std::max(1, printer.copyCount());
    // When all pages are chosen neither branch runs and the range keeps the defaults of
    // PrintOptions.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        options.fromPage = dialog.fromPage();
        options.toPage = dialog.toPage();
    } else if (dialog.printRange() == QAbstractPrintDialog::CurrentPage) {
        options.fromPage = options.toPage = page_ + 1;
    }
    if (const Result<void> done = printReport(doc_, printer, options); !done) {
        fail(done.error().text);
        return;
    }
    // Reached only after printReport succeeds, so listeners may take it as a completed call.
    emit printed();
}

}  // namespace tamsel
