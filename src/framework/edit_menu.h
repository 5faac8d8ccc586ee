#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPoint;

namespace tamsel {

// One entry of an edit menu: its caption, the hint shown while it is highlighted, the keys it shows and
// its picture.
struct EditEntry {
    const char16_t* caption;
    const char16_t* tip;
    QKeySequence keys;
    const char16_t* pictureName;
};

QAction* addEditEntry(QMenu& menu, const EditEntry& entry, bool enabled, std::function<void()> run);
bool clipboardHasText();

// The Chinese edit menu of a one-line box (a text box, the box of a combo box or of a spinner), at a point
// on the screen. Cut and copy need a selection and a box that does not hide what it holds.
void openLineEditMenu(QLineEdit* box, const QPoint& globalPos);

}  // namespace tamsel
