#pragma once

#include "accounts/controls/condition.h"

#include <QFrame>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace tamsel::controls {

// A row of a coded table: its code is its parent's code and one more level of characters.
struct CodedRow {
    QString code;
    QString name;
    QString id;
};

class CodedTree;

// A coded table as a tree under the root "全部". A click on a node tells the host the condition its list
// should show: every row for the root, else the rows of the node's id.
class TreeView : public QFrame {
    Q_OBJECT
  public:
    explicit TreeView(QWidget* parent = nullptr);

    // The rows shown; no source draws nothing.
    std::function<std::vector<CodedRow>()> fieldtable;
    QString fieldid = QStringLiteral("id");  // the field of the host's rows that a condition compares
    int fieldkeylevel = 4;
    std::function<bool(const CodedRow&)> fieldfilter;  // empty: every row
    // Asked after the user edited a node's text: false takes the edit back.
    std::function<bool(const QString& text)> afterlabeledit;

    void setLabeledit(bool on);
    bool labeledit() const { return labeledit_; }

    // Builds the tree, or with refresh renames and adds nodes, keeping expansion and selection; false
    // without a source.
    bool redraw(bool refresh = false);
    void selectnode(const QString& key);
    bool nodesremove(const QString& key);
    QTreeWidgetItem* node(const QString& key) const;
    QTreeWidgetItem* selectitem() const;
    int nodeCount() const;
    QTreeWidget* tree() const;
    // The condition a click on that node raises.
    Condition conditionFor(const QString& key) const;
    // Acts as a click of the user on the node.
    void clickNode(const QString& key);

  signals:
    void nodeClick(const QString& key);
    void changeFilter(const tamsel::controls::Condition& condition);

  private:
    std::vector<CodedRow> rows() const;

    CodedTree* tree_;
    bool labeledit_ = false;
};

}  // namespace tamsel::controls
