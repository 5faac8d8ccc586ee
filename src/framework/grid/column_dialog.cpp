#include "framework/grid/column_dialog.h"

#include "framework/buttons.h"
#include "framework/grid/centred_check.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/xp_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

XpGridSet::XpGridSet(XpGrid* grid, const ColumnListLook& look)
    : QDialog(grid->window(), Qt::Dialog | titleBarHints(TitleButtons::CloseOnly)), grid_(grid) {
    setObjectName(u"xpgridset"_s);
    setWindowTitle(u"表格设置"_s);
    setWindowIcon(picture(u"logo"_s));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* heading = new XpLabel(look.heading, this);
    heading->setObjectName(u"sectionTitle"_s);
    column->addWidget(heading);
    for (int c = 0; c < grid->columnCountDeclared(); ++c)
        if (!look.leaveOutUnlisted || grid->gridColumn(c).listed) columns_.push_back(c);
    list_ = new QTableWidget(int(columns_.size()), 2, this);
    list_->setHorizontalHeaderLabels({u"列名"_s, u"是否显示"_s});
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->setColumnWidth(1, 80);
    list_->setItemDelegateForColumn(1, new CentredCheck(list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setContextMenuPolicy(Qt::NoContextMenu);
    for (int row = 0; row < int(columns_.size()); ++row) {
        const int c = columns_[size_t(row)];
        auto* name = new QTableWidgetItem(grid->gridColumn(c).caption);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list_->setItem(row, 0, name);
        auto* shown = new QTableWidgetItem;
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setCheckState(grid->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
        list_->setItem(row, 1, shown);
    }
    if (list_->rowCount() > 0) list_->setCurrentCell(0, 1);
    column->addWidget(list_, 1);
    auto [over, cancel] = addDoneDiscard(column, this);
    if (!look.okCaption.isEmpty()) over->setCaption(look.okCaption);
    if (!look.cancelCaption.isEmpty()) cancel->setCaption(look.cancelCaption);
    if (!look.cancelPicture.isEmpty()) cancel->setIcon(picture(look.cancelPicture));
    over->setDefault(look.okIsDefault);
    over->setObjectName(u"ok"_s);
    cancel->setObjectName(u"cancel"_s);
    connect(over, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 420);
}

void XpGridSet::apply() {
    for (int row = 0; row < list_->rowCount(); ++row)
        grid_->setColumnHidden(columns_[size_t(row)], list_->item(row, 1)->checkState() != Qt::Checked);
}

}  // namespace tamsel
