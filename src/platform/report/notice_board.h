#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace tamsel {

// Short notices that do not hold anything up: each shows for a moment, one after the other, and a key
// or a click anywhere in the program moves on to the next. The key or click still does what it was aimed
// at: the notice takes no input, so a click on what it covers reaches that.
class NoticeBoard : public QWidget {
    Q_OBJECT
  public:
    explicit NoticeBoard(QWidget* parent = nullptr, int showMs = 1000);

    void post(const QString& text);
    QStringList pending() const { return queue_; }
    QString showing() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void next();

    QLabel* label_;
    QTimer timer_;
    QStringList queue_;
    bool movingOn_ = false;
};

}  // namespace tamsel
