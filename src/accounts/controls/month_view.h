#pragma once

#include "core/services.h"

#include <QDate>
#include <QFrame>

#include <array>

class QLabel;
class QGridLayout;

namespace tamsel::controls {

// The date as the office writes it: the short form with a four-digit year. It is read by parseTypedDate.
QString shortDateText(const QDate& date);

// One month under a row of weekday names, paged by month and by year; a click on a day chooses it.
class MonthView : public QFrame {
    Q_OBJECT
  public:
    explicit MonthView(const Clock* clock = nullptr, QWidget* parent = nullptr);

    QDate value;     // a day of the month shown
    QDate oldvalue;  // the chosen day, highlighted while its month is shown
    void redraw();
    void dayClick(const QDate& date);
    void page(int months);
    QDate today() const;
    // Where a day stands in the grid: row from 0, column 0 for Sunday; -1 when it is not shown.
    int dayRow(int day) const;
    int dayColumn(int day) const;
    bool highlighted(int day) const;

  signals:
    void change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintDay(int day, bool lit);

    const Clock* clock_;
    QLabel* yearMonth_;
    QLabel* today_;
    QGridLayout* days_;
    std::array<QLabel*, 31> day_{};
};

}  // namespace tamsel::controls
