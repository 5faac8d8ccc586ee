/*
 * Draws a coded table as a tree and turns a click on a node into a condition for the host's list.
 * rows() filters, trims and sorts the source; redraw makes nodes from that and records them in
 * byKey, the map that node, selectnode, nodesremove and setLabeledit work from. A node's key is
 * "_" followed by its code, and the root's is "_" alone. The host must set fieldtable and the
 * other fields before it calls redraw. Whatever deletes items must also take them out of byKey,
 * which holds plain pointers.
 */
#include "accounts/controls/tree_view.h"

#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;  // the text before an edit, to take it back
const QString kRootKey = u"_"_s;

}  // namespace

// The embedded tree: the root's text cannot be edited while it has nodes under it.
class CodedTree : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;
    QHash<QString, QTreeWidgetItem*> byKey;

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        QTreeWidgetItem* item = itemFromIndex(index);
        if (item && item->data(0, kKeyRole).toString() == kRootKey && item->childCount() > 0) return false;
        // Storing the text raises itemChanged too, but the handler in TreeView sees equal texts
        // and returns.
        if (item) item->setData(0, kTextRole, item->text(0));
        return QTreeWidget::edit(index, trigger, event);
    }
};

TreeView::TreeView(QWidget* parent) : QFrame(parent), tree_(new CodedTree(this)) {
    setObjectName(u"treeview"_s);
    tree_->setObjectName(u"Tree"_s);
    tree_->setHeaderHidden(true);
    tree_->setAccessibleName(u"分类"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { clickNode(item->data(0, kKeyRole).toString()); });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        const QVariant before = item->data(0, kTextRole);
        if (!before.isValid() || before.toString() == item->text(0)) return;
        const QString edited = item->text(0);
        // Forgetting the old text before asking keeps the handler from running twice: the setText
        // that takes an edit back raises itemChanged again, and that nested call finds nothing
        // stored and returns.
        item->setData(0, kTextRole, QVariant());
        if (afterlabeledit && !afterlabeledit(edited)) item->setText(0, before.toString());
    });
    setLabeledit(false);
    redraw();
}

void TreeView::setLabeledit(bool on) {
    labeledit_ = on;
    tree_->setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                              : QAbstractItemView::NoEditTriggers);
    // Nodes already drawn are switched here; nodes added later take the setting from labeledit_ in
    // redraw.
    for (QTreeWidgetItem* item : std::as_const(tree_->byKey)) {
        item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    }
}

std::vector<CodedRow> TreeView::rows() const {
    std::vector<CodedRow> out;
    if (!fieldtable) return out;
    for (CodedRow row : fieldtable()) {
        if (fieldfilter && !fieldfilter(row)) continue;
        row.code = row.code.trimmed();
        row.name = row.name.trimmed();
        row.id = row.id.trimmed();
        out.push_back(std::move(row));
    }
    // Sorting by code puts a parent before its children, since "0001" sorts ahead of "00010002";
    // redraw relies on this to find the parent's node already made. Rows with equal codes keep the
    // table's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const CodedRow& a, const CodedRow& b) { return a.code < b.code; });
    return out;
}

bool TreeView::redraw(bool refresh) {
    if (!fieldtable) return false;
    auto add = [this](QTreeWidgetItem* parent, const QString& key, const QString& text) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, text);
        item->setData(0, kKeyRole, key);
        if (labeledit_) item->setFlags(item->flags() | Qt::ItemIsEditable);
        tree_->byKey.insert(key, item);
        return item;
    };
    // Filling in texts and keys would otherwise raise itemChanged for each node. The view still
    // updates, as it listens to the model and not to this widget's signals.
    const QSignalBlocker quiet(tree_);
    // A refresh with no root yet becomes a full build. Otherwise existing nodes stay where they
    // are, including those whose rows have gone; nodesremove takes those out.
    if (!refresh || !node(kRootKey)) {
        tree_->clear();
        tree_->byKey.clear();
        QTreeWidgetItem* root = add(nullptr, kRootKey, u"全部"_s);
        root->setExpanded(true);
        tree_->setCurrentItem(root);
    }
    for (const CodedRow& row : rows()) {
        const QString key = kRootKey + row.code;
        if (QTreeWidgetItem* existing = node(key)) {
            existing->setText(0, row.name);
            continue;
        }
        // A row whose parent has no node stands under the root.
        QTreeWidgetItem* parent = node(kRootKey);
        // With a fieldkeylevel of 4, code "00010002" is longer than one level, so its last four
        // characters are cut and "_0001" is looked up. Code "0001" is not longer and goes under
        // the root.
        if (row.code.size() > fieldkeylevel)
            if (QTreeWidgetItem* p = node(kRootKey + row.code.left(row.code.size() - fieldkeylevel)))
                parent = p;
        add(parent, key, row.name);
    }
    return true;
}

QTreeWidgetItem* TreeView::node(const QString& key) const {
    return tree_->byKey.value(key, nullptr);
}

QTreeWidgetItem* TreeView::selectitem() const {
    return tree_->currentItem();
}

// The root is counted, so a drawn tree without rows gives 1; TreeBox tests for that.
int TreeView::nodeCount() const {
    return int(tree_->byKey.size());
}

QTreeWidget* TreeView::tree() const {
    return tree_;
}

// An unknown key leaves the selection alone. Setting the current item is not a click, so neither
// nodeClick nor changeFilter is emitted.
void TreeView::selectnode(const QString& key) {
    if (QTreeWidgetItem* item = node(key)) tree_->setCurrentItem(item);
}

bool TreeView::nodesremove(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item) return false;
    std::vector<QTreeWidgetItem*> gone{item};
    // The list grows while it is walked, so it goes by index; iterators would not survive
    // push_back. It ends up holding the whole subtree.
    for (size_t i = 0; i < gone.size(); ++i)
        for (int c = 0; c < gone[i]->childCount(); ++c) gone.push_back(gone[i]->child(c));
    // The keys are read from the items, so this must come before the delete, which destroys the
    // children along with the item.
    for (QTreeWidgetItem* g : gone) tree_->byKey.remove(g->data(0, kKeyRole).toString());
    delete item;
    return true;
}

Condition TreeView::conditionFor(const QString& key) const {
    if (key == kRootKey) return {};
    const QString code = key.mid(1);
    QString id;
    bool found = false;
    for (const CodedRow& row : rows())
        if (row.code == code) {
            id = row.id;
            found = true;
            break;
        }
    // A node whose row has gone shows no rows rather than all of them.
    if (!found) return [](const RowFields&) { return false; };
    // The field name and id are copied into the condition, so it stays valid after the tree is
    // redrawn or destroyed.
    return [field = fieldid, id](const RowFields& row) { return row(field).trimmed() == id; };
}

void TreeView::clickNode(const QString& key) {
    emit nodeClick(key);
    emit changeFilter(conditionFor(key));
}

}  // namespace tamsel::controls
