#pragma once

#include "framework/xp_form.h"

class QCheckBox;
class QPushButton;

namespace tamsel {

class XpGrid;

// Empties former pupils, business records or all basic records, then ends the program.
class ClearDataForm : public XpForm {
    Q_OBJECT
  public:
    ClearDataForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    QCheckBox* formerPupils;
    QCheckBox* business;
    QCheckBox* basics;
    QPushButton* clear;
    QPushButton* cancel;

  private:
    void run();
};

// The printable templates; 修改 opens the designer on one.
class ReportEditForm : public OperationForm {
    Q_OBJECT
  public:
    ReportEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    QPushButton* edit;

  private:
    void editCurrent();
    XpGrid* grid_;
};

// The program's version.
class AboutForm : public XpForm {
    Q_OBJECT
  public:
    AboutForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
};

}  // namespace tamsel
