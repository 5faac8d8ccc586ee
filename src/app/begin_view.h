#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tamsel {

// The splash: a frameless picture above everything while the program opens; it ends the first wait after
// half a second and later fades out over about a second.
class BeginView : public QWidget {
    Q_OBJECT
  public:
    // The first wait of the start, the same on any machine.
    static constexpr int kEndOfWaitMs = 500;

    BeginView(QString version, QWidget* mainWindow);
    // Returns once the end-of-wait timer has ticked, running the event loop meanwhile.
    void waitForEnd();
    void startFade();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fadeStep();

    QString version_;
    QPointer<QWidget> mainWindow_;  // a run that ended before the fade leaves the splash behind it
    QTimer endTimer_;
    QTimer fadeTimer_;
    int nextOpacity_ = 200;
    bool translucent_ = false;
};

}  // namespace tamsel
