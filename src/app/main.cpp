/*
 * Creates the locale helper before the application object, then returns runTamsel's result as the
 * exit code.
 */
#include "app/guarded_application.h"
#include "app/startup.h"
#include "framework/look.h"

int main(int argc, char** argv) {
    tamsel::ChineseSystemLocale chinese;
    tamsel::GuardedApplication qapp(argc, argv);
    chinese.taken();
    QApplication::setApplicationName(QStringLiteral("Tamsel"));
    return tamsel::runTamsel(qapp, QCoreApplication::applicationDirPath());
}
