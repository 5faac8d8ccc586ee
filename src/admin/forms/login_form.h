#pragma once

#include "core/app_context.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tamsel {

// Who is working: sets the run's operator and closes. Closing it without logging in leaves the run without
// one, and the start goes no further.
class LoginForm : public QDialog {
    Q_OBJECT
  public:
    explicit LoginForm(AppContext& app, QWidget* parent = nullptr);

    QLineEdit* name;
    QLineEdit* password;
    QPushButton* login;
    QPushButton* cancel;

  private:
    void tryLogin();
    AppContext& app_;
};

}  // namespace tamsel
