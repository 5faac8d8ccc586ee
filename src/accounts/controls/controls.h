#pragma once

#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolBar>

namespace tamsel::controls {

// The controls of the accounts workspace. They share their behaviour with the framework's and differ in
// their defaults and in showing the focus by colour.

class XpCommand : public tamsel::XpCommand {
    Q_OBJECT
  public:
    explicit XpCommand(const QString& caption = QStringLiteral("Command1"), const QString& pictureName = {},
                       QWidget* parent = nullptr)
        : tamsel::XpCommand(caption, pictureName, parent) {}
};

class XpLabel : public tamsel::XpLabel {
    Q_OBJECT
  public:
    explicit XpLabel(const QString& text = QStringLiteral("Label1"), QWidget* parent = nullptr)
        : tamsel::XpLabel(text, parent) {}
    // Centres the label in its parent when the parent is more than 4 pixels wider.
    void gocenter();
};

// Typed input is trimmed; the content is selected as the box is entered; the edit menu on a right click.
class XpTextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit XpTextBox(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The edit menu too, except on a drop-down list, which holds no typed text.
class XpComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit XpComboBox(QWidget* parent = nullptr);

  protected:
    void childEvent(QChildEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class XpSpinner : public QSpinBox {
    Q_OBJECT
  public:
    explicit XpSpinner(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class XpOptionGroup : public tamsel::XpOptionGroup {
    Q_OBJECT
  public:
    using tamsel::XpOptionGroup::XpOptionGroup;
};

class XpCheckBox : public tamsel::XpCheckBox {
    Q_OBJECT
  public:
    using tamsel::XpCheckBox::XpCheckBox;
};

class XpListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit XpListBox(QWidget* parent = nullptr) : QListWidget(parent) {}
    QString alias;  // for the host's use
};

class XpToolbar : public QToolBar {
    Q_OBJECT
  public:
    explicit XpToolbar(QWidget* parent = nullptr) : QToolBar(QStringLiteral("ToolBar"), parent) {}
};

}  // namespace tamsel::controls
