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
// Orders by the GBK bytes, which puts common Chinese characters in pinyin order. No text is encoded on the
// way: each character's bytes come from a table, so a million names sort quickly.
int compareGbk(QStringView a, QStringView b);
// A character's GBK bytes packed big-endian into 32 bits (ASCII in the top byte); comparing these
// character by character orders texts exactly as comparing their bytes.
quint32 gbkOrderCode(char16_t c);
// The order codes of a text's first two characters, for sorting by a prefix before comparing whole texts.
quint64 gbkPrefixKey(QStringView text);

}  // namespace tamsel
