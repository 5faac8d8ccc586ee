#pragma once

#include "core/app_context.h"

#include <QMainWindow>

namespace tamsel {

// The one window of the program. Until the exit route is installed, closing it quits at once; after that
// the exit screen decides.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(AppContext& app);
    void installExitRoute() { exitRoute_ = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    AppContext& app_;
    bool exitRoute_ = false;
};

}  // namespace tamsel
