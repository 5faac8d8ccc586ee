#pragma once

#include "framework/xp_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tamsel {

// Writes a backup archive of the user's choice, or restores the database from one and ends the program.
class BackupForm : public XpForm {
    Q_OBJECT
  public:
    BackupForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    QRadioButton* backup;
    QRadioButton* restore;
    QLabel* prompt;
    QLineEdit* file;
    QPushButton* browse;
    QPushButton* run;

  private:
    void execute();
};

// Asks whether to leave, unless the settings say not to, and leaves with the automatic backup.
class ShutdownForm : public XpForm {
    Q_OBJECT
  public:
    ShutdownForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    QPushButton* yes;
    QPushButton* no;

  private:
    void leave();
};

// Ends the run at once: no exit form, no automatic backup.
void endProgram(AppContext& app);

}  // namespace tamsel
