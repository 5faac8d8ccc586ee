#pragma once

#include "accounts/controls/controls.h"
#include "accounts/rules/money_entry.h"

#include <vector>

namespace tamsel {

// A drop-down list of two columns whose value is the id of the chosen line; a heading gives no id.
class ChoiceBox : public controls::XpComboBox {
    Q_OBJECT
  public:
    explicit ChoiceBox(QWidget* parent = nullptr);
    void setLines(const std::vector<ChoiceLine>& lines);
    QString value() const;
    // Chooses the line of that id; false when none has it.
    bool setValue(const QString& id);
    void showPopup() override;
    // The chosen line as the closed box shows it: without the blanks that indent it in the list.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamsel
