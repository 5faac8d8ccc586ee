/*
 * Shows the splash window, times the first wait and later fades the window out. The constructor
 * shows it and starts the wait timer; waitForEnd blocks on that timer with a local event loop, and
 * startFade starts a second timer that drives fadeStep until the window closes.
 */
#include "app/begin_view.h"

#include "framework/pictures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <utility>

using namespace Qt::StringLiterals;

namespace tamsel {

BeginView::BeginView(QString version, QWidget* mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      version_(std::move(version)),
      mainWindow_(mainWindow) {
    // Closing also deletes the object, so it must be created with new and not be used after the
    // fade.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(picture(u"logo"_s));
    resize(560, 320);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    endTimer_.setInterval(kEndOfWaitMs);
    endTimer_.setSingleShot(true);
    fadeTimer_.setInterval(25);
    connect(&fadeTimer_, &QTimer::timeout, this, &BeginView::fadeStep);
    setWindowOpacity(1.0);
    translucent_ = QGuiApplication::platformName() != u"offscreen"_s;
    show();
    endTimer_.start();
}

void BeginView::waitForEnd() {
    QEventLoop wait;
    connect(&endTimer_, &QTimer::timeout, &wait, &QEventLoop::quit);
    // If the timer has already fired, no further tick would come to quit the loop, so the wait is
    // skipped.
    if (endTimer_.isActive()) wait.exec();
}

void BeginView::startFade() {
    fadeTimer_.start();
}

void BeginView::fadeStep() {
    // On the offscreen platform there is no fading: the first tick closes the window.
    if (!translucent_) {
        if (mainWindow_) mainWindow_->update();
        close();
        return;
    }
    // Opacity runs from 200 down to 5 in steps of 5, which is 40 ticks of 25 ms or about one
    // second; the next tick closes the window.
    if (nextOpacity_ > 0) {
        setWindowOpacity(nextOpacity_ / 255.0);
        nextOpacity_ -= 5;
    } else {
        fadeTimer_.stop();
        close();
    }
}

void BeginView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, width(), height());
    band.setColorAt(0, QColor(0x1C, 0x4B, 0xA0));
    band.setColorAt(1, QColor(0x3A, 0x7B, 0xDF));
    p.fillRect(rect(), band);
    p.drawPixmap(48, 70, picturePixmap(u"logo"_s, 72, Qt::white));
    p.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(140, 70, width() - 160, 44), Qt::AlignLeft | Qt::AlignVCenter, u"Tamsel幼儿园"_s);
    QFont line = font();
    line.setPixelSize(18);
    p.setFont(line);
    p.drawText(QRect(140, 114, width() - 160, 30), Qt::AlignLeft | Qt::AlignVCenter, u"财务经营管理软件"_s);
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(0xDC, 0xE7, 0xFB));
    p.drawText(QRect(140, 150, width() - 160, 24), Qt::AlignLeft | Qt::AlignVCenter, u"V"_s + version_);
    p.drawText(QRect(0, height() - 48, width(), 24), Qt::AlignCenter, u"正在启动，请稍候…"_s);
}

}  // namespace tamsel
