/*
 * Shows a grid's columns as a modal list with a tick for each, and carries the ticks over to the
 * grid when done is pressed. The constructor fills rows_ from the grid, and list_ edits those rows
 * in place, so apply() only has to read them. Until then the grid is untouched, and cancelling
 * leaves it as it was.
 */
#include "framework/grid/column_dialog.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/xp_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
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
    // Each row keeps its column's index, because positions shift when columns are left out: of
    // columns 0, 1 and 2 with 1 unlisted, the second row carries index 2.
    for (int c = 0; c < grid->columnCountDeclared(); ++c)
        if (!look.leaveOutUnlisted || grid->gridColumn(c).listed)
            rows_.push_back({grid->gridColumn(c).caption, !grid->isColumnHidden(c), c});
    list_ = new XpGrid(grid->app(), this);
    list_->setObjectName(u"list"_s);
    list_->autosavesetting = false;
    using C = Column<ListedColumn>;
    list_->setColumns<ListedColumn>({
        {u"列名"_s, 240, &ListedColumn::colname, C::ReadOnly},
        {u"是否显示"_s, 80, &ListedColumn::colshow, C::Check},
    });
    // The list works on rows_ itself, so the vector is complete by now and is not resized later.
    list_->setEditableRows(rows_);
    list_->setCellsEditable(true);
    // The list has no menu of its own, and the grid's right-click menu is not offered on it.
    list_->setContextMenuPolicy(Qt::NoContextMenu);
    list_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionsMovable(false);
    // Starts on the tick of the first row, so the space bar works there at once.
    if (!rows_.empty()) list_->setCurrentIndex(list_->model()->index(0, 1));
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

// The list goes before the rows it shows.
XpGridSet::~XpGridSet() {
    // Qt would delete this child only in the base destructor, after rows_ is gone. Deleting it
    // here also takes it off the dialog's children, so it is not deleted twice.
    delete list_;
}

// Columns left out of the list keep the state they have.
void XpGridSet::apply() {
    for (const ListedColumn& row : rows_) grid_->setColumnHidden(row.colidx, !row.colshow);
}

}  // namespace tamsel
