#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The income and expense items: a read-only list with an editor of its own; every change is written at once.
class ExpendItemForm : public EditForm {
    Q_OBJECT
  public:
    ExpendItemForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;
    const std::vector<ExpendItem>& rows() const { return rows_; }

  public slots:
    void refresh();

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;

  private:
    void showRefused(const Refusal& refused);
    void moveTo(Id id);
    std::vector<ExpendItem> rows_;
};

}  // namespace tamsel
