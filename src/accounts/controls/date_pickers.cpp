/*
 * Lets the user enter dates by typing or from a month view that drops down under the field. Both
 * pickers keep their date as text: value() parses what stands in the box, and setValue writes the
 * short form of a date there. They share dropMonthView, which hands the chosen day back through a
 * callback to setValue. The filter puts two pickers beside a list of ranges, and apply turns the
 * chosen entry into their two dates.
 */
#include "accounts/controls/date_pickers.h"

#include "accounts/controls/down_button.h"
#include "accounts/controls/drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

QDate todayOf(const Clock* clock) {
    return clock ? clock->today().date() : QDate::currentDate();
}

// Drops a month view under a field, starting from its date; the choice goes to the field.
MonthView* dropMonthView(QWidget* field, const Clock* clock, const QDate& date, QPointer<DropDown>& slot,
                         const std::function<void(const QDate&)>& chosen) {
    auto* popup = new DropDown(field);
    auto* view = new MonthView(clock, popup);
    // A field whose text is no date opens the view at today.
    view->value = view->oldvalue = date.isValid() ? date : todayOf(clock);
    view->redraw();
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // chosen is captured by value, since the reference passed in ends with this call while the
    // popup lives on.
    QObject::connect(view, &MonthView::change, popup, [popup, view, chosen] {
        chosen(view->value);
        popup->close();
    });
    // slot is a member of the field, so the field is the context of this connection too. Emptying
    // the slot lets the next drop-down open.
    QObject::connect(popup, &DropDown::closed, field, [&slot] { slot = nullptr; });
    slot = popup;
    popup->open();
    view->setFocus();
    return view;
}

}  // namespace

DatePicker::DatePicker(const Clock* clock, QWidget* parent) : XpComboBox(parent), clock_(clock) {
    setObjectName(u"datepicker"_s);
    setEditable(true);
    setValue(todayOf(clock));
}

QDate DatePicker::value() const {
    return parseTypedDate(currentText());
}

void DatePicker::setValue(const QDate& date) {
    // The list holds just the current date, as the text to show; showPopup puts the month view in
    // its place.
    clear();
    addItem(shortDateText(date));
    setCurrentIndex(0);
}

void DatePicker::showPopup() {
    if (dropDown_) return;
    view_ = dropMonthView(this, clock_, value(), dropDown_, [this](const QDate& d) { setValue(d); });
}

MonthView* DatePicker::monthview() const {
    // view_ is a plain pointer that is not reset when the popup closes, so it counts only while
    // dropDown_ is set.
    return dropDown_ ? view_ : nullptr;
}

// The button is built on text_, so text_ must stay declared before down_ in the class.
DatePicker2::DatePicker2(const Clock* clock, QWidget* parent)
    : QWidget(parent), clock_(clock), text_(new XpTextBox(this)), down_(new DownButton(text_)) {
    setObjectName(u"datepicker2"_s);
    text_->setObjectName(u"Text"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text_, 1);
    setFocusProxy(text_);
    text_->setText(shortDateText(todayOf(clock)));
    // textEdited comes from typing and not from setText, so setValue raises no interactiveChange.
    connect(text_, &QLineEdit::textEdited, this, &DatePicker2::interactiveChange);
    connect(down_, &DownButton::clicked, this, [this] {
        text_->setFocus();
        downclick();
    });
}

QDate DatePicker2::value() const {
    return parseTypedDate(text_->text());
}

void DatePicker2::setValue(const QVariant& v) {
    if (v.isNull()) {
        text_->clear();
    } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        text_->setText(shortDateText(v.toDate()));
    }
}

void DatePicker2::setReadonly(bool on) {
    readonly_ = on;
    text_->setReadOnly(on);
    down_->setEnabled(!on);
}

void DatePicker2::downclick() {
    // Guards against a second popup, and against a direct call while the field is read-only or
    // disabled.
    if (dropDown_ || readonly_ || !isEnabled()) return;
    view_ = dropMonthView(this, clock_, value(), dropDown_, [this](const QDate& d) { setValue(d); });
}

MonthView* DatePicker2::monthview() const {
    return dropDown_ ? view_ : nullptr;
}

DateFilter::DateFilter(const Clock* clock, QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      select_(new XpComboBox(this)),
      dt1_(new DatePicker(clock, this)),
      dt2_(new DatePicker(clock, this)) {
    setObjectName(u"datefilter"_s);
    select_->setObjectName(u"Select"_s);
    // Filling the empty box selects its first entry, "今天", which agrees with the two pickers
    // starting at today. apply depends on this order of the entries.
    select_->addItems({u"今天"_s, u"昨天"_s, u"本月"_s, u"上月"_s, u"今年"_s, u"全部"_s, u"自定义"_s});
    select_->setAccessibleName(u"显示"_s);
    dt1_->setObjectName(u"dt1"_s);
    dt1_->setAccessibleName(u"从"_s);
    dt2_->setObjectName(u"dt2"_s);
    dt2_->setAccessibleName(u"到"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"显示："_s, this));
    row->addWidget(select_);
    row->addWidget(new QLabel(u"从"_s, this));
    row->addWidget(dt1_);
    row->addWidget(new QLabel(u"到"_s, this));
    row->addWidget(dt2_);
    connect(select_, &QComboBox::activated, this, &DateFilter::apply);
}

// On 15 March 2024, "本月" gives 1 to 15 March, "上月" 1 to 29 February and "今年" 1 January to 31
// December. "自定义" leaves both dates as they are.
void DateFilter::apply(int entry) {
    showall_ = false;
    const QDate today = todayOf(clock_);
    const QDate monthStart(today.year(), today.month(), 1);
    switch (entry) {
        case 0:
            setDatebegin(today), setDateend(today);
            break;
        case 1:
            setDatebegin(today.addDays(-1)), setDateend(today.addDays(-1));
            break;
        case 2:
            setDatebegin(monthStart), setDateend(today);
            break;
        case 3:
            setDatebegin(monthStart.addMonths(-1)), setDateend(monthStart.addDays(-1));
            break;
        case 4:
            setDatebegin(QDate(today.year(), 1, 1)), setDateend(QDate(today.year(), 12, 31));
            break;
        case 5:
            // "全部" still sets real bounds, so code that reads the two dates gets a wide range.
            setDatebegin(QDate(1900, 1, 1)), setDateend(QDate(2999, 1, 1));
            showall_ = true;
            break;
        default:
            break;
    }
    dt1_->setEnabled(!showall_);
    dt2_->setEnabled(!showall_);
    // With entry 6 no range has been chosen yet, so nothing is announced.
    if (entry != 6) emit interactiveChange();
}

void DateFilter::setShowall(bool on) {
    showall_ = on;
    // setCurrentIndex does not emit activated, so apply has to be called here.
    if (on) select_->setCurrentIndex(5);
    apply(select_->currentIndex());
}

QDate DateFilter::datebegin() const {
    return dt1_->value();
}
QDate DateFilter::dateend() const {
    return dt2_->value();
}
void DateFilter::setDatebegin(const QDate& d) {
    dt1_->setValue(d);
}
void DateFilter::setDateend(const QDate& d) {
    dt2_->setValue(d);
}

}  // namespace tamsel::controls
