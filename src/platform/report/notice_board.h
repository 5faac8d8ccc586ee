#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace tamsel {

// Short notices that do not hold anything up: each shows for a moment, one after the other, and a key
// or a click moves on to the next.
class NoticeBoard : public QWidget {
    Q_OBJECT
  public:
    explicit NoticeBoard(QWidget* parent = nullptr, int showMs = 1000);

    void post(const QString& text);
    QStringList pending() const { return queue_; }
    QString showing() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void next();

    QLabel* label_;
    QTimer timer_;
    QStringList queue_;
};

}  // namespace tamsel
