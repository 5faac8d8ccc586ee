#pragma once

#include "framework/xp_form.h"
#include "platform/report/report_designer.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tamsel {

// Rearranges a receipt template: the engine's design sheet with a panel for the selected item and band.
// Saving replaces the file only once the whole template is written, so a failed save leaves the old one.
class ReportDesignerForm : public XpForm {
    Q_OBJECT
  public:
    ReportDesignerForm(AppContext& app, QWidget* parent, const QVariantList& args);
    bool init() override;

    ReportDesigner* designer;
    QPushButton* addLabelButton;
    QComboBox* valueChoice;
    QPushButton* addValueButton;
    QPushButton* removeButton;
    QPushButton* undoButton;
    QPushButton* previewButton;
    QPushButton* saveButton;
    QPushButton* closeButton;
    QLineEdit* text;
    QComboBox* family;
    QDoubleSpinBox* size;
    QCheckBox* bold;
    QComboBox* align;
    QDoubleSpinBox* left;
    QDoubleSpinBox* top;
    QDoubleSpinBox* width;
    QDoubleSpinBox* height;
    QLineEdit* picture;
    QCheckBox* firstPageOnly;
    QLabel* bandName;
    QDoubleSpinBox* bandHeight;

    bool save();
    void preview();

  protected:
    void reject() override;

  private:
    void showSelection();
    void fillValues();
    void applyPanel();

    QString path_;
    bool loading_ = false;
};

}  // namespace tamsel
