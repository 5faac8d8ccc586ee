#pragma once

#include <QDialog>

#include <vector>

namespace tamsel {

class XpGrid;

// A row of the column dialog's list: a column of the grid being set.
struct ListedColumn {
    QString colname;
    bool colshow = false;
    int colidx = 0;
};

// How a column dialog reads: its heading, its two buttons, and whether columns kept out of it are left out.
struct ColumnListLook {
    QString heading = QStringLiteral("设置表格某列是否显示：");
    QString okCaption;      // empty: the standard one
    QString cancelCaption;  // empty: the standard one
    QString cancelPicture;
    bool leaveOutUnlisted = false;
    bool okIsDefault = false;
};

// Which of a grid's columns are shown. The list is a grid itself, which sorts by its headers.
class XpGridSet : public QDialog {
    Q_OBJECT
  public:
    explicit XpGridSet(XpGrid* grid, const ColumnListLook& look = {});
    ~XpGridSet() override;
    XpGrid* list() const { return list_; }
    // The list's rows in the grid's column order, whatever order the list shows them in.
    const std::vector<ListedColumn>& listed() const { return rows_; }
    void apply();

  private:
    XpGrid* grid_;
    XpGrid* list_;
    std::vector<ListedColumn> rows_;
};

}  // namespace tamsel
