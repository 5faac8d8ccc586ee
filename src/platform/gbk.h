#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tamsel {

// Text as the office's code page counts it: a Chinese character takes two bytes. GB18030 is used so that a
// rare character in a name is kept rather than lost.
QByteArray toGbk(QStringView text);
QString fromGbk(const QByteArray& bytes);
qsizetype gbkLength(QStringView text);
// At most maxBytes bytes of GBK, never cutting inside a character.
QString cutToGbk(const QString& text, qsizetype maxBytes);
// Orders by the GBK bytes, which puts common Chinese characters in pinyin order.
int compareGbk(QStringView a, QStringView b);

}  // namespace tamsel
