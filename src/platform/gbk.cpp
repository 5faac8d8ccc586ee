/*
 * Encodes, measures, cuts and orders text by its GB18030 bytes. Pure ASCII takes a short way past
 * the encoder, since its bytes are the same. Ordering uses a table of 65536 packed codes, built on
 * first use and then shared by the comparison, the single code and the prefix key.
 */
#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tamsel {

namespace {

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QStringEncoder& encoder() {
    // Stateless, so nothing from one text is carried over into the next call.
    static QStringEncoder e("GB18030", QStringConverter::Flag::Stateless);
    return e;
}

}  // namespace

QByteArray toGbk(QStringView text) {
    if (isAscii(text)) return text.toLatin1();
    return encoder().encode(text);
}

QString fromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

qsizetype gbkLength(QStringView text) {
    return isAscii(text) ? text.size() : toGbk(text).size();
}

QString cutToGbk(const QString& text, qsizetype maxBytes) {
    if (maxBytes <= 0) return {};
    // A UTF-16 unit takes at most four bytes here, so a short text passes without being encoded.
    if (text.size() * 4 <= maxBytes || gbkLength(text) <= maxBytes) return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured and kept as one step, so the cut cannot split it.
        const qsizetype step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype width = text[i].unicode() < 0x80 ? 1 : toGbk(QStringView(text).mid(i, step)).size();
        // With "中a文" and 4 bytes, 2 + 1 fit and the next 2 would make 5, so "中a" is returned.
        if (bytes + width > maxBytes) break;
        bytes += width;
        i += step;
    }
    return text.left(i);
}

namespace {

const std::vector<quint32>& orderTable() {
    static const std::vector<quint32> table = [] {
        std::vector<quint32> codes(65536);
        QStringEncoder encode("GB18030", QStringConverter::Flag::Stateless);
        for (char32_t c = 0; c < 65536; ++c) {
            if (c < 0x80) {
                codes[c] = c << 24;
                continue;
            }
            if (c >= 0xD800 && c <= 0xDFFF) {
                codes[c] = 0xFFFFFFFFu;  // halves of a pair are compared through the encoder
                continue;
            }
            const char16_t ch = static_cast<char16_t>(c);
            const QByteArray b = encode.encode(QStringView(&ch, 1));
            quint32 code = 0;
            // Bytes are packed from the top and padded with zeros: "A" gives 0x41000000 and 中 (D6
            // D0) gives 0xD6D00000. Codes of different lengths therefore compare as their bytes
            // would.
            for (int i = 0; i < 4; ++i) code = (code << 8) | (i < b.size() ? static_cast<quint8>(b[i]) : 0u);
            codes[c] = code;
        }
        return codes;
    }();
    return table;
}

}  // namespace

quint32 gbkOrderCode(char16_t c) {
    return orderTable()[c];
}

quint64 gbkPrefixKey(QStringView text) {
    const auto& table = orderTable();
    // A missing character counts as 0 and sorts first. Equal keys do not mean equal texts;
    // compareGbk has to settle those.
    const quint64 first = !text.isEmpty() ? table[text[0].unicode()] : 0;
    const quint64 second = text.size() > 1 ? table[text[1].unicode()] : 0;
    return (first << 32) | second;
}

int compareGbk(QStringView a, QStringView b) {
    const auto& table = orderTable();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y) continue;
        quint32 cx = table[x];
        quint32 cy = table[y];
        if (cx == 0xFFFFFFFFu || cy == 0xFFFFFFFFu) {
            // A character outside the basic plane: compare the rest by its bytes.
            const QByteArray bx = toGbk(a.mid(i));
            const QByteArray by = toGbk(b.mid(i));
            const int r = std::memcmp(bx.constData(), by.constData(), size_t(std::min(bx.size(), by.size())));
            if (r != 0) return r < 0 ? -1 : 1;
            return bx.size() < by.size() ? -1 : (bx.size() > by.size() ? 1 : 0);
        }
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // Here the shorter text is a prefix of the longer or equal to it, and the prefix sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace tamsel
