#pragma once

#include "accounts/controls/controls.h"

namespace tamsel::controls {

// The ready-made buttons: a caption and a picture each. Only Exit acts of its own; the others do what the
// form that places them gives their press.
class Add : public XpCommand {
  public:
    explicit Add(QWidget* parent = nullptr);
};
class Edit : public XpCommand {
  public:
    explicit Edit(QWidget* parent = nullptr);
};
class Delete : public XpCommand {
  public:
    explicit Delete(QWidget* parent = nullptr);
};
class Save : public XpCommand {
  public:
    explicit Save(QWidget* parent = nullptr);
};
class SaveAdd : public XpCommand {
  public:
    explicit SaveAdd(QWidget* parent = nullptr);
};
class AddChild : public XpCommand {
  public:
    explicit AddChild(QWidget* parent = nullptr);
};
class Total : public XpCommand {
  public:
    explicit Total(QWidget* parent = nullptr);
};
class Export : public XpCommand {
  public:
    explicit Export(QWidget* parent = nullptr);
};
class Printer : public XpCommand {
  public:
    explicit Printer(QWidget* parent = nullptr);
};
class Preview : public XpCommand {
  public:
    explicit Preview(QWidget* parent = nullptr);
};
class Ok : public XpCommand {
  public:
    explicit Ok(QWidget* parent = nullptr);
};
class Help : public XpCommand {
  public:
    explicit Help(QWidget* parent = nullptr);
};
class Backup : public XpCommand {
  public:
    explicit Backup(QWidget* parent = nullptr);
};
class Restore : public XpCommand {
  public:
    explicit Restore(QWidget* parent = nullptr);
};
class Select : public XpCommand {
  public:
    explicit Select(QWidget* parent = nullptr);
};

// Closes the form it stands on; Esc presses it.
class Exit : public XpCommand {
  public:
    explicit Exit(QWidget* parent = nullptr);
};

}  // namespace tamsel::controls
