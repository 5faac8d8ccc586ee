#include "core/spreadsheet.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A title becomes a field name: quotes go, and separators that a name cannot hold become "_" - but only
// when the title holds one of the characters that call for it.
QString fieldName(const QString& title) {
    static const QString trigger = u",'\"-*/ "_s;
    if (std::none_of(title.begin(), title.end(), [](QChar c) { return trigger.contains(c); })) return title;
    QString name;
    name.reserve(title.size());
    for (QChar c : title) {
        if (c == u'\'' || c == u'"') continue;
        name += QStringView(u",-*/ :;").contains(c) ? u'_' : c;
    }
    return name;
}

QString cutToChars(const QString& text, int width) {
    if (text.size() <= width) return text;
    qsizetype n = width;
    if (n > 0 && text[n - 1].isHighSurrogate()) --n;  // never half a character
    return text.left(n);
}

// The number the leading digits of a part make; 0 when it starts with none.
int leadingValue(QStringView part) {
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 100000) break;  // far beyond any year, month or day
    }
    return value;
}

}  // namespace

int ImportTable::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return int(i);
    return -1;
}

QString ImportTable::value(qsizetype row, const QString& field) const {
    const int index = fieldIndex(field);
    if (index < 0 || row < 0 || size_t(row) >= rows.size()) return {};
    return rows[size_t(row)].value(index);
}

ImportTable importTable(const XlsSheetData& sheet) {
    ImportTable table;
    const int lastColumn = std::min(kImportMaxColumns, std::max(sheet.columnCount, 1));
    for (int c = 0; c < lastColumn; ++c) {
        const XlsCell& title = sheet.cell(0, c);
        // A title that is a number or a date ends the titles; the first column has its field all the same.
        const bool text = title.kind == XlsCellKind::Text || title.kind == XlsCellKind::Empty;
        if (!text && c > 0) break;
        const QString trimmed = text ? title.text.trimmed() : QString();
        if (trimmed.isEmpty() && c > 0) continue;

        QString name = fieldName(trimmed);
        // A title of nothing but quotes leaves no name; the column is named by its number as the first is.
        if (name.isEmpty()) name = u"cF%1"_s.arg(c + 1);
        const QString base = name;
        for (int n = 2; table.hasField(name); ++n) name = base + u"_%1"_s.arg(n);
        table.fields.push_back({name, c == 0 ? kImportFirstFieldWidth : kImportFieldWidth, c});
        if (!text) break;
    }

    for (int r = 1; r < sheet.rowCount(); ++r) {
        QStringList values;
        values.reserve(qsizetype(table.fields.size()));
        for (const ImportTable::Field& field : table.fields)
            values << cutToChars(sheet.cell(r, field.column).text, field.width);
        table.rows.push_back(std::move(values));
    }
    return table;
}

Result<ImportTable> xlsToTxt(const QString& readerPath, const QString& workbookPath,
                             const QString& sheetName) {
    if (workbookPath.isEmpty() || !QFileInfo(workbookPath).isFile())
        return failure(u"找不到文件“%1”。"_s.arg(workbookPath));
    auto sheet = readXlsSheet(readerPath, workbookPath, sheetName);
    if (!sheet) return sheet.error();
    return importTable(*sheet);
}

QDate excelDate(const QString& input, QDate today, const QString& shortDateFormat) {
    // A time of day after the date ("2010-5-3 10:00", "2010/5/3 0:00:00", "2010-5-3 下午 3:20") goes
    // first, whole: taking away "0:00" alone would leave "2010-5-31".
    static const QRegularExpression timeOfDay(
        u"\\s+(?:(?:上午|下午|AM|PM)\\s*)?\\d{1,2}:\\d{1,2}(?::\\d{1,2}(?:\\.\\d*)?)?(?:\\s*(?:上午|下午|AM|PM))?$"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(u"\\s"_s);
    QString text = input.trimmed();
    text.remove(timeOfDay);
    text.remove(blanks);
    if (text.isEmpty()) return {};

    if (!shortDateFormat.isEmpty()) {
        const QDate local = QDate::fromString(text, shortDateFormat);
        if (local.isValid()) return local;
    }

    QChar separator;
    for (QChar c : {u'.', u'-', u'/'}) {
        if (!text.contains(c)) continue;
        if (!separator.isNull()) return {};  // more than one kind
        separator = c;
    }
    if (separator.isNull()) return {};
    const QStringList parts = text.split(separator);
    if (parts.size() < 2 || parts.size() > 3) return {};

    int year = 0, month = 0, day = 0;
    if (parts.size() == 2) {
        year = today.year();
        month = leadingValue(parts[0]);
        day = leadingValue(parts[1]);
    } else if (parts[2].size() == 4) {
        month = leadingValue(parts[0]);
        day = leadingValue(parts[1]);
        year = leadingValue(parts[2]);
        if (year > 2099) return {};
        if (year == 0) year = 2000;  // a year of zeros
    } else {
        const QString& y = parts[0];
        if (y.size() != 2 && y.size() != 4) return {};
        year = leadingValue(y);
        if (year > 2099) return {};
        if (year == 0)
            year = 2000;
        else if (y.size() == 2)
            year += year > today.year() % 100 ? 1900 : 2000;
        month = leadingValue(parts[1]);
        day = leadingValue(parts[2]);
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return QDate(year, month, day);  // null for a day the month lacks
}

}  // namespace tamsel
