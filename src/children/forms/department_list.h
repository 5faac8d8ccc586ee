#pragma once

#include "core/app_context.h"

#include <QWidget>

class QListWidget;

namespace tamsel {

// The list "幼儿园部门列表" beside a staff list: the departments by their trimmed names; a click chooses one.
// It has no entry for all departments.
class DepartmentList : public QWidget {
    Q_OBJECT
  public:
    DepartmentList(AppContext& app, QWidget* parent);
    // The department chosen, 0 for none.
    int chosen() const;
    // Chooses a department as a click would.
    void choose(int depaId);
    QListWidget* list() const { return list_; }

  signals:
    void clicked(int depaId);

  private:
    QListWidget* list_;
};

}  // namespace tamsel
