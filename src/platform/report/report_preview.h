#pragma once

#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace tamsel {

class ReportPageView;

// The report on screen, a page at a time: paging, zoom, and printing through the printer dialog.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    explicit ReportPreview(ReportDocument doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument& document() const { return doc_; }
    int currentPage() const { return page_; }  // from 0
    double zoom() const { return zoom_; }
    // The printer the print button starts from; the system's default printer when empty.
    void setPrinterName(const QString& name) { printerName_ = name; }
    // Where a refusal of the printer is told; a warning box by default.
    void setErrorHandler(std::function<void(const QString&)> handler) { onError_ = std::move(handler); }

    void setPage(int index);
    void setZoom(double factor);
    void fitWidth();
    void fitPage();

  public slots:
    // Asks for printer, copies and pages, then prints.
    void print();

  signals:
    void printed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void zoomChosen(int index);
    void refresh();
    void fail(const QString& text);

    ReportDocument doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    QString printerName_;
    std::function<void(const QString&)> onError_;
    QScrollArea* scroll_;
    ReportPageView* view_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QToolButton* firstButton_;
    QToolButton* previousButton_;
    QToolButton* nextButton_;
    QToolButton* lastButton_;
};

}  // namespace tamsel
