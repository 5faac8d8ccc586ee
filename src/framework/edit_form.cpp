/*
 * Builds the shell of a list screen and carries out its cycle of browsing, editing, saving and
 * discarding. The constructor lays out the title, the body with the grid and the button row; a
 * screen then binds its table or its own rows, which fills the functions that turn keys into grid
 * slots and back, and init() shows the result in browse mode. The buttons run virtual methods, so
 * a screen can replace one step and keep the rest. Edits collect in the bound table until onOver()
 * commits them or discardPending() reverts them. With a separate editor the two modes are switched
 * off, and runEditor() rebuilds the list after the editor returns.
 */
#include "framework/edit_form.h"

#include "core/transaction.h"
#include "framework/class_tree.h"
#include "framework/labels.h"
#include "framework/print/print_dialog.h"
#include "framework/quick_search_box.h"
#include "framework/report_date.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"
#include "framework/to_excel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

EditForm::EditForm(AppContext& app, QWidget* parent, QString module, const QString& caption)
    : XpForm(app, parent, std::move(module)) {
    setWindowTitle(caption);
    setMinimumSize(500, 350);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    titleshape1_ = new TitleBand(u"wizbase"_s, caption, this);
    root->addWidget(titleshape1_);
    body_ = new QVBoxLayout;
    body_->setSpacing(8);
    xpgrid1 = new XpGrid(app, this);
    xpgrid1->setObjectName(u"Xpgrid1"_s);
    body_->addWidget(xpgrid1, 1);
    root->addLayout(body_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    leftButtons_ = new QHBoxLayout;
    leftButtons_->setSpacing(8);
    rightButtons_ = new QHBoxLayout;
    rightButtons_->setSpacing(8);
    add = new Add(this);
    edit = new Edit(this);
    deleteButton = new DeleteButton(this);
    over = new Over(this);
    cancel = new Cancel(this);
    excel = new Excel(this);
    printer = new Printer(this);
    printer->hide();
    ref = new Ref(this);
    exit = new Exit(this);
    // The casts give the braced list one element type; pointers to different button classes would
    // not deduce to a common one.
    for (QPushButton* b : {static_cast<QPushButton*>(add), static_cast<QPushButton*>(edit),
                           static_cast<QPushButton*>(deleteButton), static_cast<QPushButton*>(over),
                           static_cast<QPushButton*>(cancel)})
        leftButtons_->addWidget(b);
    for (QPushButton* b : {static_cast<QPushButton*>(excel), static_cast<QPushButton*>(printer),
                           static_cast<QPushButton*>(ref), static_cast<QPushButton*>(exit)})
        rightButtons_->addWidget(b);
    buttons->addLayout(leftButtons_);
    buttons->addStretch(1);
    buttons->addLayout(rightButtons_);
    root->addLayout(buttons);
    ref->hide();
    excel->setEnabled(false);  // a list that exports gives it its action
    add->setEnabled(false);
    over->setEnabled(false);
    cancel->setEnabled(false);

    // The lambdas call virtual methods at the time of the click, so a screen's override runs
    // although the connection is made here in the base constructor.
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(edit, &QPushButton::clicked, this, [this] { onEdit(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(over, &QPushButton::clicked, this, [this] { onOver(); });
    connect(cancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

EditForm::~EditForm() {
    discardPending();
}

bool EditForm::init() {
    // One open form per caption: the open one comes forward instead.
    if (QWidget* owner = parentWidget()) {
        // Only visible forms directly under the same parent count, so a hidden one does not stop a
        // new one. On a match this form returns false before anything of its own is set up; a form
        // without a parent skips the search.
        for (XpForm* other : owner->findChildren<XpForm*>(Qt::FindDirectChildrenOnly)) {
            if (other != this && other->isVisible() && other->windowTitle() == windowTitle()) {
                other->showNormal();
                other->raise();
                other->activateWindow();
                return false;
            }
        }
    }
    // In a list with a separate editor this returns at once, and the button states set by
    // useSeparateEditor() stand.
    setnoedit();
    xpgrid1->goFirst();
    tabInLayoutOrder();  // the screen's search boxes, trees and buttons came after the shell
    return XpForm::init();
}

Tree* EditForm::addTree() {
    auto* tree = new Tree(app_, this);
    tree->setObjectName(u"Tree1"_s);
    tree->setMinimumWidth(170);
    tree->setMaximumWidth(240);
    addBeside(tree);
    return tree;
}

// Puts the panel and the grid into a row that takes the grid's old place in the body. The index is
// read before the grid is removed, since afterwards it could not be found: with a tool row at 0
// the grid stands at 1, and the pair goes back in at 1. Only the grid has a stretch, so it takes
// the width left over.
void EditForm::addBeside(QWidget* panel) {
    auto* side = new QHBoxLayout;
    side->setSpacing(8);
    const int at = body_->indexOf(xpgrid1);
    body_->removeWidget(xpgrid1);
    side->addWidget(panel);
    side->addWidget(xpgrid1, 1);
    body_->insertLayout(at, side, 1);
}

// The row is made at the first call, so a screen without tools has no empty row and its spacing
// above the grid.
QHBoxLayout* EditForm::toolRow() {
    if (!toolRow_) {
        toolRow_ = new QHBoxLayout;
        toolRow_->setSpacing(8);
        body_->insertLayout(0, toolRow_);
    }
    return toolRow_;
}

XpTextBox* EditForm::addQuickSearch(const QString& tooltip,
                                    std::function<bool(int slot, const QuickSearch&)> matches) {
    auto* box = new QuickSearchBox(app_, xpgrid1, tooltip, std::move(matches), this);
    search_ = box;
    box->setMinimumWidth(200);
    toolRow()->addWidget(box->label());
    toolRow()->addWidget(box);
    // Controls that a screen adds to the row after this call stand beyond the stretch, at the
    // right end.
    toolRow()->addStretch(1);
    return box;
}

ReportDate* EditForm::addDateRange() {
    auto* bar = new ReportDate(app_, this);
    bar->setObjectName(u"reportdate"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(bar);
    row->addStretch(1);
    body_->insertLayout(0, row);
    // useSeparateEditor() shows this button again, so of the two calls the later one decides
    // whether it is seen.
    ref->hide();
    return bar;
}

// To be called once per list: each call adds a connection, and a second one would run the export
// twice for a click. The grid is read at the click, not now.
void EditForm::exportAs(const QString& defaultName) {
    excel->setEnabled(true);
    connect(excel, &QPushButton::clicked, this,
            [this, defaultName] { toExcel(app_, *xpgrid1, defaultName); });
}

void EditForm::printAs(const QString& title) {
    printer->show();
    connect(printer, &QPushButton::clicked, this, [this, title] { openPrint(app_, *xpgrid1, title); });
}

// From here on setedit(), setnoedit() and the base onEdit() return at once, so the screen's own
// onEdit() has to open the editor.
void EditForm::useSeparateEditor() {
    separateEditor_ = true;
    connect(xpgrid1, &XpGrid::activatedRow, this, [this](int) { onEdit(); });
    over->hide();
    cancel->hide();
    ref->show();
    // The constructor left this button disabled, and setedit(), which otherwise enables it, no
    // longer gets that far.
    add->setEnabled(true);
}

void EditForm::setedit() {
    if (separateEditor_) return;
    // Repainting is held back while the grid and the buttons change, so that the new mode appears
    // in one step.
    setUpdatesEnabled(false);
    editing_ = true;
    xpgrid1->setCellsEditable(true);
    edit->setEnabled(false);
    add->setEnabled(true);
    over->setEnabled(true);
    cancel->setEnabled(true);
    setUpdatesEnabled(true);
    xpgrid1->setFocus();
}

void EditForm::setnoedit() {
    if (separateEditor_) return;
    setUpdatesEnabled(false);
    editing_ = false;
    xpgrid1->setCellsEditable(false);
    edit->setEnabled(true);
    add->setEnabled(false);
    over->setEnabled(false);
    cancel->setEnabled(false);
    setUpdatesEnabled(true);
}

// Gives 0 also when the screen has bound no rows yet, as keyOfSlot_ is then empty; callers take 0
// for no record.
Id EditForm::currentId() const {
    const int slot = xpgrid1->currentSlot();
    return slot >= 0 && keyOfSlot_ ? keyOfSlot_(slot) : 0;
}

// Works only after editTable(), which sets appendEmpty_ and slotOfKey_ together; that is why the
// second is used unchecked. The row goes into the table's buffer and waits there for onOver(). Its
// slot is looked up by key after the reload.
bool EditForm::appendRow(Id id) {
    if (!appendEmpty_) return false;
    if (auto added = appendEmpty_(id); !added) {
        dataErr(app_, added.error());
        return false;
    }
    xpgrid1->reload();
    xpgrid1->setCurrentSlot(slotOfKey_(id));
    xpgrid1->setFocus();
    return true;
}

void EditForm::runEditor(const QString& screen, const QVariantList& args,
                         const std::function<void()>& reread) {
    // The key is kept rather than the slot, because the reread may move rows: a record in slot 2
    // before may be in slot 5 after. The search runs on the reread rows, and the row is made
    // current last, when the list is final.
    const Id current = currentId();
    app_.screens->pick(screen, args);
    reread();
    if (search_) search_->searchAgain();
    if (current != 0 && slotOfKey_) xpgrid1->setCurrentSlot(slotOfKey_(current));
}

void EditForm::focusColumn(int column) {
    const QModelIndex current = xpgrid1->currentIndex();
    if (!current.isValid()) return;
    const QModelIndex target = xpgrid1->model()->index(current.row(), column);
    xpgrid1->setCurrentIndex(target);
    xpgrid1->setFocus();
    // The cell editor opens only in edit mode; in browse mode the cell just becomes current.
    if (xpgrid1->cellsEditable()) xpgrid1->edit(target);
}

void EditForm::onAdd() {}

void EditForm::onEdit() {
    if (separateEditor_) return;
    setedit();
}

// Needs a bound table and a current row, so a list made by listRows() has to bring its own
// deletion.
void EditForm::onDelete() {
    if (!table_ || xpgrid1->currentSlot() < 0) return;
    if (!app_.messages->show(MessageIcon::Question, u"提示"_s, u"确认要删除此记录吗？"_s,
                             MessageButtons::YesNo))
        return;
    // The position is taken before the removal, since the row that follows moves up into it.
    const int row = xpgrid1->currentIndex().row();
    const Id id = currentId();
    removeKey_(id);
    // In browse mode no done button will follow, so the deletion is written at once. In edit mode
    // it stays in the table with the other changes until they are committed or reverted together.
    if (!editing_) {
        if (auto written = table_->writeBack(); !written) {
            app_.messages->error(u"错误"_s, u"删除失败！"_s);
            xpgrid1->reload();
            return;
        }
        table_->acceptChanges();
    }
    xpgrid1->reload();
    // Deleting the last of five rows gives row 4 with four rows left, and min(4, 3) picks the new
    // last row. An emptied list has no row to pick.
    if (xpgrid1->shownCount() > 0)
        xpgrid1->setCurrentSlot(xpgrid1->slotAt(std::min(row, xpgrid1->shownCount() - 1)));
    xpgrid1->setFocus();
}

void EditForm::onOver() {
    if (!table_) return;
    if (const Verdict refused = validate()) {
        showRefusal(*refused);
        return;
    }
    xpgrid1->dropSort();
    Transaction save(app_.conn, *table_);
    save.keepPendingOnFailure();
    // A failed commit returns before setnoedit(), so the form stays in edit mode.
    if (auto done = save.commit(); !done) {
        dataErr(app_, done.error());
        app_.messages->error(u"错误"_s, u"保存失败!"_s);
        return;
    }
    setnoedit();
    xpgrid1->reload();
}

void EditForm::onCancel() {
    // The table is reverted before the grid reloads, so that the reload shows the restored rows.
    discardPending();
    setnoedit();
    xpgrid1->reload();
    xpgrid1->goFirst();
}

void EditForm::showRefusal(const Refusal& refusal) {
    // The row is made current before the message, so the user sees which one is meant. A record of
    // 0 stands for a refusal that names no row.
    if (refusal.record != 0 && slotOfKey_) xpgrid1->setCurrentSlot(slotOfKey_(refusal.record));
    xpgrid1->setFocus();
    app_.messages->show(refusal.icon, refusal.title, refusal.message);
}

void EditForm::discardPending() {
    if (table_) table_->revert();
}

void EditForm::closeEvent(QCloseEvent* event) {
    discardPending();
    XpForm::closeEvent(event);
}

}  // namespace tamsel
