#pragma once

#include <QWidget>

namespace tamsel::test {

// The control that Tab moves to from the one given, skipping what is hidden, disabled or takes no Tab.
inline QWidget* nextTabStop(QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()))
        w = w->nextInFocusChain();
    return w;
}

}  // namespace tamsel::test
