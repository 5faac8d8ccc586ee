#pragma once

#include <QWidget>

class QCheckBox;

namespace tamsel {

// "连续添加" keeps an editor open after a save for the next record; only then may "完成后保留上次信息"
// keep the values in the boxes.
class ContinuousAdd : public QWidget {
    Q_OBJECT
  public:
    explicit ContinuousAdd(QWidget* parent = nullptr);
    bool continuing() const;
    bool keeping() const;
    QCheckBox* continueBox() const { return continue_; }
    QCheckBox* keepBox() const { return keep_; }

  private:
    QCheckBox* continue_;
    QCheckBox* keep_;
};

}  // namespace tamsel
