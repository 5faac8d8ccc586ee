#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The handlers that documents name; documents copy the name, so deleting one changes none of them.
class HandleForm : public EditForm {
    Q_OBJECT
  public:
    HandleForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;
};

// The ways of payment; the built-in "现金" stays first and cannot be deleted.
class PayModeForm : public EditForm {
    Q_OBJECT
  public:
    PayModeForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;
    Verdict validate() override;
};

}  // namespace tamsel
