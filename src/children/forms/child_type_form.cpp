/*
 * Edits the classes both as a table and as a tree. The grid works on app.childType, where its
 * changes wait until the operator is done; a click in the tree narrows the grid, and a drag in it
 * puts a class under another. eventFilter turns the drag into a call of moveClass, which saves at
 * once and takes all waiting changes with it. After a save the tree is refreshed from the table.
 */
#include "children/forms/child_type_form.h"

#include "children/rules/class_rules.h"
#include "core/transaction.h"
#include "framework/class_tree.h"
#include "framework/shapes.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {
// Counted from 0 among the grid's columns: the id, the parent's id, then the name.
constexpr int kNameColumn = 2;
}

ChildTypeForm::ChildTypeForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"班级设置"_s, u"班级设置"_s) {
    titleBand()->setTitle(u"班级设置"_s);
    titleBand()->setSubtitle(u"幼儿园班级的设置信息"_s);
    editTable(app.childType,
              std::vector<Column<ChildType>>{
                  {u"内部编号"_s, 0, &ChildType::childTypeId, Column<ChildType>::Key},
                  {u"上级编号"_s, 0, &ChildType::childTypeParentId, Column<ChildType>::ReadOnly},
                  {u"班级名称"_s, 260, &ChildType::childTypeName},
              });
    tree_ = addTree();
    connect(tree_, &Tree::clicked, this, [this](const QString& key) { narrowTo(key); });
    QTreeWidget* list = tree_->treelist();
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    // Qt delivers an item view's mouse and drop events to its viewport, so a filter on the tree
    // widget itself would miss them.
    list->viewport()->installEventFilter(this);
    resize(640, 500);
}

// Shows the classes whose parent is in the selected chain. The underscores on both sides keep ids
// whole: parent 1 looks for _1_, which a chain holding only _12_ does not contain.
void ChildTypeForm::narrowTo(const QString& key) {
    if (key == u"_0"_s) {
        xpgrid1->setNarrowing({});
    } else {
        const QString chain = app_.seleNodeKey;
        xpgrid1->setNarrowing([this, chain](int slot) {
            return chain.contains(
                u"_"_s + QString::number(app_.childType.atSlot(size_t(slot)).childTypeParentId) + u"_"_s);
        });
    }
    xpgrid1->goFirst();
}

void ChildTypeForm::onAdd() {
    auto id = app_.store.getNextId(u"ChildType"_s);
    if (!id) {
        dataErr(app_, id.error());
        return;
    }
    // Read before the row is appended, so that the parent is the class selected when the operator
    // pressed the button.
    const int parentId = int(tree_->selectedClass());
    if (!appendRow(*id)) return;
    app_.childType.modify(*id, [parentId](ChildType& c) { c.childTypeParentId = parentId; });
    // Under the class chosen, the new row passes the tree's narrowing only now.
    xpgrid1->reload();
    // The row is looked up by its id, so its place does not depend on where the table put it.
    xpgrid1->setCurrentSlot(app_.childType.slotOfKey(*id));
    focusColumn(kNameColumn);
}

// A class goes only when it has neither children nor classes below it. The database is asked
// first, and a failed query stops the deletion, because it leaves the answer open.
void ChildTypeForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    auto child = app_.conn.query(u"SELECT ChildId FROM Child WHERE ChildTypeId=? LIMIT 1"_s, {qint64(id)});
    if (!child) {
        dataErr(app_, child.error());
        return;
    }
    if (!child->empty()) {
        app_.messages->error(u"错误"_s, u"此班级内已有学生，请先删除此班级下学生资料后才能删除此班级！"_s);
        return;
    }
    auto below = app_.conn.query(u"SELECT ChildTypeId FROM ChildType WHERE ChildTypeParentId=? LIMIT 1"_s,
                                 {qint64(id)});
    if (!below) {
        dataErr(app_, below.error());
        return;
    }
    // A class added below in this editing counts too: saving would strand it under a missing parent.
    bool pendingBelow = false;
    for (const ChildType& c : app_.childType)
        if (c.childTypeParentId == int(id)) pendingBelow = true;
    if (!below->empty() || pendingBelow) {
        app_.messages->error(u"错误"_s, u"此班级下有下级项目，请先删除该班级的下级项目后才能删除此项目！"_s);
        return;
    }
    EditForm::onDelete();
}

// Takes every row of the table, including those the narrowing hides, so a name is checked against
// all classes.
Verdict ChildTypeForm::validate() {
    std::vector<std::pair<Id, QString>> names;
    for (const ChildType& c : app_.childType) names.emplace_back(c.childTypeId, c.childTypeName);
    return checkClassNames(names);
}

// While editing goes on, the tree keeps its last state; it is redrawn only once the base method
// has ended the editing.
void ChildTypeForm::onOver() {
    EditForm::onOver();
    if (!editing()) tree_->refreshtree(u"refresh"_s);
}

// Puts one class under another and saves it. The checks and the question come before the first
// change, so each early return leaves the table as it was.
void ChildTypeForm::moveClass(Id moved, const QString& targetKey) {
    QTreeWidgetItem* movedNode = tree_->node(u"_"_s + QString::number(moved));
    QTreeWidgetItem* targetNode = tree_->node(targetKey);
    if (moved == 0 || !movedNode || !targetNode || targetNode == movedNode) return;
    // The key is an underscore and the id: _12 gives 12, and _0 gives 0, the parent of a top
    // class, which has no row of its own to look up.
    const Id target = targetKey.mid(1).toInt();
    // A node whose class was deleted since the tree was drawn is no place to move to.
    if (target != 0 && !app_.childType.contains(target)) return;
    if (!app_.childType.contains(moved)) return;
    // Lets the check look up the parent of a class. An unknown id gives no value, which keeps it
    // apart from parent 0.
    const auto parentOf = [this](Id id) -> std::optional<Id> {
        const ChildType* c = app_.childType.find(id);
        return c ? std::optional<Id>(c->childTypeParentId) : std::nullopt;
    };
    if (const Verdict refused = checkClassMove(parentOf, moved, target)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        return;
    }
    if (!app_.messages->ask(u"提示"_s, u"确定要将分类 <"_s + movedNode->text(0) + u"> 移动到 <"_s +
                                           targetNode->text(0) + u"> 下吗?"_s))
        return;
    // The move writes every pending change, so they must pass the checks of done first.
    if (const Verdict refused = validate()) {
        showRefusal(*refused);
        return;
    }
    xpgrid1->setNarrowing({});
    // Kept to put the class back if the save fails.
    const int before = app_.childType.find(moved)->childTypeParentId;
    app_.childType.modify(moved, [target](ChildType& c) { c.childTypeParentId = int(target); });
    Transaction save(app_.conn, app_.childType);
    // The operator's other changes have to outlive a failed save; only the new parent is undone,
    // by hand, below.
    save.keepPendingOnFailure();
    if (auto done = save.commit(); !done) {
        app_.childType.modify(moved, [before](ChildType& c) { c.childTypeParentId = before; });
        xpgrid1->reload();
        app_.messages->error(u"错误"_s,
                             u"移动分类发生错误!请检查数据是否被网络上的其他用户修改或数据库正常!"_s);
        return;
    }
    // The tree follows only after the commit, so it never shows a move that was not stored.
    tree_->moveUnder(movedNode, targetNode);
    tree_->refreshtree(u"refresh"_s);
    tree_->treelist()->expandAll();
    xpgrid1->reload();
}

bool ChildTypeForm::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidget* list = tree_->treelist();
    if (watched != list->viewport()) return EditForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The drop tells only where it lands, so the node is remembered at the press. A press
            // on empty space gives null.
            dragged_ = list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            dragged_ = nullptr;
            break;
        case QEvent::DragEnter:
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // The node under the pointer is opened, so a class deep in the tree can be reached
            // without letting go.
            if (QTreeWidgetItem* under = list->itemAt(drag->position().toPoint())) {
                list->setCurrentItem(under);
                under->setExpanded(true);
            }
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QTreeWidgetItem* target = list->itemAt(drop->position().toPoint());
            QTreeWidgetItem* moved = dragged_;
            // Forgotten before moveClass runs, since that refreshes the tree and the pointer may
            // not outlive it.
            dragged_ = nullptr;
            // The tree never moves nodes by itself: the move is ours, after its checks.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            // A drop on empty space, or one without a remembered node, moves nothing.
            if (moved && target) moveClass(Tree::nodeKey(moved).mid(1).toInt(), Tree::nodeKey(target));
            return true;
        }
        default:
            break;
    }
    return EditForm::eventFilter(watched, event);
}

}  // namespace tamsel
