#pragma once

#include <QPushButton>

#include <utility>

class QBoxLayout;

namespace tamsel {

// A command button with its picture left of the caption. "&" in a caption marks the hot key; the caption
// without it is the button's accessible name.
class XpCommand : public QPushButton {
    Q_OBJECT
  public:
    explicit XpCommand(const QString& caption = QStringLiteral("Command1"), const QString& pictureName = {},
                       QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    // The filled blue look of the one button that finishes a document.
    void setPrimary(bool primary);
    // The style sheet's padding leaves the picture out of the size; it is added here.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    // The tools that every list carries (export, print, exit) give their access key to any other button of
    // their window that claims it: that one is what the screen is for, and Alt with a key that two buttons
    // share presses neither.
    void setYieldsAccessKey(bool on) { yieldsAccessKey_ = on; }
    bool event(QEvent* event) override;

  private:
    friend void settleAccessKeys(QWidget* window);
    void showCaption(bool withKey);
    QString caption_;
    bool yieldsAccessKey_ = false;
};

// Gives each access key claimed by more than one showing button of the window to one of them: a button that
// does not yield before one that does, else the first made. The others show their captions without the key.
// Runs by itself as buttons show and hide.
void settleAccessKeys(QWidget* window);

// The standard buttons: a caption and a picture each; only Exit has an action of its own.
class Add : public XpCommand {
    Q_OBJECT
  public:
    explicit Add(QWidget* parent = nullptr);
};
class Edit : public XpCommand {
    Q_OBJECT
  public:
    explicit Edit(QWidget* parent = nullptr);
};
class DeleteButton : public XpCommand {
    Q_OBJECT
  public:
    explicit DeleteButton(QWidget* parent = nullptr);
};
class Over : public XpCommand {
    Q_OBJECT
  public:
    explicit Over(QWidget* parent = nullptr);
};
class Cancel : public XpCommand {
    Q_OBJECT
  public:
    explicit Cancel(QWidget* parent = nullptr);
};
// Closes the form it stands on.
class Exit : public XpCommand {
    Q_OBJECT
  public:
    explicit Exit(QWidget* parent = nullptr);
};
class Ref : public XpCommand {
    Q_OBJECT
  public:
    explicit Ref(QWidget* parent = nullptr);
};
class Excel : public XpCommand {
    Q_OBJECT
  public:
    explicit Excel(QWidget* parent = nullptr);
};
class Printer : public XpCommand {
    Q_OBJECT
  public:
    explicit Printer(QWidget* parent = nullptr);
};
class Save : public XpCommand {
    Q_OBJECT
  public:
    explicit Save(QWidget* parent = nullptr);
};
class Select : public XpCommand {
    Q_OBJECT
  public:
    explicit Select(QWidget* parent = nullptr);
};

// The row of a dialog's "完成" and "放弃" buttons, at its right end.
std::pair<Over*, Cancel*> addDoneDiscard(QBoxLayout* layout, QWidget* parent);

// The caption as read aloud: without the hot-key mark.
QString plainCaption(QString caption);

}  // namespace tamsel
