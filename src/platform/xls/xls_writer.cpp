#include "platform/xls/xls_writer.h"

#include "platform/whole_file.h"
#include "platform/xls/ole_container.h"

#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kColInfo = 0x007D;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kBoolErr = 0x0205;

constexpr quint16 kGbkCodePage = 936;
constexpr int kMaxColumns = 256;
// Excel 5 keeps at most 255 bytes in a cell's text.
constexpr qsizetype kMaxLabelBytes = 255;

// Cell formats: 15 style formats come first, as every workbook has them.
constexpr quint16 kXfGeneral = 15;
constexpr quint16 kXfText = 16;
constexpr quint16 kXfDate = 17;
constexpr quint16 kXfDateTime = 18;
constexpr quint16 kXfMoney = 19;
constexpr quint16 kFormatText = 49;  // "@", built in
constexpr quint16 kFormatMoney = 2;  // "0.00", built in
constexpr quint16 kFormatDate = 164;
constexpr quint16 kFormatDateTime = 165;

// Excel counts days from 1899-12-30 for every date from 1 March 1900; 1970-01-01 is day 25569.
constexpr qint64 kSerialOf1970 = 25569;
constexpr qint64 kFirstExactSerial = 61;

class Stream {
  public:
    void begin(quint16 type) {
        start_ = bytes_.size();
        u16(type);
        u16(0);
    }
    void end() {
        const auto length = quint16(bytes_.size() - start_ - 4);
        qToLittleEndian(length, bytes_.data() + start_ + 2);
    }
    void u8(quint8 v) { bytes_.push_back(char(v)); }
    void u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes_.append(b, 2);
    }
    void u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes_.append(b, 4);
    }
    void f64(double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        bytes_.append(b, 8);
    }
    void raw(const QByteArray& b) { bytes_.append(b.constData(), size_t(b.size())); }
    void patch32(size_t at, quint32 v) { qToLittleEndian(v, bytes_.data() + at); }
    size_t size() const { return bytes_.size(); }
    std::string& bytes() { return bytes_; }

  private:
    std::string bytes_;
    size_t start_ = 0;
};

class CodePage {
  public:
    // Characters that code page 936 lacks become "?": a reader of the format could not show them anyway.
    QByteArray encode(QStringView text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        return ascii ? text.toLatin1() : encoder_.encode(text);
    }
    // At most `limit` bytes, never cutting inside a character.
    QByteArray encodeCut(QStringView text, qsizetype limit) {
        QByteArray all = encode(text);
        if (all.size() <= limit) return all;
        QByteArray out;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray one = encode(text.mid(i, step));
            if (out.size() + one.size() > limit) break;
            out += one;
            i += step;
        }
        return out;
    }

  private:
    QStringEncoder encoder_{"GBK", QStringConverter::Flag::Stateless};
};

// A sheet as given: the rows are only read, never copied.
struct Source {
    QString name;
    const QStringList* captions = nullptr;
    const std::vector<XlsRow>* rows = nullptr;
    const std::vector<XlsNumbers>* numbers = nullptr;
    int columns = 0;
};

// A sheet as written: a stretch of a source's rows that one sheet can hold.
struct SheetPart {
    QString name;
    const Source* source = nullptr;
    size_t firstRow = 0;
    size_t rowCount = 0;
};

QString withSuffix(const QString& base, int n) {
    const QString suffix = u" (%1)"_s.arg(n);
    return base.left(31 - suffix.size()) + suffix;
}

QString sheetName(QString name, int ordinal) {
    static const QString forbidden = u"[]:*?/\\"_s;
    for (QChar& c : name)
        if (forbidden.contains(c)) c = u'_';
    name = name.trimmed().left(31);
    return name.isEmpty() ? u"Sheet%1"_s.arg(ordinal) : name;
}

// The parts of every source under unique names: "Sheet1", "Sheet2", ... when numbered, else the source's
// name and, for the rows that go on, the name followed by " (2)", " (3)", ...
std::vector<SheetPart> splitSheets(const std::vector<Source>& sources, bool numbered) {
    std::vector<SheetPart> parts;
    QStringList taken;
    auto unique = [&](const QString& wanted) {
        QString name = wanted;
        for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n) name = withSuffix(wanted, n);
        taken << name;
        return name;
    };
    for (const Source& source : sources) {
        const size_t total = source.rows->size();
        const size_t count = std::max<size_t>(1, (total + kXlsRowsPerSheet - 1) / kXlsRowsPerSheet);
        const QString base = sheetName(source.name, int(parts.size()) + 1);
        for (size_t i = 0; i < count; ++i) {
            SheetPart part;
            part.source = &source;
            part.firstRow = i * kXlsRowsPerSheet;
            part.rowCount = std::min<size_t>(kXlsRowsPerSheet, total - std::min(total, part.firstRow));
            part.name = unique(numbered ? u"Sheet%1"_s.arg(parts.size() + 1)
                               : i == 0 ? base
                                        : withSuffix(base, int(i) + 1));
            parts.push_back(part);
        }
    }
    return parts;
}

void bof(Stream& s, quint16 kind) {
    s.begin(kBof);
    s.u16(0x0500);  // Excel 5
    s.u16(kind);
    s.u16(2412);  // build and year of Excel 5.0
    s.u16(1993);
    s.end();
}

void writeGlobals(Stream& s, CodePage& gbk, const std::vector<SheetPart>& parts,
                  std::vector<size_t>& sheetOffsetAt) {
    bof(s, 0x0005);
    s.begin(kCodePage);
    s.u16(kGbkCodePage);
    s.end();

    s.begin(kWindow1);
    s.u16(0x01E0);
    s.u16(0x005A);
    s.u16(0x3FCF);
    s.u16(0x2A4E);
    s.u16(0x0038);  // scroll bars and sheet tabs shown
    s.u16(0);       // active sheet
    s.u16(0);       // first visible tab
    s.u16(1);       // selected tabs
    s.u16(0x0258);
    s.end();

    s.begin(kDateMode);
    s.u16(0);  // days counted from 1900
    s.end();

    // Four fonts at least: a cell format's font number 4 is never used.
    const QByteArray fontName = gbk.encode(u"宋体");
    for (int i = 0; i < 4; ++i) {
        s.begin(kFont);
        s.u16(240);     // 12 points in twips
        s.u16(0);       // plain
        s.u16(0x7FFF);  // window text colour
        s.u16(400);     // normal weight
        s.u16(0);
        s.u8(0);
        s.u8(0);
        s.u8(134);  // GB2312 character set
        s.u8(0);
        s.u8(quint8(fontName.size()));
        s.raw(fontName);
        s.end();
    }

    for (const auto& [index, text] :
         {std::pair{kFormatDate, "yyyy-mm-dd"}, std::pair{kFormatDateTime, "yyyy-mm-dd hh:mm:ss"}}) {
        s.begin(kFormat);
        s.u16(index);
        const auto length = std::strlen(text);
        s.u8(quint8(length));
        s.raw(QByteArray(text, qsizetype(length)));
        s.end();
    }

    auto xf = [&](quint16 format, bool style) {
        s.begin(kXf);
        s.u16(0);  // font
        s.u16(format);
        s.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent, a cell format has style 0
        s.u8(0x20);                      // aligned to the bottom
        s.u8(style ? 0x00 : 0xFC);       // a cell format states every attribute itself
        s.u32(0x000020C0);               // no fill: window colours
        s.u32(0);                        // no borders
        s.end();
    };
    for (int i = 0; i < 15; ++i) xf(0, true);
    xf(0, false);                // kXfGeneral
    xf(kFormatText, false);      // kXfText
    xf(kFormatDate, false);      // kXfDate
    xf(kFormatDateTime, false);  // kXfDateTime
    xf(kFormatMoney, false);     // kXfMoney

    s.begin(kStyle);
    s.u16(0x8000);  // built-in style on format 0
    s.u8(0);        // Normal
    s.u8(0xFF);
    s.end();

    for (const SheetPart& part : parts) {
        s.begin(kBoundSheet);
        sheetOffsetAt.push_back(s.size());
        s.u32(0);  // where the sheet starts, filled in once known
        s.u8(0);   // visible
        s.u8(0);   // worksheet
        const QByteArray name = gbk.encodeCut(part.name, 255);
        s.u8(quint8(name.size()));
        s.raw(name);
        s.end();
    }

    s.begin(kEof);
    s.end();
}

// An amount as a figure shows it: its places without trailing zeros.
QString plainText(const Money& m) {
    QString text = m.toString(4);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// Width in characters that a value needs, as the column's width is chosen from it.
int widthOf(const Value& v, qsizetype encodedText, XlsNumbers numbers) {
    if (std::holds_alternative<QString>(v)) return int(encodedText);
    if (const auto* d = std::get_if<DateTime>(&v)) return d->isMidnight() ? 10 : 19;
    if (const auto* m = std::get_if<Money>(&v))
        return int((numbers == XlsNumbers::Plain ? plainText(*m) : m->toString(2)).size());
    if (const auto* n = std::get_if<qint64>(&v)) return int(QString::number(*n).size());
    if (std::holds_alternative<bool>(v)) return 5;
    return 0;
}

void label(Stream& s, quint16 row, quint16 column, const QByteArray& text) {
    s.begin(kLabel);
    s.u16(row);
    s.u16(column);
    s.u16(kXfText);
    s.u16(quint16(text.size()));
    s.raw(text);
    s.end();
}

void number(Stream& s, quint16 row, quint16 column, quint16 xf, double v) {
    s.begin(kNumber);
    s.u16(row);
    s.u16(column);
    s.u16(xf);
    s.f64(v);
    s.end();
}

// Writes one cell and gives the width it needs.
int cell(Stream& s, CodePage& gbk, quint16 row, quint16 column, const Value& v, XlsNumbers numbers) {
    qsizetype textBytes = 0;
    if (const auto* text = std::get_if<QString>(&v)) {
        if (text->isEmpty()) return 0;
        const QByteArray bytes = gbk.encodeCut(*text, kMaxLabelBytes);
        label(s, row, column, bytes);
        textBytes = bytes.size();
    } else if (const auto* n = std::get_if<qint64>(&v)) {
        number(s, row, column, kXfGeneral, double(*n));
    } else if (const auto* m = std::get_if<Money>(&v)) {
        number(s, row, column, numbers == XlsNumbers::Plain ? kXfGeneral : kXfMoney,
               double(m->raw()) / double(Money::kScale));
    } else if (const auto* b = std::get_if<bool>(&v)) {
        s.begin(kBoolErr);
        s.u16(row);
        s.u16(column);
        s.u16(kXfGeneral);
        s.u8(*b ? 1 : 0);
        s.u8(0);  // a logical, not an error
        s.end();
    } else if (const auto* d = std::get_if<DateTime>(&v)) {
        if (d->isNull()) return 0;
        const qint64 serial = d->dayNumber() + kSerialOf1970;
        if (serial < kFirstExactSerial) {
            // Before March 1900 the format's day count is off by one; such a date is kept as its text.
            const QByteArray bytes = gbk.encode(d->isMidnight() ? d->toStored().left(10) : d->toStored());
            label(s, row, column, bytes);
            textBytes = bytes.size();
        } else {
            const int seconds = d->hour() * 3600 + d->minute() * 60 + d->second();
            number(s, row, column, d->isMidnight() ? kXfDate : kXfDateTime,
                   double(serial) + seconds / 86400.0);
        }
    } else {
        return 0;
    }
    return widthOf(v, textBytes, numbers);
}

void writeSheet(Stream& s, CodePage& gbk, const SheetPart& part, bool active) {
    const int columns = part.source->columns;
    const QStringList& names = *part.source->captions;
    bof(s, 0x0010);

    // Widths first: the records before the cells need them.
    std::vector<QByteArray> captions(static_cast<size_t>(columns));
    std::vector<int> widths(static_cast<size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        if (c < names.size()) captions[size_t(c)] = gbk.encodeCut(names[c], kMaxLabelBytes);
        widths[size_t(c)] = int(captions[size_t(c)].size());
    }
    Stream cells;
    for (int c = 0; c < columns; ++c)
        if (!captions[size_t(c)].isEmpty()) label(cells, 0, quint16(c), captions[size_t(c)]);
    for (size_t r = 0; r < part.rowCount; ++r) {
        const XlsRow& row = (*part.source->rows)[part.firstRow + r];
        const auto n = std::min<size_t>(row.size(), size_t(columns));
        const std::vector<XlsNumbers>& numbers = *part.source->numbers;
        for (size_t c = 0; c < n; ++c) {
            const XlsNumbers kind = c < numbers.size() ? numbers[c] : XlsNumbers::Money;
            const int w = cell(cells, gbk, quint16(r + 1), quint16(c), row[c], kind);
            widths[c] = std::max(widths[c], w);
        }
    }

    for (int c = 0; c < columns; ++c) {
        s.begin(kColInfo);
        s.u16(quint16(c));
        s.u16(quint16(c));
        s.u16(quint16(std::clamp(widths[size_t(c)] + 2, 8, 60) * 256));
        s.u16(kXfGeneral);
        s.u16(0);
        s.u8(0);
        s.end();
    }

    s.begin(kDimensions);
    s.u16(0);
    s.u16(quint16(part.rowCount + 1));
    s.u16(0);
    s.u16(quint16(columns));
    s.u16(0);
    s.end();

    s.bytes() += cells.bytes();

    s.begin(kWindow2);
    // Grid, headers, zeros, outline symbols and default grid colour; the first sheet selected and shown.
    s.u16(active ? 0x06B6 : 0x00B6);
    s.u16(0);
    s.u16(0);
    s.u32(0);
    s.end();

    s.begin(kEof);
    s.end();
}

Result<void> write(const QString& path, std::vector<Source> sources, bool numbered) {
    static const QStringList noCaptions;
    static const std::vector<XlsRow> noRows;
    static const std::vector<XlsNumbers> noNumbers;
    if (sources.empty()) sources.push_back({QString(), &noCaptions, &noRows, &noNumbers, 0});
    for (Source& source : sources) {
        qsizetype columns = source.captions->size();
        for (const XlsRow& row : *source.rows) columns = std::max(columns, qsizetype(row.size()));
        if (columns > kMaxColumns)
            return failure(u"Excel 工作表最多 %1 列，要保存的有 %2 列。"_s.arg(kMaxColumns).arg(columns));
        source.columns = int(columns);
    }

    CodePage gbk;
    const std::vector<SheetPart> parts = splitSheets(sources, numbered);
    Stream book;
    std::vector<size_t> offsetAt;
    writeGlobals(book, gbk, parts, offsetAt);
    for (size_t i = 0; i < parts.size(); ++i) {
        book.patch32(offsetAt[i], quint32(book.size()));
        writeSheet(book, gbk, parts[i], i == 0);
    }

    std::string document, error;
    if (!ole::packStream("Book", book.bytes(), document, error))
        return failure(u"无法生成 Excel 文件：%1"_s.arg(QString::fromStdString(error)));

    return writeWholeFile(path, QByteArrayView(document.data(), qsizetype(document.size())));
}

}  // namespace

Result<void> writeXlsWorkbook(const QString& path, const std::vector<XlsSheet>& sheets) {
    std::vector<Source> sources;
    sources.reserve(sheets.size());
    for (const XlsSheet& sheet : sheets)
        sources.push_back({sheet.name, &sheet.captions, &sheet.rows, &sheet.numbers, 0});
    return write(path, std::move(sources), false);
}

Result<void> writeXls(const QString& path, const QStringList& captions, const std::vector<XlsRow>& rows,
                      const std::vector<XlsNumbers>& numbers) {
    return write(path, {Source{QString(), &captions, &rows, &numbers, 0}}, true);
}

}  // namespace tamsel
