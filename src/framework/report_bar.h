#pragma once

#include <QVBoxLayout>

#include <functional>

class QHBoxLayout;

namespace tamsel {

class QuickSearchBox;
class Ref;
class ReportDate;
class ReportForm;
class XpComboBox;

// The rows over a report's list: the date range and the refresh button that choosing a range presses, the
// report's own boxes behind their captions, and the quick search at the right end. The controls come in
// the order they are added, which is also their Tab order.
class ReportBar : public QVBoxLayout {
  public:
    // Puts itself at the end of the form's body.
    explicit ReportBar(ReportForm* form);

    // The date range, then the refresh button; a click on it (or a range chosen) runs refresh.
    ReportDate* addDateRange(const std::function<void()>& refresh);
    // The refresh button alone, for a report whose period is not a date range.
    Ref* addRefresh(const std::function<void()>& refresh);
    Ref* refButton() const { return ref_; }
    // A drop-down list behind its caption, which is also its accessible name.
    XpComboBox* addBox(const QString& caption, const QString& objectName, int minimumWidth = 100);
    void add(QWidget* control);
    // "快速查找：" or another caption and its box at the right end of the row; the list it narrows is given
    // to the box once the grid exists.
    QuickSearchBox* addSearch(const QString& tooltip, const QString& caption = {});
    // Later controls go on a row of their own below.
    void newRow();

  private:
    ReportForm* form_;
    QHBoxLayout* row_ = nullptr;
    Ref* ref_ = nullptr;
    // Controls on the current row before its stretch.
    int leading_ = 0;
};

}  // namespace tamsel
