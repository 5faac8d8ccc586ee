/*
 * Lays out the quick print of a grid and lets its dialog give way to the preview. While exec runs,
 * preview leaves the report in pending_ and ends the dialog with kPreviewing; exec then shows the
 * report and runs the dialog again. Without exec, preview hides the dialog, shows the report and
 * brings the dialog back.
 */
#include "accounts/controls/grid_print.h"

#include "accounts/controls/xp_grid.h"
#include "framework/buttons.h"

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

constexpr int kLine = 104;  // a line's thickness
constexpr int kCaptionTop = 12500;
// One thickness short of the row's end: the line starts at 14896 and its 104 units end at 15000,
// which is kCaptionTop plus kRowHeight.
constexpr int kCaptionBottom = 15000 - kLine;
constexpr int kRowHeight = 2500;
constexpr int kRowBottom = kRowHeight - kLine;
constexpr int kTitleTop = 7500;
constexpr double kFramePen = 1;
constexpr double kHairline = 0;

void upright(ReportBand& band, int x, int top) {
    band.addLine({x, top}, {x, top + kRowHeight}, kFramePen);
}

void across(ReportBand& band, int left, int width, int y, double pen) {
    band.addLine({left, y}, {left + width, y}, pen);
}

}  // namespace

void quickPrintFrame(ReportTemplate& t, const ListFrame& f) {
    // The right rule stands one thickness inside the body: with left 1000 and body 50000 it starts
    // at 50896 and ends at 51000.
    const int L = f.left, BW = f.body, right = L + BW - kLine;
    upright(t.pageHeader, L, kCaptionTop + f.lower);
    upright(t.pageHeader, right, kCaptionTop + f.lower);
    across(t.pageHeader, L, BW, kCaptionTop + f.lower, kFramePen);
    across(t.pageHeader, L, BW, kCaptionBottom + f.lower, kHairline);
    // Keeps the page header's drawing reaching to the sheet's left edge, whatever the margin.
    across(t.pageHeader, 10, 10, kTitleTop, kFramePen);

    upright(t.detail, L, 0);
    upright(t.detail, right, 0);
    across(t.detail, L, BW, kRowBottom, kHairline);

    if (f.summary) {
        upright(t.summary, L, 0);
        upright(t.summary, right, 0);
        across(t.summary, L, BW, kRowBottom, kFramePen);
    }
}

ListStyle quickPrintStyle() {
    ListStyle style;
    style.narrowestPrinted = 10;
    style.crossingColumnPrints = false;
    style.columnRuleTop = 0;
    style.sumTop = 400;
    style.pageNumberWidth = 10000;
    style.frame = quickPrintFrame;
    return style;
}

XpGridPrint::XpGridPrint(AppContext& app, XpGrid& grid, const QString& title, QWidget* parent)
    : Print(app, grid, title, parent) {
    listStyle = quickPrintStyle();
    exitButton->hide();
}

namespace {
// The result with which the dialog steps aside for its preview.
constexpr int kPreviewing = 2;
}  // namespace

int XpGridPrint::exec() {
    running_ = true;
    int result = Print::exec();
    // Hiding a modal dialog ends its wait; it waits again once the preview is closed.
    for (; result == kPreviewing && pending_; result = Print::exec()) {
        ReportDocument doc = std::move(*pending_);
        // A moved-from optional still counts as filled, so the reset is what marks the report as
        // taken; otherwise the loop could show it again.
        pending_.reset();
        showPreview(std::move(doc));
    }
    running_ = false;
    return result;
}

void XpGridPrint::preview() {
    pending_ = buildReport();
    // Without a report the dialog simply stays open.
    if (!pending_) return;
    if (running_) {
        done(kPreviewing);
        return;
    }
    hide();
    ReportDocument doc = std::move(*pending_);
    pending_.reset();
    showPreview(std::move(doc));
    show();
}

void openGridPrint(AppContext& app, XpGrid& grid, const QString& title) {
    XpGridPrint dialog(app, grid, title, grid.window());
    if (!dialog.init()) return;
    dialog.exec();
}

}  // namespace tamsel::controls
