// Writes the stock receipt templates into a folder: tamsel-receipt-templates assets/templates
#include "fees/rules/receipt_templates.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

// Exits with 2 on a wrong number of arguments, 1 when a template cannot be saved and 0 when all
// are written. The first failure ends the run; files written before it stay in the folder.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tamsel-receipt-templates FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : tamsel::stockReceiptTemplateNames()) {
        if (auto r =
                tamsel::saveTemplate(tamsel::stockReceiptTemplate(name), folder.filePath(name + u".json"_s));
            !r) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error().text));
            return 1;
        }
    }
    return 0;
}
