#pragma once

#include <QApplication>

#include <functional>

namespace tamsel {

// The application object, which catches what an event handler let through: the handler is told the
// error's number (empty when it has none) and message, and then the program ends, for nothing more can be
// trusted to run after it.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    std::function<void(const QString& number, const QString& message)> onUnhandled;

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    [[noreturn]] void fail(const QString& number, const QString& message);
    bool failing_ = false;
};

}  // namespace tamsel
