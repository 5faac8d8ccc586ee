#pragma once

#include "accounts/controls/tree_view.h"

#include <QPointer>
#include <QWidget>

namespace tamsel::controls {

class DownButton;
class DropDown;
class XpTextBox;

// A field whose value is the id of a row of a coded table: it shows the row's name, and its arrow drops
// down the tree to pick another row from.
class TreeBox : public QWidget {
    Q_OBJECT
  public:
    explicit TreeBox(QWidget* parent = nullptr);

    std::function<std::vector<CodedRow>()> fieldtable;
    int fieldkeylevel = 4;
    std::function<bool(const CodedRow&)> fieldfilter;

    QString value() const { return value_; }
    // An id that no row has leaves the value empty and the text as it was.
    void setValue(const QString& id);
    QString displayvalue() const;
    void setReadonly(bool on);
    bool readonly() const { return readonly_; }

    // Opens the drop-down tree, or closes it when it is open.
    void downclick();
    // The open drop-down's tree, or nothing.
    TreeView* treeview() const;
    XpTextBox* textBox() const { return box_; }
    DownButton* downButton() const { return down_; }

  signals:
    void changed();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void nodeclick(const QString& key);
    void applyStates();

    XpTextBox* box_;
    DownButton* down_;
    QPointer<DropDown> dropDown_;
    TreeView* tree_ = nullptr;
    QString value_;
    bool readonly_ = false;
};

}  // namespace tamsel::controls
