#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace tamsel {

namespace {

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QStringEncoder& encoder() {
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
    if (text.size() * 4 <= maxBytes || gbkLength(text) <= maxBytes) return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype width = text[i].unicode() < 0x80 ? 1 : toGbk(QStringView(text).mid(i, step)).size();
        if (bytes + width > maxBytes) break;
        bytes += width;
        i += step;
    }
    return text.left(i);
}

int compareGbk(QStringView a, QStringView b) {
    const QByteArray x = toGbk(a);
    const QByteArray y = toGbk(b);
    const int n = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (n != 0) return n < 0 ? -1 : 1;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

}  // namespace tamsel
