#pragma once

#include <QStyledItemDelegate>

namespace tamsel {

// Draws a cell's tick box in the middle of the cell rather than against its left edge, and ticks it by a
// click on the box or by the space bar.
class CentredCheck : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Where the box of a cell stands.
    static QRect boxRect(const QStyleOptionViewItem& option);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace tamsel
