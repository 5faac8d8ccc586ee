#pragma once

#include "platform/date_time.h"

#include <QDateEdit>

namespace tamsel {

// The date box of every screen: the short date with a calendar below it, one Tab stop. However the focus
// arrives, the whole text is selected, so that what is typed first is one whole date, as parseTypedDate reads
// it, taken as the box is left or Enter is pressed; a text that is no date is refused with a notice at the
// box, which keeps its value. The arrow keys, the wheel and a click inside the focused box step and type the
// year, month and day one by one.
class DateBox : public QDateEdit {
    Q_OBJECT
  public:
    // A box that may hold no date: an empty stored date shows empty and stays empty until a date is picked.
    explicit DateBox(QWidget* parent = nullptr);
    // A box that always holds a date, this one at first.
    explicit DateBox(QDate date, QWidget* parent = nullptr);
    DateTime value() const;
    void setValue(DateTime value);
    // What was typed as a whole date is taken or refused now; false when it was refused.
    bool takeTyped();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

  private:
    void setTyping(bool on);
    bool holdsNone() const;
    void showValue();
    // Selects the whole text for the next key, leaving the part that the arrow keys step as it was.
    void selectWhole();
    // Marks the box as having refused this text, with a notice at it; an empty text takes the mark away.
    void setRefused(const QString& typed);
    bool typing_ = false;
    // A click that left the box with a text it refused is held: it neither presses what it fell on nor
    // takes the focus away.
    bool holdingClick_ = false;
};

}  // namespace tamsel
