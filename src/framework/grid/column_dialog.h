#pragma once

#include <QDialog>

class QTableWidget;

namespace tamsel {

class XpGrid;

// Which of a grid's columns are shown.
class XpGridSet : public QDialog {
    Q_OBJECT
  public:
    explicit XpGridSet(XpGrid* grid);
    QTableWidget* list() const { return list_; }
    void apply();

  private:
    XpGrid* grid_;
    QTableWidget* list_;
};

}  // namespace tamsel
