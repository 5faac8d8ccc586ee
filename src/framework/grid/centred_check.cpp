/*
 * Paints a checkable cell in two passes, first the cell without its box and then the box alone in
 * the middle, and toggles the value by mouse or key. Painting and hit testing both take the place
 * of the box from boxRect(), so the area that reacts is the one drawn. The new state goes to the
 * model through Qt::CheckStateRole, the role that painting reads it from.
 */
#include "framework/grid/centred_check.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tamsel {

namespace {

// An option may come without a widget; the application's style then stands in.
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

QRect CentredCheck::boxRect(const QStyleOptionViewItem& option) {
    QStyle* style = styleOf(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // A 16 by 16 box in a cell 80 wide and 24 high starts 32 from the left and 4 from the top.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

void CentredCheck::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // A cell whose model gives no check state is painted as usual.
    if (!(cell.features & QStyleOptionViewItem::HasCheckIndicator)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* style = styleOf(cell);
    const Qt::CheckState state = cell.checkState;
    // The cell's background, selection and focus frame, without its own box.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // The text would otherwise be drawn under the centred box.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionViewItem box(cell);
    box.rect = boxRect(option);
    // The focus frame was drawn with the cell and must not appear again around the box.
    box.state &= ~QStyle::State_HasFocus;
    box.state |= state == Qt::Checked            ? QStyle::State_On
                 : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                 : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, box.widget);
}

bool CentredCheck::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    const Qt::ItemFlags flags = model->flags(index);
    // The model and the view must both allow the change; false leaves the event to the view.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) ||
        !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !boxRect(option).contains(mouse->position().toPoint()))
                return false;
            // Press and double click on the box are reported as handled, so that the view does not
            // open an editor for them.
            if (event->type() != QEvent::MouseButtonRelease) return true;  // the release ticks
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
            break;
        }
        default:
            return false;
    }
    // A partially checked cell is not Checked, so it becomes Checked. The result is that of
    // setData(), false when the model refuses.
    const bool ticked = value.toInt() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace tamsel
