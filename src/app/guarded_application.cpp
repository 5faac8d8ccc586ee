#include "app/guarded_application.h"

#include <cstdlib>
#include <exception>
#include <system_error>

using namespace Qt::StringLiterals;

namespace tamsel {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::system_error& e) {
        fail(QString::number(e.code().value()), QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        fail({}, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        fail({}, u"未知错误"_s);
    }
}

void GuardedApplication::fail(const QString& number, const QString& message) {
    // A second error while the first is told ends the program at once.
    if (!failing_ && onUnhandled) {
        failing_ = true;
        try {
            onUnhandled(number, message);
        } catch (...) {
        }
    }
    // The open transaction is rolled back by now; the database file stands complete.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace tamsel
