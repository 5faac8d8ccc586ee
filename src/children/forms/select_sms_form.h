#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class XpCommand;
class XpGrid;

// The picker of a stored SMS text: hands back its id, 0 when nothing was chosen. It reads the rows as they
// stand, so a text added but not yet saved can be picked.
class SelectSmsForm : public XpForm {
    Q_OBJECT
  public:
    SelectSmsForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    XpGrid* grid() const { return grid_; }
    XpCommand* choose;
    XpCommand* discard;
    void chooseCurrent();

  private:
    XpGrid* grid_;
};

}  // namespace tamsel
