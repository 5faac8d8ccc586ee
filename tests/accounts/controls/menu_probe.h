#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QTimer>

// Right-clicks a widget and reads which entries of the menu that opens are enabled; empty when none opens.
inline QHash<QString, bool> rightClickMenu(QWidget* target, QPoint at = QPoint(4, 4)) {
    QHash<QString, bool> enabled;
    // A timer of this call only: when no menu opens, it goes with the call and reads nothing later.
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) enabled.insert(a->text(), a->isEnabled());
            menu->close();
        }
    });
    probe.start(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return enabled;
}
