#include "framework/date_box.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {
// The lowest date stands for none and shows as blank.
const QDate kNone(1752, 9, 14);
}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setMinimumDate(kNone);
    setSpecialValueText(u" "_s);
    setDisplayFormat(shortDateFormat());
    setDate(kNone);
}

DateTime DateBox::value() const {
    return date() == kNone ? DateTime() : DateTime::fromDate(date());
}

void DateBox::setValue(DateTime value) {
    setDate(value.isNull() ? kNone : value.date());
}

}  // namespace tamsel
