#pragma once

#include <QString>

#include <functional>

namespace tamsel::controls {

// A row as a condition reads it: the text of a field by its name.
using RowFields = std::function<QString(const QString& field)>;

// A condition over the rows of a list. Typed text enters it only as a value it compares; an empty
// condition lets every row through.
using Condition = std::function<bool(const RowFields& row)>;

}  // namespace tamsel::controls
