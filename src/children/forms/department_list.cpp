/*
 * Shows the departments as a clickable list and reports the chosen id through the clicked signal.
 * The entries are copied from the department table once, at construction, each carrying its id as
 * user data; chosen and choose work on that data, not on the text.
 */
#include "children/forms/department_list.h"

#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

DepartmentList::DepartmentList(AppContext& app, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* heading = new XpLabel(u"幼儿园部门列表"_s, this);
    list_ = new XpList(this);
    list_->setObjectName(u"departments"_s);
    list_->setAccessibleName(u"幼儿园部门列表"_s);
    heading->setBuddy(list_);
    for (const Department& d : app.department) {
        auto* item = new QListWidgetItem(d.depaName.trimmed(), list_);
        item->setData(Qt::UserRole, qint64(d.depaId));
    }
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    setMinimumWidth(150);
    setMaximumWidth(220);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit clicked(item->data(Qt::UserRole).toInt()); });
}

int DepartmentList::chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    // A list can have a current item that is not selected, so both are checked before its id
    // counts as chosen.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void DepartmentList::choose(int depaId) {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->data(Qt::UserRole).toInt() == depaId) {
            list_->setCurrentItem(item);
            // setCurrentItem does not raise itemClicked, so the signal is sent by hand. An id that
            // is not in the list changes nothing and sends nothing.
            emit clicked(depaId);
            return;
        }
    }
}

}  // namespace tamsel
