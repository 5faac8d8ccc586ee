#pragma once

#include "platform/money.h"

#include <QCheckBox>
#include <QFrame>
#include <QWidget>

class QLabel;

namespace tamsel::controls {

// An account as a tile of the overview: its name and balance. The tile lights up under the pointer; a
// click on it tells its form through accountClick.
class CntAccount : public QFrame {
    Q_OBJECT
  public:
    explicit CntAccount(QWidget* parent = nullptr);

    QString accountname() const { return name_; }
    void setAccountname(const QString& name);
    // The balance as the tile shows it, with two decimals; "金额" until one is set.
    QString accountmoney() const;
    void setAccountmoney(Money money);
    QString accounttype;  // the group the overview places the tile in
    QString accountid;

    QLabel* accountLabel() const { return account_; }
    QLabel* moneyLabel() const { return money_; }

  signals:
    void accountClick(const QString& accountId);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void light(bool on);

    QString name_;
    QLabel* account_;
    QLabel* money_;
};

// Gives the form it stands on the workspace's own back colour; it shows nothing itself.
class FormThems : public QWidget {
    Q_OBJECT
  public:
    explicit FormThems(QWidget* form);
};

// A plain check box.
class Ccc : public QCheckBox {
    Q_OBJECT
  public:
    explicit Ccc(QWidget* parent = nullptr) : QCheckBox(QStringLiteral("Check1"), parent) {}
};

}  // namespace tamsel::controls
