#pragma once

#include <QDialog>

#include <vector>

class QTableWidget;

namespace tamsel {

class XpGrid;

// How a column dialog reads: its heading, its two buttons, and whether columns kept out of it are left out.
struct ColumnListLook {
    QString heading = QStringLiteral("设置表格某列是否显示：");
    QString okCaption;      // empty: the standard one
    QString cancelCaption;  // empty: the standard one
    QString cancelPicture;
    bool leaveOutUnlisted = false;
    bool okIsDefault = false;
};

// Which of a grid's columns are shown.
class XpGridSet : public QDialog {
    Q_OBJECT
  public:
    explicit XpGridSet(XpGrid* grid, const ColumnListLook& look = {});
    QTableWidget* list() const { return list_; }
    // The grid column of each row of the list.
    const std::vector<int>& listedColumns() const { return columns_; }
    void apply();

  private:
    XpGrid* grid_;
    QTableWidget* list_;
    std::vector<int> columns_;
};

}  // namespace tamsel
