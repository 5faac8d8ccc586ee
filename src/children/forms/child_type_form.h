#pragma once

#include "framework/edit_form.h"

class QTreeWidgetItem;

namespace tamsel {

class Tree;

// The classes, edited in the grid beside the class tree; a class is moved by dragging it onto another node.
class ChildTypeForm : public EditForm {
    Q_OBJECT
  public:
    ChildTypeForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    Tree* tree() const { return tree_; }
    // Moves a class under the node of the target key ("_0": the top), after the checks and the question.
    void moveClass(Id moved, const QString& targetKey);

  protected:
    void onAdd() override;
    void onDelete() override;
    void onOver() override;
    Verdict validate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void narrowTo(const QString& key);
    Tree* tree_;
    QTreeWidgetItem* dragged_ = nullptr;
};

}  // namespace tamsel
