#pragma once

#include "core/app_context.h"
#include "framework/grid/grid_column.h"

#include <vector>

class QComboBox;
class QWidget;

namespace tamsel {

class XpComboBox;

// One child of a class as the promotion and graduation lists show it.
struct ClassListRow {
    QString sid, name, sex, key;
    bool ticked = false;
    Id childId = 0;
};

// A drop-down of every class by its trimmed name with the class id as its value, empty (0) at first.
XpComboBox* classChoice(AppContext& app, QWidget* parent, const QString& caption);
int chosenClass(const QComboBox* box);

// Every child filed in the class, whatever its status; the classes below it are not included.
std::vector<ClassListRow> childrenOfClass(const AppContext& app, int classId);

// The columns both lists start with.
std::vector<Column<ClassListRow>> classListColumns();

}  // namespace tamsel
