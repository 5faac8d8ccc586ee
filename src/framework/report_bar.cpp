/*
 * Stacks rows at the end of a report form's body and fills the current one from the left, with
 * leading_ as the insert position in front of that row's stretch. Except in the searching helper's
 * right-hand case, controls are placed through add(), so the order of calls is the order on
 * screen. newRow() starts counting afresh, and rows above it get no more controls.
 */
#include "framework/report_bar.h"

#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/quick_search_box.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "framework/xp_form.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ReportBar::ReportBar(ReportForm* form) : form_(form) {
    setSpacing(6);
    form->body()->addLayout(this);
    newRow();
}

void ReportBar::newRow() {
    row_ = new QHBoxLayout;
    row_->setSpacing(8);
    // Controls go before this stretch, the quick search after it.
    row_->addStretch(1);
    // Insert positions count within one row, so a new row starts at zero again.
    leading_ = 0;
    addLayout(row_);
}

void ReportBar::add(QWidget* control) {
    // With two controls placed, the next one goes to index 2 and pushes the stretch to index 3.
    row_->insertWidget(leading_++, control);
}

ReportDate* ReportBar::addDateRange(const std::function<void()>& refresh) {
    auto* dates = new ReportDate(form_->app(), form_);
    dates->setObjectName(u"reportdate"_s);
    add(dates);
    addRefresh(refresh);
    return dates;
}

Ref* ReportBar::addRefresh(const std::function<void()>& refresh) {
    ref_ = new Ref(form_);
    add(ref_);
    // The form is the context object, so the connection ends when the form is destroyed.
    QObject::connect(ref_, &QPushButton::clicked, form_, refresh);
    return ref_;
}

XpComboBox* ReportBar::addBox(const QString& caption, const QString& objectName, int minimumWidth) {
    auto* label = new XpLabel(caption, form_);
    auto* box = new XpComboBox(form_);
    box->setObjectName(objectName);
    box->setAccessibleName(caption);
    box->setMinimumWidth(minimumWidth);
    label->setBuddy(box);
    add(label);
    add(box);
    return box;
}

QuickSearchBox* ReportBar::addSearch(const QString& tooltip, const QString& caption) {
    auto* box = new QuickSearchBox(form_->app(), tooltip, form_);
    box->setMinimumWidth(200);
    if (!caption.isEmpty()) {
        box->label()->setText(caption);
        box->setAccessibleName(caption);
    }
    if (leading_ == 0) {
        // On a row of its own it stands at the left, like any other control.
        add(box->label());
        add(box);
    } else {
        // Appended behind the stretch and not counted in leading_, so a control added afterwards
        // still lands left of the stretch.
        row_->addWidget(box->label());
        row_->addWidget(box);
    }
    return box;
}

}  // namespace tamsel
