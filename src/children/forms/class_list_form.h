#pragma once

#include "children/forms/class_list.h"
#include "framework/xp_form.h"

class QHBoxLayout;

namespace tamsel {

class XpCommand;
class XpComboBox;
class XpGrid;

// The shell of the screens that act on a whole class at once: a line saying what it does, the class
// choices, the list of the chosen class's children, and the confirming and leaving buttons.
class ClassListForm : public OperationForm {
    Q_OBJECT
  public:
    ClassListForm(AppContext& app, QWidget* parent, const QString& module, const QString& title,
                  const QString& line, const QString& confirmCaption);

    bool init() override;
    XpGrid* grid() const { return grid_; }
    XpCommand* confirm() const { return confirm_; }
    XpCommand* leave() const { return leave_; }
    const std::vector<ClassListRow>& rows() const { return rows_; }

  protected:
    // A labelled class choice in the row of choices.
    XpComboBox* addClassChoice(const QString& caption);
    QHBoxLayout* choices() const { return choices_; }
    // Lists the class's children; 0 empties the list.
    void showClass(int classId);
    // The ids of the rows the grid shows, as it shows them.
    std::vector<Id> shownIds() const;
    std::vector<ClassListRow> rows_;

  private:
    QHBoxLayout* choices_;
    XpGrid* grid_;
    XpComboBox* firstChoice_ = nullptr;
    XpCommand* confirm_;
    XpCommand* leave_;
};

}  // namespace tamsel
