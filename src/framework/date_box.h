#pragma once

#include "platform/date_time.h"

#include <QDateEdit>

namespace tamsel {

// A date picker that can also hold no date: an empty stored date shows empty and stays empty until a
// date is picked.
class DateBox : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateBox(QWidget* parent = nullptr);
    DateTime value() const;
    void setValue(DateTime value);
};

}  // namespace tamsel
