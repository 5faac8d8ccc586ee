/*
 * Shows lines of two texts in a drop-down and gives back the id of the chosen one. setLines stores
 * each id as user data in the first column, where value and setValue look it up. setLines and
 * showPopup cast the model and view to the types that the constructor installs, so those must stay
 * in step.
 */
#include "accounts/forms/choice_box.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace tamsel {

ChoiceBox::ChoiceBox(QWidget* parent) : controls::XpComboBox(parent) {
    auto* model = new QStandardItemModel(0, 2, this);
    setModel(model);
    auto* list = new QTreeView(this);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    setView(list);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
}

void ChoiceBox::setLines(const std::vector<ChoiceLine>& lines) {
    auto* model = static_cast<QStandardItemModel*>(this->model());
    model->removeRows(0, model->rowCount());
    for (const ChoiceLine& line : lines) {
        auto* first = new QStandardItem(line.text);
        first->setData(line.id, Qt::UserRole);
        auto* second = new QStandardItem(line.second);
        if (line.id.isEmpty()) {
            QFont bold = font();
            bold.setBold(true);
            first->setFont(bold);
        }
        model->appendRow({first, second});
    }
    // QComboBox selects the first row by itself when an empty box is filled; clearing it keeps
    // value() empty until a line is chosen.
    setCurrentIndex(-1);
}

QString ChoiceBox::value() const {
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), Qt::UserRole).toString();
}

bool ChoiceBox::setValue(const QString& id) {
    // An empty id matches nothing, so a heading cannot be set this way; on false the current
    // choice stays.
    for (int i = 0; i < count(); ++i)
        if (!id.isEmpty() && itemData(i, Qt::UserRole).toString() == id) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

void ChoiceBox::showPopup() {
    auto* list = static_cast<QTreeView*>(view());
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(1);
    // Texts of 100 and 60 pixels make the first column 124 and the list 124 + 60 + 24 = 208, or
    // the box's width if larger.
    list->setColumnWidth(0, list->columnWidth(0) + 24);
    const int wanted = list->columnWidth(0) + list->columnWidth(1) + 24;
    list->setMinimumWidth(std::max(wanted, width()));
    controls::XpComboBox::showPopup();
}

QString ChoiceBox::shownText() const {
    return currentText().trimmed();
}

void ChoiceBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tamsel
