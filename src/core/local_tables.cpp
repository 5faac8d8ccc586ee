/*
 * Loads two tab-separated text files into memory and looks modules up by name. Both go through one
 * reader, which turns each line into a record keyed by column name, and open() then copies the
 * fields it needs into typed rows.
 */
#include "core/local_tables.h"

#include <QDir>
#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

using Records = std::vector<QHash<QString, QString>>;

Result<Records> readTable(const QString& path, const QStringList& required) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(path + u"："_s + file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.isEmpty()) return failure(path + u"：文件为空"_s);
    const QStringList header = lines.first().trimmed().split(u'\t');
    for (const QString& column : required)
        if (!header.contains(column)) return failure(path + u"：缺少字段 "_s + column);
    Records out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the carriage return is cut: trimming the line would also drop a leading tab and
        // shift its cells one column left.
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        QHash<QString, QString> record;
        // A short line is filled up with empty texts: under three columns, "5", tab, "A" leaves
        // the third empty. Surplus cells are ignored.
        for (qsizetype c = 0; c < header.size(); ++c)
            record.insert(header[c], c < cells.size() ? cells[c] : QString());
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace

Result<void> LocalTables::open(const QString& programFolder) {
    const QDir dir(programFolder);
    auto model = readTable(dir.filePath(u"Model"_s), {u"ModelId"_s, u"ModelName"_s, u"ModelCmd"_s});
    if (!model) return model.error();
    auto reports =
        readTable(dir.filePath(u"ReportList"_s), {u"ReportName"_s, u"ReportMemo"_s, u"ReportFile"_s});
    if (!reports) return reports.error();
    // Rows are replaced only after both files were read, so a failure keeps the earlier ones.
    // Reloading invalidates pointers that findModel returned.
    model_.clear();
    for (const auto& r : *model)
        model_.push_back({r.value(u"ModelId"_s).toInt(), r.value(u"ModelName"_s), r.value(u"ModelCmd"_s)});
    reportList_.clear();
    for (const auto& r : *reports)
        reportList_.push_back({r.value(u"ReportName"_s), r.value(u"ReportMemo"_s), r.value(u"ReportFile"_s)});
    return {};
}

const ModelRow* LocalTables::findModel(const QString& name) const {
    for (const ModelRow& row : model_)
        if (row.modelName.trimmed() == name) return &row;
    return nullptr;
}

}  // namespace tamsel
