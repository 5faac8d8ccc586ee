#pragma once

#include "platform/report/report_layout.h"
#include "platform/report/report_template.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tamsel {

// An item of a template by its place: the band and the index among the band's items.
struct DesignItem {
    BandKind band = BandKind::PageHeader;
    int index = -1;
    bool operator==(const DesignItem&) const = default;
};

// What a field shows on the design sheet in place of a value: its name in brackets.
QString designCaption(const ValueRef& ref);
// Every value a template may show: those it declares and those its fields use, each once.
std::vector<ValueRef> offeredValues(const ReportTemplate& report);
// Values to preview a template with: amounts where a field prints a number, the value's name elsewhere,
// and three detail rows.
ReportData sampleData(const ReportTemplate& report);

// The design sheet: the bands one below the other, drawn by the report engine with the values' names in
// place of values. Items are selected, dragged, resized by their corner and nudged with the arrow keys;
// a band's height is dragged at its lower edge. Every change can be undone.
class ReportDesigner final : public QWidget {
    Q_OBJECT
  public:
    explicit ReportDesigner(QWidget* parent = nullptr);

    void setReport(ReportTemplate report);
    const ReportTemplate& report() const { return report_; }
    bool isModified() const { return report_ != saved_; }
    void markSaved() {
        saved_ = report_;
        emit changed();
    }

    std::optional<DesignItem> selection() const { return selection_; }
    void select(std::optional<DesignItem> item);
    const ReportItem* selectedItem() const;
    // The band last clicked, where new items go.
    BandKind currentBand() const { return band_; }

    // Changes the template as one undoable step.
    void edit(const std::function<void(ReportTemplate&)>& change);
    // Changes the selected item as one undoable step.
    void editSelected(const std::function<void(ReportItem&)>& change);
    void addLabel(const QString& text);
    void addValue(const ValueRef& ref);
    void removeSelected();
    void nudge(int dx, int dy, bool resize);
    void setBandHeight(BandKind band, int height);
    bool canUndo() const { return !undo_.empty(); }
    void undo();

    double scale() const { return scale_; }  // pixels per report unit
    void setZoom(double zoom);
    // Where a band's top lies on the sheet, in pixels.
    int bandTop(BandKind band) const;
    // The pixel point of a point of a band.
    QPoint toPixels(BandKind band, QPoint units) const;

    QSize sizeHint() const override;

  signals:
    void changed();
    void selectionChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Drag { None, Move, Resize, BandHeight };
    std::optional<BandKind> bandAt(int y) const;
    std::optional<DesignItem> itemAt(QPoint pixel) const;
    QRect itemPixels(const DesignItem& item) const;
    void paintBand(QPainter& painter, BandKind kind) const;
    void pushUndo();
    void changedLayout();

    ReportTemplate report_;
    ReportTemplate saved_;
    std::vector<ReportTemplate> undo_;
    std::optional<DesignItem> selection_;
    BandKind band_ = BandKind::PageHeader;
    double zoom_ = 1.0;
    double scale_ = 0;
    Drag drag_ = Drag::None;
    BandKind dragBand_ = BandKind::PageHeader;
    QPoint dragStart_;
    ReportTemplate dragOrigin_;
};

}  // namespace tamsel
