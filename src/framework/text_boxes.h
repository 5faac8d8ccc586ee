#pragma once

#include "framework/themeable.h"
#include "platform/money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

class QButtonGroup;
class QRadioButton;

namespace tamsel {

// A text box that selects its content when it gets the focus and offers the Chinese edit menu. A key that
// its validator cannot take is refused with a notice at the box, never dropped unseen; until the text is
// edited or the box is left, the keys after it are refused too, so that what the box shows is never a
// number the office did not type (1.5 does not become 15).
class XpTextBox : public QLineEdit, public Themeable {
    Q_OBJECT
  public:
    explicit XpTextBox(QWidget* parent = nullptr);
    void themechange(int) override {}
    bool refused() const { return refused_; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Why the box cannot take this text.
    virtual QString refusalNotice(const QString& typed) const;

  private:
    bool takes(const QString& typed) const;
    void setRefused(const QString& typed);
    bool refused_ = false;
    QString refusedKey_;
};

// A quantity: whole numbers of as many places as the box is wide (a place per 7 pixels).
class Amount : public XpTextBox {
    Q_OBJECT
  public:
    explicit Amount(QWidget* parent = nullptr, int widthPixels = 70);
    qint64 value() const;
    void setValue(qint64 value);
    int places() const { return places_; }

  protected:
    QString refusalNotice(const QString& typed) const override;

  private:
    int places_;
};

// Money typed with two decimals: five places before the point unless the form asks for more, a sign taking
// a place unless the form takes none.
class Price : public XpTextBox {
    Q_OBJECT
  public:
    explicit Price(QWidget* parent = nullptr, int places = 5, bool withSign = true);
    Money value() const;
    void setValue(Money value);

  protected:
    QString refusalNotice(const QString& typed) const override;

  private:
    int places_;
};

// A box of several lines with the edit menu.
class XpEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit XpEdit(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class XpComboBox : public QComboBox, public Themeable {
    Q_OBJECT
  public:
    explicit XpComboBox(QWidget* parent = nullptr);
    void themechange(int) override {}
};

class XpCheckBox : public QCheckBox, public Themeable {
    Q_OBJECT
  public:
    explicit XpCheckBox(const QString& caption = QStringLiteral("Check1"), QWidget* parent = nullptr);
    void themechange(int) override {}
};

class XpList : public QListWidget {
    Q_OBJECT
  public:
    explicit XpList(QWidget* parent = nullptr) : QListWidget(parent) {}
};

class XpSpinner : public QSpinBox {
    Q_OBJECT
  public:
    explicit XpSpinner(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A group of choices, the first chosen.
class XpOptionGroup : public QWidget {
    Q_OBJECT
  public:
    explicit XpOptionGroup(const QStringList& captions = {QStringLiteral("Option1"),
                                                          QStringLiteral("Option2")},
                           QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);
    int value() const;  // 1 for the first choice
    void setValue(int value);

  signals:
    void changed(int value);

  private:
    QButtonGroup* group_;
};

}  // namespace tamsel
