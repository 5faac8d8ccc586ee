#pragma once

#include "core/app_context.h"

#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace tamsel {

class XpGrid;

// The classes as a tree under the root "班级列表树". Choosing a node stores the node-key chain of that class
// and every class below it in SeleNodeKey and tells the host the node's key.
class Tree : public QWidget {
    Q_OBJECT
  public:
    Tree(AppContext& app, QWidget* parent);

    // "refresh" (any case) updates the nodes in place; anything else rebuilds the tree.
    void refreshtree(const QString& mode = QStringLiteral("refresh"));
    // The key of the node selected: "_0" for the root, "_" and the class id otherwise.
    QString selectitemkey() const;
    // The class id of the node selected, 0 for the root.
    Id selectedClass() const;
    QTreeWidget* treelist() const { return treelist_; }
    QTreeWidgetItem* node(const QString& key) const;
    // Moves a node, with what is below it, under another node, in its place by name among its new siblings.
    void moveUnder(QTreeWidgetItem* node, QTreeWidgetItem* parent);
    // "_0" for the root, "_" and the class id otherwise.
    static QString nodeKey(const QTreeWidgetItem* node);
    // What a choice of the node stores in SeleNodeKey.
    static QString chainOf(const QTreeWidgetItem* node);
    // Chooses a node as the user would.
    void choose(const QString& key);
    // From now on a choice narrows the grid to the rows of that class and the classes below it, and the
    // root shows every row; the totals row follows.
    void narrows(XpGrid* grid, std::function<Id(int slot)> classOf);

  signals:
    void clicked(const QString& key);

  private:
    void nodeClick(QTreeWidgetItem* item);
    AppContext& app_;
    QTreeWidget* treelist_;
};

// Whether a row of class id passes a node-key chain: the root's chain passes everything.
bool inChain(const QString& chain, Id classId);

}  // namespace tamsel
