/*
 * Turns a named range into two dates and tells the host about it. A choice in the list and a call
 * of chooseRange() both end in rangeChanged(), which works out the dates with rangeOf(), fills
 * both pickers, emits datechange() and then clicks the refresh button. from() and to() read the
 * pickers, so a date typed by hand needs no extra state.
 */
#include "framework/report_date.h"

#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QStringList& entries() {
    // rangeOf() compares these texts literally; an entry worded differently here than there would
    // fall through to the range of today alone.
    static const QStringList list = {u"显示当天"_s, u"显示当月"_s, u"显示上月"_s,
                                     u"显示当年"_s, u"显示上年"_s, u"显示所有"_s};
    return list;
}

QDateEdit* makePicker(QWidget* parent, const QString& name) {
    auto* picker = new DateBox(QDate::currentDate(), parent);
    picker->setMinimumWidth(120);
    picker->setAccessibleName(name);
    return picker;
}

}  // namespace

ReportDate::ReportDate(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Each pair of captions reads as one: "日期过滤", "自定义日期从".
    const auto pair = [row](QLabel* a, QLabel* b) {
        auto* both = new QHBoxLayout;
        both->setSpacing(0);
        both->addWidget(a);
        both->addWidget(b);
        row->addLayout(both);
    };
    first_ = new XpLabel(u"日期"_s, this);
    second_ = new XpLabel(u"过滤"_s, this);
    pair(first_, second_);
    combo1_ = new XpComboBox(this);
    combo1_->addItems(entries());
    combo1_->setAccessibleName(u"日期过滤"_s);
    row->addWidget(combo1_);
    row->addSpacing(8);
    pair(new XpLabel(u"自定义"_s, this), new XpLabel(u"日期从"_s, this));
    dtp1_ = makePicker(this, u"日期从"_s);
    row->addWidget(dtp1_);
    row->addWidget(new XpLabel(u"至"_s, this));
    dtp2_ = makePicker(this, u"至"_s);
    row->addWidget(dtp2_);
    // The application's clock decides what today is when there is one; this replaces the system
    // date that makePicker() put in.
    const QDate today = app_.clock ? app_.clock->today().date() : QDate::currentDate();
    dtp1_->setDate(today);
    dtp2_->setDate(today);
    // activated comes only from a choice by the user, not from setCurrentText(), which is why
    // chooseRange() calls rangeChanged() itself.
    connect(combo1_, &QComboBox::activated, this, [this] { rangeChanged(); });
}

std::pair<QDate, QDate> ReportDate::rangeOf(const QString& entry, QDate t) {
    const QDate firstOfMonth(t.year(), t.month(), 1);
    if (entry == u"显示当月"_s) return {firstOfMonth, t};
    // The first of this month serves for both ends: on 15 March 2024 it is 1 March, so the range
    // is 1 February to 29 February, whatever the length of the month.
    if (entry == u"显示上月"_s) return {firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    // The year runs on to 31 December, past today, whereas the current month above stops at today.
    if (entry == u"显示当年"_s) return {QDate(t.year(), 1, 1), QDate(t.year(), 12, 31)};
    if (entry == u"显示上年"_s) return {QDate(t.year() - 1, 1, 1), QDate(t.year() - 1, 12, 31)};
    if (entry == u"显示所有"_s) return {QDate(1900, 1, 1), QDate(t.year() + 30, 12, 31)};
    // "显示当天" and any text not matched above give the single day.
    return {t, t};
}

void ReportDate::chooseRange(const QString& entry) {
    combo1_->setCurrentText(entry);
    rangeChanged();
}

void ReportDate::setCaptions(const QString& first, const QString& second) {
    first_->setText(first);
    second_->setText(second);
}

void ReportDate::rangeChanged() {
    const QDate today = app_.clock ? app_.clock->today().date() : QDate::currentDate();
    const auto [from, to] = rangeOf(combo1_->currentText(), today);
    // Both dates are set before the signal and the click, so that whoever reacts reads the
    // complete new range.
    dtp1_->setDate(from);
    dtp2_->setDate(to);
    emit datechange();
    // The host's refresh button is the one named Ref.
    if (auto* ref = window()->findChild<QPushButton*>(u"Ref"_s)) ref->click();
}

DateTime ReportDate::from() const {
    return DateTime::fromDate(dtp1_->date());
}
DateTime ReportDate::to() const {
    return DateTime::fromDate(dtp2_->date());
}

}  // namespace tamsel
