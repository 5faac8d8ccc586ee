#pragma once

#include "accounts/controls/controls.h"
#include "accounts/controls/month_view.h"

#include <QPointer>

namespace tamsel::controls {

class DownButton;
class DropDown;

// A combo box whose list is the month view; what the user typed is what the program reads.
class DatePicker : public XpComboBox {
    Q_OBJECT
  public:
    explicit DatePicker(const Clock* clock = nullptr, QWidget* parent = nullptr);
    QDate value() const;  // the empty date when the text holds none
    void setValue(const QDate& date);
    void showPopup() override;
    MonthView* monthview() const;

  private:
    const Clock* clock_;
    QPointer<DropDown> dropDown_;
    MonthView* view_ = nullptr;
};

// A text box and an arrow that drops down the month view.
class DatePicker2 : public QWidget {
    Q_OBJECT
  public:
    explicit DatePicker2(const Clock* clock = nullptr, QWidget* parent = nullptr);
    QDate value() const;
    // A date or a date-time gives its date, a null the empty date; anything else is ignored.
    void setValue(const QVariant& value);
    void setReadonly(bool on);
    void downclick();
    MonthView* monthview() const;
    XpTextBox* text() const { return text_; }

  signals:
    void interactiveChange();

  private:
    const Clock* clock_;
    XpTextBox* text_;
    DownButton* down_;
    QPointer<DropDown> dropDown_;
    MonthView* view_ = nullptr;
    bool readonly_ = false;
};

// A range of dates: one of seven ranges from a list, or two dates of the user's own.
class DateFilter : public QWidget {
    Q_OBJECT
  public:
    explicit DateFilter(const Clock* clock = nullptr, QWidget* parent = nullptr);
    bool showall() const { return showall_; }
    void setShowall(bool on);
    QDate datebegin() const;
    QDate dateend() const;
    void setDatebegin(const QDate& d);
    void setDateend(const QDate& d);
    XpComboBox* select() const { return select_; }
    DatePicker* dt1() const { return dt1_; }
    DatePicker* dt2() const { return dt2_; }

  signals:
    void interactiveChange();

  private:
    void apply(int entry);

    const Clock* clock_;
    bool showall_ = false;
    XpComboBox* select_;
    DatePicker* dt1_;
    DatePicker* dt2_;
};

}  // namespace tamsel::controls
