#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class XpCommand;
class XpGrid;
class XpList;
class XpTextBox;

// One row of the picker: a child of a class that exists, whatever its status.
struct PickRow {
    QString className, name, sex;
    DateTime birthday;
    QString address, pinYin;
    Id childId = 0;
    int childTypeId = 0;
};

// The child picker: hands back the chosen child's id, 0 when nothing was chosen.
class SelectChildForm : public XpForm {
    Q_OBJECT
  public:
    SelectChildForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpList* classes() const { return classes_; }
    XpTextBox* search() const { return search_; }
    XpGrid* grid() const { return grid_; }
    XpCommand* choose;
    XpCommand* discard;
    void chooseCurrent();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<PickRow> rows_;
    XpList* classes_;
    XpTextBox* search_;
    XpGrid* grid_;
};

}  // namespace tamsel
