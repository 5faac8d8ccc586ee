#pragma once

#include <QColor>

namespace tamsel {

// The grids of the accounts workspace tint their first column's header; the header overlay takes that
// colour behind its plain buttons.
inline QColor tintFirstHeader(int column) {
    return column == 0 ? QColor(0xE1, 0xEB, 0xFF) : QColor();
}

}  // namespace tamsel
