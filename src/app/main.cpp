#include "app/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamsel"));
    return tamsel::runTamsel(qapp);
}
