/*
 * Shows one month as a grid of 31 reusable day labels and reports the day clicked. Paging moves
 * value and calls redraw(), which puts the labels into their cells again, while oldvalue keeps the
 * highlighted day. Mouse events of the day labels and of the today line arrive through
 * eventFilter(), which paints the hover and passes a click to dayClick().
 */
#include "accounts/controls/month_view.h"

#include "framework/pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

const QColor kSelectFore(255, 255, 255);
const QColor kSelectBack(49, 106, 197);

}  // namespace

// An invalid date gives an empty string.
QString shortDateText(const QDate& date) {
    return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
}

MonthView::MonthView(const Clock* clock, QWidget* parent)
    : QFrame(parent), clock_(clock), yearMonth_(new QLabel(this)), today_(new QLabel(this)) {
    setObjectName(u"monthview"_s);
    setFocusPolicy(Qt::StrongFocus);
    value = oldvalue = today();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    const auto button = [this, top](const QString& name, const QString& pictureName, const QString& tip,
                                    int months) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(picture(pictureName));
        b->setAutoRaise(true);
        // The buttons take no focus, so the page keys still reach the view after a click on one of
        // them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAccessibleName(tip);
        connect(b, &QToolButton::clicked, this, [this, months] { page(months); });
        top->addWidget(b);
    };
    button(u"YearGoLast"_s, u"l2"_s, u"上一年"_s, -12);
    button(u"MonthGoLast"_s, u"l1"_s, u"上一月"_s, -1);
    yearMonth_->setObjectName(u"YearMonth"_s);
    yearMonth_->setAlignment(Qt::AlignCenter);
    top->addWidget(yearMonth_, 1);
    button(u"MonthGoNext"_s, u"r1"_s, u"下一月"_s, 1);
    button(u"YearGoNext"_s, u"r2"_s, u"下一年"_s, 12);
    column->addLayout(top);
    days_ = new QGridLayout;
    days_->setSpacing(2);
    const char16_t* weekdays[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    for (int i = 0; i < 7; ++i) {
        auto* w = new QLabel(QString::fromUtf16(weekdays[i]), this);
        w->setObjectName(u"Week"_s + QString::number(i + 1));
        w->setAlignment(Qt::AlignCenter);
        days_->addWidget(w, 0, i);
    }
    for (int d = 1; d <= 31; ++d) {
        auto* label = new QLabel(QString::number(d), this);
        label->setObjectName(u"Day"_s + QString::number(d));
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setMinimumSize(24, 20);
        label->installEventFilter(this);
        day_[size_t(d - 1)] = label;
    }
    column->addLayout(days_);
    today_->setObjectName(u"today"_s);
    today_->setText(u"今天："_s + shortDateText(today()));
    today_->setCursor(Qt::PointingHandCursor);
    today_->installEventFilter(this);
    column->addWidget(today_);
    redraw();
}

// Without a clock the system date is used.
QDate MonthView::today() const {
    return clock_ ? clock_->today().date() : QDate::currentDate();
}

void MonthView::redraw() {
    if (!value.isValid()) value = today();
    yearMonth_->setText(QString::number(value.year()) + u"年"_s + QString::number(value.month()) + u"月"_s);
    const QDate first(value.year(), value.month(), 1);
    const int last = first.daysInMonth();
    int row = 1;
    for (int d = 1; d <= 31; ++d) {
        QLabel* label = day_[size_t(d - 1)];
        // The same day falls in another column in another month, so each label leaves its old cell
        // first; days past the month's end stay out of the grid and hidden.
        days_->removeWidget(label);
        if (d > last) {
            label->hide();
            label->setProperty("row", -1);
            continue;
        }
        const QDate date(value.year(), value.month(), d);
        // Qt counts Monday as 1 and Sunday as 7, so 7 % 7 puts Sunday in column 0. In a 31-day
        // month that begins on a Saturday, day 1 stands alone in column 6, day 2 opens the next
        // row, and days 30 and 31 fill a sixth row.
        const int col = date.dayOfWeek() % 7;  // Sunday first
        days_->addWidget(label, row, col);
        // Grid row 0 holds the weekday names, so the stored row is one less than the layout's.
        label->setProperty("row", row - 1);
        label->setProperty("column", col);
        label->show();
        paintDay(d, date == oldvalue);
        if (col == 6) ++row;
    }
}

void MonthView::paintDay(int day, bool lit) {
    QLabel* label = day_[size_t(day - 1)];
    // A label paints its Window colour only while the background fill is on.
    label->setAutoFillBackground(lit);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, lit ? kSelectBack : Qt::transparent);
    p.setColor(QPalette::WindowText, lit ? kSelectFore : Qt::black);
    label->setPalette(p);
    label->setProperty("lit", lit);
}

// The day must be 1 to 31, as the array is indexed unchecked. isHidden() reports only the label's
// own state, so the answer is right even before the view itself is on screen.
int MonthView::dayRow(int day) const {
    return day_[size_t(day - 1)]->isHidden() ? -1 : day_[size_t(day - 1)]->property("row").toInt();
}
int MonthView::dayColumn(int day) const {
    return day_[size_t(day - 1)]->isHidden() ? -1 : day_[size_t(day - 1)]->property("column").toInt();
}
bool MonthView::highlighted(int day) const {
    return day_[size_t(day - 1)]->property("lit").toBool();
}

// The shortened day is kept for the next page: 31 January goes to 28 February in a common year and
// from there to 28 March.
void MonthView::page(int months) {
    value = value.addMonths(months);  // a shorter month takes its last day
    redraw();
}

void MonthView::dayClick(const QDate& date) {
    // The signal carries no date, so value is set first for listeners to read.
    value = date;
    emit change();
}

void MonthView::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is masked out, so the page keys of the keypad work as well.
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool down = event->key() == Qt::Key_PageDown, up = event->key() == Qt::Key_PageUp;
    if ((down || up) && mods == Qt::NoModifier) return page(down ? -1 : 1);
    if ((down || up) && mods == Qt::ControlModifier) return page(down ? -12 : 12);
    QFrame::keyPressEvent(event);
}

bool MonthView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == today_) {
        // A double-click also delivers releases: the first returns the view to today, then the
        // double-click itself chooses today through dayClick().
        if (event->type() == QEvent::MouseButtonRelease) {
            value = oldvalue = today();
            redraw();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            dayClick(today());
        }
        return QFrame::eventFilter(watched, event);
    }
    for (int d = 1; d <= 31; ++d) {
        if (watched != day_[size_t(d - 1)]) continue;
        const QDate date(value.year(), value.month(), d);
        if (event->type() == QEvent::Enter) paintDay(d, true);
        // When the pointer leaves, only the chosen day stays lit.
        if (event->type() == QEvent::Leave) paintDay(d, date == oldvalue);
        if (event->type() == QEvent::MouseButtonRelease) dayClick(date);
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace tamsel::controls
