/*
 * Keeps the theme kind in the application context and passes it on to the screens, once on
 * construction and again on each theme or palette change of the main window.
 */
#include "framework/system_hook.h"

#include "framework/themeable.h"
#include "framework/xp_form.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStyle>

namespace tamsel {

int getThemeType() {
    const QStyle* style = QApplication::style();
    return style && !style->name().isEmpty() ? 0 : -1;
}

SystemHook::SystemHook(AppContext& app, QMainWindow* mainWindow)
    : QObject(mainWindow), app_(app), mainWindow_(mainWindow) {
    themechange();
    qApp->installEventFilter(this);
}

void SystemHook::themechange() {
    app_.themeType = getThemeType();
    // Only forms that are direct children of the main window; one whose parent is another form is
    // not reached from here.
    for (XpForm* form : mainWindow_->findChildren<XpForm*>(Qt::FindDirectChildrenOnly))
        form->themechange(app_.themeType);
    if (QWidget* central = mainWindow_->centralWidget())
        if (auto* screen = dynamic_cast<Themeable*>(central)) screen->themechange(app_.themeType);
}

bool SystemHook::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application and sees the events of every object, so those of other
    // widgets are passed over.
    if (watched == mainWindow_ &&
        (event->type() == QEvent::ThemeChange || event->type() == QEvent::PaletteChange))
        themechange();
    // Never consumes the event; the window still handles the change itself.
    return false;
}

}  // namespace tamsel
