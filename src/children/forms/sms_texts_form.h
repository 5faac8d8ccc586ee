#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The stored SMS texts, kept in the grid: any text may be stored, empty or repeated.
class SmsTextsForm : public EditForm {
    Q_OBJECT
  public:
    SmsTextsForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
};

}  // namespace tamsel
