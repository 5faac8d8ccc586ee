/*
 * Shows the classes as a tree and turns the choice of a node into a filter for grids. Each node
 * carries its key under kKeyRole, and every lookup goes by that key. A choice, by mouse, keyboard
 * or choose(), ends in nodeClick, which stores the keys of the node and of all nodes below it in
 * app_.seleNodeKey and then emits clicked. A grid tied by narrows takes the chain from there and
 * tests its rows with inChain.
 */
#include "framework/class_tree.h"

#include "framework/grid/xp_grid.h"
#include "framework/pictures.h"
#include "platform/gbk.h"

#include <QHash>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

QString keyOf(Id id) {
    return u"_"_s + QString::number(id);
}

// A moved node goes among its new siblings in the order of their names' GBK bytes, after those of its own
// name.
void insertInOrder(QTreeWidgetItem* parent, QTreeWidgetItem* node) {
    int at = 0;
    while (at < parent->childCount() && compareGbk(parent->child(at)->text(0), node->text(0)) <= 0) ++at;
    parent->insertChild(at, node);
}

}  // namespace

bool inChain(const QString& chain, Id classId) {
    if (chain.startsWith(u"_0_"_s) || chain == u"_0"_s) return true;
    // The underscores on both sides keep ids apart: in "_3__12_" class 12 is found, but class 1 is
    // not, as "_1_" does not occur. An empty chain passes no class.
    return chain.contains(u"_"_s + QString::number(classId) + u"_"_s);
}

Tree::Tree(AppContext& app, QWidget* parent) : QWidget(parent), app_(app), treelist_(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(treelist_);
    treelist_->setHeaderHidden(true);
    treelist_->setAccessibleName(u"班级列表树"_s);
    treelist_->setIconSize(QSize(16, 16));
    connect(treelist_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClick(item); });
    connect(treelist_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { nodeClick(item); });
    refreshtree(u"redraw"_s);
}

QTreeWidgetItem* Tree::node(const QString& key) const {
    for (QTreeWidgetItemIterator it(treelist_); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

// A refresh gives existing nodes their current names and adds nodes for new classes. It neither
// moves nor removes a node; a rebuild starts again from the root alone.
void Tree::refreshtree(const QString& mode) {
    setUpdatesEnabled(false);
    struct Class {
        Id id;
        Id parent;
        QString name;
    };
    std::vector<Class> classes;
    for (const ChildType& c : app_.childType)
        classes.push_back({c.childTypeId, c.childTypeParentId, c.childTypeName.trimmed()});
    std::stable_sort(classes.begin(), classes.end(),
                     [](const Class& a, const Class& b) { return compareGbk(a.name, b.name) < 0; });

    QHash<QString, QTreeWidgetItem*> nodes;
    // An empty tree is built whatever the mode, since the classes need the root to hang from.
    if (mode.compare(u"refresh"_s, Qt::CaseInsensitive) != 0 || treelist_->topLevelItemCount() == 0) {
        treelist_->clear();
        auto* root = new QTreeWidgetItem(treelist_, {u"班级列表树"_s});
        root->setData(0, kKeyRole, u"_0"_s);
        root->setIcon(0, picture(u"tree-root"_s));
        root->setExpanded(true);
        treelist_->setCurrentItem(root);
    }
    for (QTreeWidgetItemIterator it(treelist_); *it; ++it)
        nodes.insert((*it)->data(0, kKeyRole).toString(), *it);

    std::vector<Class> unplaced = classes;
    // A class can come before its parent in the list, so placing goes in rounds. With class 5
    // under 9 and 9 under the root, the first round puts 5 off and places 9, and the second places
    // 5.
    while (!unplaced.empty()) {
        std::vector<Class> next;
        bool placedAny = false;
        for (const Class& c : unplaced) {
            // A class without a name shows as a blank.
            const QString text = c.name.isEmpty() ? u" "_s : c.name;
            if (QTreeWidgetItem* existing = nodes.value(keyOf(c.id))) {
                existing->setText(0, text);
                continue;
            }
            QTreeWidgetItem* parentNode = nodes.value(c.parent == 0 ? u"_0"_s : keyOf(c.parent));
            if (!parentNode) {
                next.push_back(c);
                continue;
            }
            auto* item = new QTreeWidgetItem(parentNode, {text});
            item->setData(0, kKeyRole, keyOf(c.id));
            item->setIcon(0, picture(u"tree-class"_s));
            nodes.insert(keyOf(c.id), item);
            placedAny = true;
        }
        if (next.empty()) break;
        // A further round would find the same nodes and place nothing again, so without this stop
        // the loop would not end.
        if (!placedAny) {
            // A parent that is missing or in a loop: the class stands under the root, so the tree is
            // complete.
            QTreeWidgetItem* root = nodes.value(u"_0"_s);
            // Each class left goes directly under the root, even one whose parent is also in this
            // list.
            for (const Class& c : next) {
                auto* item = new QTreeWidgetItem(root, {c.name.isEmpty() ? u" "_s : c.name});
                item->setData(0, kKeyRole, keyOf(c.id));
                item->setIcon(0, picture(u"tree-class"_s));
                nodes.insert(keyOf(c.id), item);
            }
            break;
        }
        unplaced = std::move(next);
    }
    treelist_->expandAll();
    setUpdatesEnabled(true);
}

void Tree::moveUnder(QTreeWidgetItem* node, QTreeWidgetItem* parent) {
    // The node must leave its old parent first: insertChild ignores an item that still has one.
    // The chain in seleNodeKey stays as the last choice left it.
    if (QTreeWidgetItem* from = node->parent()) from->removeChild(node);
    insertInOrder(parent, node);
}

QString Tree::selectitemkey() const {
    const QTreeWidgetItem* item = treelist_->currentItem();
    return item ? item->data(0, kKeyRole).toString() : u"_0"_s;
}

Id Tree::selectedClass() const {
    // Drops the underscore: "_12" gives 12. With no node selected the key is "_0", so the result
    // is 0 as for the root.
    return selectitemkey().mid(1).toInt();
}

QString Tree::nodeKey(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

// Puts an underscore after each key, which already begins with one: class 3 with sub-classes 7 and
// 9 gives "_3__7__9_". The node must not be null, unlike in nodeKey.
QString Tree::chainOf(const QTreeWidgetItem* node) {
    QString chain = node->data(0, kKeyRole).toString() + u'_';
    // Depth first: a node before its sub-classes, its sub-classes before its next sibling.
    std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* n) {
        for (int i = 0; i < n->childCount(); ++i) {
            chain += n->child(i)->data(0, kKeyRole).toString() + u'_';
            walk(n->child(i));
        }
    };
    walk(node);
    return chain;
}

void Tree::choose(const QString& key) {
    if (QTreeWidgetItem* item = node(key)) {
        treelist_->setCurrentItem(item);
        // Making an item current does not emit itemClicked, so the choice is carried out here. An
        // unknown key changes nothing.
        nodeClick(item);
    }
}

void Tree::nodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    // Stored before the signal, because the slot set up in narrows reads it from there.
    app_.seleNodeKey = chainOf(item);
    emit clicked(item->data(0, kKeyRole).toString());
}

void Tree::narrows(XpGrid* grid, std::function<Id(int slot)> classOf) {
    // The grid is the context of the connection, so the connection ends when the grid is
    // destroyed. Each call adds another one.
    connect(this, &Tree::clicked, grid, [this, grid, classOf = std::move(classOf)](const QString& key) {
        if (key == u"_0"_s) {
            grid->setNarrowing({});
        } else {
            // The filter holds its own copy of the chain, so a later change of seleNodeKey does
            // not alter it.
            const QString chain = app_.seleNodeKey;
            grid->setNarrowing([classOf, chain](int slot) { return inChain(chain, classOf(slot)); });
        }
        // Comes after the new filter is set, so that the count follows it.
        grid->recount();
    });
}

}  // namespace tamsel
