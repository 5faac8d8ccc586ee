#pragma once

#include <QWidget>

class QToolButton;

namespace tamsel::controls {

// The down arrow of a drop-down field, outside the Tab order; a press on it is the container's click.
class DownButton : public QWidget {
    Q_OBJECT
  public:
    explicit DownButton(QWidget* parent = nullptr);
    QToolButton* down() const { return down_; }

  signals:
    void clicked();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QToolButton* down_;
};

}  // namespace tamsel::controls
