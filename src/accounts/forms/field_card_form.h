#pragma once

#include "accounts/controls/xp_form.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tamsel {

struct Refusal;

namespace controls {
class Exit;
class Save;
class SaveAdd;
}  // namespace controls

// A record form of the accounts workspace: captioned fields in one column over "保存添加", "保存" and
// "退出". Enter moves to the next field; "保存" is "保存添加" followed by closing.
class FieldCardForm : public controls::XpForm {
    Q_OBJECT
  public:
    // Saves and readies the form for the next record; false when it stopped.
    virtual bool saveadd() = 0;
    void save();

  protected:
    FieldCardForm(AppContext& app, QWidget* parent, const QString& title);

    struct Buttons {
        controls::SaveAdd* saveAdd;
        controls::Save* save;
        controls::Exit* exit;
    };
    // Lays out the fields in the given order, which is also their Tab order, and the buttons below them,
    // named "Saveadd", "Save" and "Exit" followed by nameSuffix.
    Buttons layOut(std::initializer_list<std::pair<QString, QWidget*>> rows, const QString& nameSuffix = {});
    // Tells the refusal and puts the focus on its field.
    void showRefusal(const Refusal& refusal);
};

}  // namespace tamsel
