/*
 * Reads a worksheet by running a helper program and turning the tab-separated lines it prints into
 * rows of cells. readXlsSheet checks both paths, starts the helper and waits; a clean exit sends
 * the output to parse, while other endings are turned into a message for the user. Output counts
 * only when it has the expected first line and a closing "end", so a helper that breaks off midway
 * does not pass for a short sheet.
 */
#include "platform/xls/xls_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString notAWorkbook(const QString& path) {
    return u"无法读取文件“%1”：它已损坏、是空文件，或不是 Excel 97-2003 工作簿。\n"
           u"请在 Excel 中打开它，另存为“Excel 97-2003 工作簿 (*.xls)”后再试。"_s.arg(
               QFileInfo(path).fileName());
}

// Goes left to right and consumes two characters per escape, so an escaped backslash followed by n
// stays a backslash and an n, not a line end. A lone backslash at the very end is kept.
QString unescape(QStringView text) {
    if (!text.contains(u'\\')) return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        out += next == u't' ? u'\t' : next == u'n' ? u'\n' : next == u'r' ? u'\r' : next;
    }
    return out;
}

// A column as the spreadsheet names it: A, B, ..., Z, AA, AB, ...
QString columnLetters(int column) {
    // There is no zero digit in this numbering, hence the n - 1 in both steps. Column 27 starts
    // with n = 28, which gives B, then n = 1, which gives A: AB.
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

XlsCellKind kindOf(QStringView code) {
    if (code == u"t") return XlsCellKind::Text;
    if (code == u"n") return XlsCellKind::Number;
    if (code == u"d") return XlsCellKind::Date;
    if (code == u"dt") return XlsCellKind::DateTime;
    if (code == u"tm") return XlsCellKind::Time;
    if (code == u"b") return XlsCellKind::Logical;
    // An unknown code also ends up here, and parse rejects the whole output for it.
    return XlsCellKind::Empty;
}

// What the helper printed, or nothing when the output is not complete.
std::optional<XlsSheetData> parse(const QString& output) {
    const QStringList lines = output.split(u'\n');
    if (lines.size() < 4 || QStringView(lines[0]).trimmed() != u"tamsel-xlsread 1") return std::nullopt;
    XlsSheetData sheet;
    bool ended = false;
    // The limits bound the resizing below, so a garbled row number cannot ask for an enormous
    // table.
    constexpr int kMaxRows = 1 << 20;
    constexpr int kMaxColumns = 1 << 14;
    for (qsizetype i = 1; i < lines.size() && !ended; ++i) {
        QStringView line = lines[i];
        // A console that writes line ends as CR LF adds the CR; one inside a text comes escaped.
        if (line.endsWith(u'\r')) line.chop(1);
        if (line == u"end") {
            ended = true;
        } else if (line.startsWith(u"sheet\t")) {
            sheet.name = unescape(line.mid(6));
        } else if (line.startsWith(u"cell\t")) {
            // The fields serve for the numbers and the code; the text is cut from the line itself.
            // For cell, 0, 2, t, abc the text starts at 4 + 1 + 1 + 1 + 4 = 11, the last 4 being
            // the tabs.
            const auto fields = line.split(u'\t');
            if (fields.size() < 5) return std::nullopt;
            bool rowOk = false, columnOk = false;
            const int row = fields[1].toInt(&rowOk);
            const int column = fields[2].toInt(&columnOk);
            const XlsCellKind kind = kindOf(fields[3]);
            if (!rowOk || !columnOk || row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns ||
                kind == XlsCellKind::Empty)
                return std::nullopt;
            // A tab inside the text is escaped, so everything after the fourth tab is the text.
            const qsizetype textStart =
                fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + 4;
            // Rows and columns grow as cells arrive, in whatever order. Gaps are filled with
            // default cells and rows may differ in length, so read them through
            // XlsSheetData::cell.
            if (size_t(row) >= sheet.rows.size()) sheet.rows.resize(size_t(row) + 1);
            auto& cells = sheet.rows[size_t(row)];
            if (size_t(column) >= cells.size()) cells.resize(size_t(column) + 1);
            cells[size_t(column)] = {kind, unescape(line.mid(textStart))};
            sheet.columnCount = std::max(sheet.columnCount, column + 1);
        }
    }
    if (!ended) return std::nullopt;
    return sheet;
}

}  // namespace

const XlsCell& XlsSheetData::cell(int row, int column) const {
    // One shared empty cell stands in for every place outside the data, so a reference can be
    // returned for any row and column, negative ones included.
    static const XlsCell empty;
    if (row < 0 || column < 0 || size_t(row) >= rows.size()) return empty;
    const auto& cells = rows[size_t(row)];
    return size_t(column) < cells.size() ? cells[size_t(column)] : empty;
}

Result<XlsSheetData> readXlsSheet(const QString& readerPath, const QString& workbookPath,
                                  const QString& sheetName, int timeoutMs) {
    const QFileInfo file(workbookPath);
    if (workbookPath.isEmpty() || !file.isFile()) return failure(u"找不到文件“%1”。"_s.arg(workbookPath));
    if (file.size() == 0) return failure(notAWorkbook(workbookPath));
    if (readerPath.isEmpty() || !QFileInfo(readerPath).isExecutable())
        return failure(u"找不到读取 Excel 文件的组件 tamsel-xlsread，请重新安装本系统。"_s);

    QProcess process;
    // Keeps what the helper writes to its error channel out of the output that parse reads.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A helper that reads its input gets the end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    // The arguments go as a list, so spaces in a path need no quoting. An empty sheet name is left
    // out, and the choice of sheet is then the helper's.
    QStringList arguments{QDir::toNativeSeparators(file.absoluteFilePath())};
    if (!sheetName.isEmpty()) arguments << sheetName;
    process.start(readerPath, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(10000))
        return failure(u"找不到读取 Excel 文件的组件 tamsel-xlsread，请重新安装本系统。"_s);
    if (!process.waitForFinished(timeoutMs)) {
        // A file that keeps the reader busy this long is taken for a damaged one.
        process.kill();
        // Gives the killed process time to end before the QProcess object is destroyed.
        process.waitForFinished(5000);
        return failure(notAWorkbook(workbookPath));
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        if (auto sheet = parse(output)) return std::move(*sheet);
        return failure(notAWorkbook(workbookPath));
    }
    if (process.exitStatus() == QProcess::NormalExit) {
        if (output.startsWith(u"error\tpassword"))
            return failure(
                u"工作簿“%1”设有密码，无法读取。请在 Excel 中取消密码，另存为 .xls 文件后再试。"_s.arg(
                    file.fileName()));
        // The helper's row and column are 0-based: 4 and 2 are reported as row 5, column 3 (C5).
        // value() gives an empty string for a missing field, so an incomplete line fails toInt and
        // ends in the general message.
        if (output.startsWith(u"error\tcell\t")) {
            const QStringList place = output.trimmed().split(u'\t');
            bool rowOk = false, columnOk = false;
            const int row = place.value(2).toInt(&rowOk);
            const int column = place.value(3).toInt(&columnOk);
            if (rowOk && columnOk && row >= 0 && column >= 0)
                return failure(
                    u"工作簿“%1”中第 %2 行第 %3 列（%4%2）的单元格无法读取，没有导入任何数据。\n"
                    u"请在 Excel 中检查该单元格（它的公式或内容），另存为 .xls 文件后再试。"_s.arg(
                        file.fileName(), QString::number(row + 1), QString::number(column + 1),
                        columnLetters(column)));
        }
        if (output.startsWith(u"error\tnosheet"))
            return failure(u"工作簿“%1”中没有名为“%2”的工作表。"_s.arg(file.fileName(), sheetName));
    }
    // Reached after a crash, an error line of another kind or an unusable cell position.
    return failure(notAWorkbook(workbookPath));
}

// The helper is expected beside the application's own executable. The path is only composed here;
// readXlsSheet tests whether it can be run.
QString xlsReaderPath() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + u"/tamsel-xlsread.exe"_s;
#else
    return QCoreApplication::applicationDirPath() + u"/tamsel-xlsread"_s;
#endif
}

}  // namespace tamsel
