#pragma once

// Shared by the spreadsheet tests: the reader helper, and the outside programs that judge and make
// workbooks (xlrd and xlwt through the system's Python).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace tamsel::test {

inline QString xlsReader() {
    return QString::fromUtf8(TAMSEL_XLSREAD);
}

inline QByteArray runFixture(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QString::fromUtf8(TAMSEL_XLS_FIXTURE)} + arguments);
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    return python.readAllStandardOutput();
}

// The workbook as xlrd reads it: {"biff", "codepage", "sheets": [{"name", "rows": [[[type, value]...]]}]}.
// Cell types: 0 empty, 1 text, 2 number, 3 date (value [y, m, d, h, mi, s]), 4 logical.
inline QJsonObject xlrdDump(const QString& path) {
    return QJsonDocument::fromJson(runFixture({QStringLiteral("dump"), path})).object();
}

// The number format of each cell of the first sheet, by row, as xlrd reads them ("General", "0.00", ...).
inline QJsonArray xlrdFormats(const QString& path) {
    return QJsonDocument::fromJson(runFixture({QStringLiteral("formats"), path})).array();
}

// Writes a workbook with xlwt; see xls_fixture.py for its layout.
inline void makeXlwtWorkbook(const QString& path, const QJsonObject& layout) {
    runFixture({QStringLiteral("make"), path}, QJsonDocument(layout).toJson());
}

}  // namespace tamsel::test
