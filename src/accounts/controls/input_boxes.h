#pragma once

#include "accounts/controls/condition.h"
#include "accounts/controls/controls.h"
#include "platform/money.h"

namespace tamsel::controls {

// A whole number of as many places as fit the box: its width over the font's point size less two,
// reckoned as the box starts. A click selects the whole content.
class NumberBox : public XpTextBox {
    Q_OBJECT
  public:
    explicit NumberBox(QWidget* parent = nullptr);
    int places() const { return places_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int places_ = 0;
};

// A quantity.
class Amount : public NumberBox {
    Q_OBJECT
  public:
    using NumberBox::NumberBox;
    qint64 value() const { return text().trimmed().toLongLong(); }
};

// Money, typed in whole units.
class Price : public NumberBox {
    Q_OBJECT
  public:
    using NumberBox::NumberBox;
    Money value() const { return Money::parse(text().trimmed()).value_or(Money()); }
};

// A quick-search box: each change of its text tells the host the condition its list should show.
class QuickFilter : public XpTextBox {
    Q_OBJECT
  public:
    explicit QuickFilter(QWidget* parent = nullptr);
    Condition condition() const;

  signals:
    void changeFilter(const tamsel::controls::Condition& condition);

  protected:
    // The typed text as the box compares it.
    virtual QString searchText() const = 0;
    virtual Condition conditionFor(const QString& search) const = 0;
};

// Goods by name, code or the pinyin initials of the name.
class GoodsFilter : public QuickFilter {
    Q_OBJECT
  public:
    using QuickFilter::QuickFilter;

  protected:
    QString searchText() const override;
    Condition conditionFor(const QString& search) const override;
};

// Customers by name, code, contact, telephone, memo or the initials of name or contact.
class CustFilter : public QuickFilter {
    Q_OBJECT
  public:
    using QuickFilter::QuickFilter;

  protected:
    QString searchText() const override;
    Condition conditionFor(const QString& search) const override;
};

// Documents by the beginning of their number, in any case.
class TransFilter : public QuickFilter {
    Q_OBJECT
  public:
    using QuickFilter::QuickFilter;

  protected:
    QString searchText() const override;
    Condition conditionFor(const QString& search) const override;
};

}  // namespace tamsel::controls
