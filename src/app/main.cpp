#include "app/guarded_application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    tamsel::GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamsel"));
    return tamsel::runTamsel(qapp, QCoreApplication::applicationDirPath());
}
