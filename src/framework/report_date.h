#pragma once

#include "core/app_context.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;

namespace tamsel {

// The date range of a report: six ranges and two dates. Choosing a range sets both dates and presses the
// host's refresh button; a date typed by hand counts at the next refresh.
class ReportDate : public QWidget {
    Q_OBJECT
  public:
    ReportDate(AppContext& app, QWidget* parent);

    DateTime from() const;
    DateTime to() const;
    QComboBox* combo1() const { return combo1_; }
    // Sets the range entry as if chosen, and refreshes the host.
    void chooseRange(const QString& entry);
    // The dates of an entry on a given day.
    static std::pair<QDate, QDate> rangeOf(const QString& entry, QDate today);
    // Re-captions the "日期" and "过滤" pair.
    void setCaptions(const QString& first, const QString& second);

  signals:
    void datechange();

  private:
    void rangeChanged();
    AppContext& app_;
    QLabel* first_;
    QLabel* second_;
    QComboBox* combo1_;
    QDateEdit* dtp1_;
    QDateEdit* dtp2_;
};

}  // namespace tamsel
