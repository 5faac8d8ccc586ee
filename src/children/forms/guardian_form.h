#pragma once

#include "framework/edit_form.h"

namespace tamsel {

class Tree;
class XpCommand;
class XpTextBox;

// One row of the guardians list: a guardian with the child's name and class.
struct GuardianListRow {
    QString childName, childSid, name, sex, relation, tel, unit, post;
    bool sms = false;
    Id parentsId = 0;
    int childId = 0;
    int childTypeId = 0;
};

// The guardians of every child not graduated, read-only, narrowed by class or quick search, with SMS to the
// flagged guardians of the list.
class GuardianForm : public EditForm {
    Q_OBJECT
  public:
    GuardianForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    // Re-reads the guardians and lists them all.
    void refresh();
    const std::vector<GuardianListRow>& rows() const { return rows_; }
    Tree* tree() const { return tree_; }
    XpTextBox* search() const { return search_; }
    XpCommand* smsButton() const { return sms_; }

  private:
    void build(const QString& chain);
    std::vector<GuardianListRow> rows_;
    Tree* tree_;
    XpTextBox* search_;
    XpCommand* sms_;
};

}  // namespace tamsel
