#include "framework/grid/column_dialog.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

XpGridSet::XpGridSet(XpGrid* grid)
    : QDialog(grid->window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), grid_(grid) {
    setWindowTitle(u"表格设置"_s);
    setWindowIcon(picture(u"logo"_s));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* heading = new XpLabel(u"设置表格某列是否显示："_s, this);
    heading->setObjectName(u"sectionTitle"_s);
    column->addWidget(heading);
    list_ = new QTableWidget(grid->columnCountDeclared(), 2, this);
    list_->setHorizontalHeaderLabels({u"列名"_s, u"是否显示"_s});
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->setColumnWidth(1, 80);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setContextMenuPolicy(Qt::NoContextMenu);
    for (int c = 0; c < grid->columnCountDeclared(); ++c) {
        auto* name = new QTableWidgetItem(grid->gridColumn(c).caption);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list_->setItem(c, 0, name);
        auto* shown = new QTableWidgetItem;
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setCheckState(grid->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
        shown->setTextAlignment(Qt::AlignCenter);
        list_->setItem(c, 1, shown);
    }
    if (list_->rowCount() > 0) list_->setCurrentCell(0, 1);
    column->addWidget(list_, 1);
    auto [over, cancel] = addDoneDiscard(column, this);
    connect(over, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 420);
}

void XpGridSet::apply() {
    for (int c = 0; c < list_->rowCount(); ++c)
        grid_->setColumnHidden(c, list_->item(c, 1)->checkState() != Qt::Checked);
}

}  // namespace tamsel
