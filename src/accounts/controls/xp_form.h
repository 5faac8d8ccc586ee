#pragma once

#include "core/app_context.h"

#include <QDialog>

namespace tamsel::controls {

// The base form of the accounts workspace: no theme and no permission gate, tool tips on, centred over
// the window that opens it.
class XpForm : public QDialog {
    Q_OBJECT
  public:
    XpForm(AppContext& app, QWidget* parent = nullptr);
    AppContext& app() const { return app_; }
    // The opening step, run once the form is made; false means it does not open.
    virtual bool init() { return true; }

  protected:
    // On entry forms Enter moves to the next field; on a button it presses it.
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    AppContext& app_;

  private:
    bool placed_ = false;
    bool enterMovesFocus_ = false;
};

}  // namespace tamsel::controls
