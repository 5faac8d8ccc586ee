#pragma once

#include "core/app_context.h"

#include <QObject>

class QMainWindow;

namespace tamsel {

// The theme kind: 0 when the desktop's style can be named, -1 when it cannot. Both select the blue look.
int getThemeType();

// Follows the desktop's theme and palette changes for the whole run, and colours every open screen and the
// main screen again when they change.
class SystemHook : public QObject {
    Q_OBJECT
  public:
    SystemHook(AppContext& app, QMainWindow* mainWindow);
    // Reads the theme kind again and passes it to every open form and to the main window's members.
    void themechange();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AppContext& app_;
    QMainWindow* mainWindow_;
};

}  // namespace tamsel
