#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tamsel::controls {

// The down arrow of a drop-down field, outside the Tab order; a press on it is the container's click. It
// stands inside the right end of its field, as a combo box's arrow does.
class DownButton : public QWidget {
    Q_OBJECT
  public:
    explicit DownButton(QLineEdit* field);
    QToolButton* down() const { return down_; }

  signals:
    void clicked();

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QLineEdit* field_;
    QToolButton* down_;
};

}  // namespace tamsel::controls
