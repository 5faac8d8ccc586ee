/*
 * Adapts the framework grid to conditions over named fields and adds a right-click menu for
 * export, print and settings. changefilter wraps a condition into a test on a row's slot, using
 * the reader given to setFields, and passes it to the base grid as its narrowing.
 */
#include "accounts/controls/xp_grid.h"

#include "accounts/controls/grid_print.h"
#include "framework/to_excel.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

XpGrid::XpGrid(AppContext& app, QWidget* parent) : tamsel::XpGrid(app, parent) {
    verticalHeader()->setDefaultSectionSize(20);
    totalsRowInset = 6;
    columnListLook.heading = u"设置表格是否显示"_s;
    columnListLook.okCaption = u"确定(&O)"_s;
    columnListLook.cancelCaption = u" 取消(&C)"_s;
    columnListLook.cancelPicture = u"exit"_s;
    columnListLook.leaveOutUnlisted = true;
    columnListLook.okIsDefault = true;
}

void XpGrid::showEvent(QShowEvent* event) {
    // The title is looked up at the first show, when the grid sits in its final form and that form
    // has its title. A caption set by the host beforehand is kept; with no dialog among the
    // parents, the window's title is used.
    if (caption.isEmpty()) {
        QWidget* form = parentWidget();
        while (form && !qobject_cast<QDialog*>(form)) form = form->parentWidget();
        caption = (form ? form : window())->windowTitle();
    }
    tamsel::XpGrid::showEvent(event);
}

void XpGrid::setFields(std::function<QString(int slot, const QString& field)> fields) {
    fields_ = std::move(fields);
}

void XpGrid::changefilter(const Condition& condition) {
    // Without a condition, or without a way to read fields, the narrowing is lifted and every row
    // shows.
    if (!condition || !fields_) {
        setNarrowing(nullptr);
    } else {
        setNarrowing([this, condition](int slot) {
            // The condition asks for fields by name only, so the inner function binds the slot
            // being tested. The condition is copied, while fields_ is read through this at each
            // test, so a later setFields applies to a filter already in place.
            return condition([this, slot](const QString& field) { return fields_(slot, field); });
        });
    }
    // A host that follows the current row sees the new one even when it kept its place in the view.
    emit currentSlotChanged(currentSlot());
}

void XpGrid::excel(const QString& proposedName) {
    toExcel(app(), *this, proposedName.isEmpty() ? caption : proposedName, ExportOrder::Declared);
    emit excelRan();
}

void XpGrid::openSettings() {
    openColumnDialog();
}

void XpGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* exportEntry = menu.addAction(u"导出(&E)"_s);
    QAction* printEntry = menu.addAction(u"打印(&P)"_s);
    menu.addSeparator();
    QAction* settingsEntry = menu.addAction(u"设置(&S)"_s);
    // exec waits for the choice and returns null when the menu is dismissed; then no branch
    // matches and nothing happens.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == exportEntry)
        excel();
    else if (chosen == printEntry)
        openGridPrint(app(), *this, caption);
    else if (chosen == settingsEntry)
        openSettings();
}

}  // namespace tamsel::controls
