/*
 * Shows a coded-table value in a read-only text box and lets the user pick another from a tree
 * that drops down under an arrow. The arrow runs downclick, which builds a fresh popup and
 * TreeView on each opening; a click on a node comes back through nodeclick, which finds the row by
 * its code, stores its id with setValue, emits changed and closes the popup. dropDown_ and tree_
 * are set and cleared together, so a non-null dropDown_ means that tree_ can be used.
 */
#include "accounts/controls/tree_box.h"

#include "accounts/controls/controls.h"
#include "accounts/controls/down_button.h"
#include "accounts/controls/drop_down.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

TreeBox::TreeBox(QWidget* parent) : QWidget(parent), box_(new XpTextBox(this)), down_(new DownButton(box_)) {
    setObjectName(u"treebox"_s);
    box_->setObjectName(u"TreeBox"_s);
    box_->setReadOnly(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box_, 1);
    setFocusProxy(box_);
    connect(down_, &DownButton::clicked, this, [this] {
        box_->setFocus();
        downclick();
    });
    applyStates();
}

void TreeBox::setValue(const QString& id) {
    const QString wanted = id.trimmed();
    if (fieldtable)
        for (const CodedRow& row : fieldtable())
            if (row.id.trimmed() == wanted) {
                box_->setText(row.name.trimmed());
                value_ = wanted;
                return;
            }
    value_.clear();
}

QString TreeBox::displayvalue() const {
    return box_->text();
}

void TreeBox::setReadonly(bool on) {
    readonly_ = on;
    applyStates();
}

void TreeBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // applyStates disables the arrow explicitly, so enabling the field again would not bring the
    // arrow back without this call.
    if (event->type() == QEvent::EnabledChange) applyStates();
}

void TreeBox::applyStates() {
    down_->setEnabled(isEnabled() && !readonly_);
}

TreeView* TreeBox::treeview() const {
    return dropDown_ ? tree_ : nullptr;
}

void TreeBox::downclick() {
    if (dropDown_) {
        dropDown_->close();
        return;
    }
    if (readonly_ || !isEnabled()) return;
    auto* popup = new DropDown(this);
    tree_ = new TreeView(popup);
    tree_->fieldtable = fieldtable;
    tree_->fieldkeylevel = fieldkeylevel;
    tree_->fieldfilter = fieldfilter;
    // The tree reads its source and filter while drawing, so they must be assigned before this
    // call.
    tree_->redraw();
    // value_ holds an id but nodes are keyed by code, so the row is looked up first: an id "7" on
    // a row with code "00010002" selects node "_00010002".
    if (fieldtable)
        for (const CodedRow& row : fieldtable())
            if (!value_.isEmpty() && row.id.trimmed() == value_)
                tree_->selectnode(u"_"_s + row.code.trimmed());
    tree_->setFixedSize(std::max(width(), 120), 200);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    connect(tree_, &TreeView::nodeClick, this, &TreeBox::nodeclick);
    connect(popup, &DropDown::closed, this, [this] {
        tree_ = nullptr;
        dropDown_ = nullptr;  // closed now, though deleted later
    });
    dropDown_ = popup;
    popup->open();
    tree_->tree()->setFocus();
}

void TreeBox::nodeclick(const QString& key) {
    if (!dropDown_) return;
    // The root stands for no row and cannot be picked; clicking it closes the popup only when it
    // is the sole node.
    if (key == u"_"_s) {
        if (tree_->nodeCount() == 1) dropDown_->close();
        return;
    }
    const QString code = key.mid(1);
    if (!fieldtable) return;
    for (const CodedRow& row : fieldtable())
        if (row.code.trimmed() == code) {
            // The value is stored before the signal, so a listener that calls value() reads the
            // new id.
            setValue(row.id);
            emit changed();
            dropDown_->close();
            return;
        }
}

}  // namespace tamsel::controls
