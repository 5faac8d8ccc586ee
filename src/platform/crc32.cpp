/*
 * Encodes a text as GBK and runs zlib's CRC-32 over the bytes, giving an unsigned decimal number
 * without padding.
 */
#include "platform/crc32.h"

#include "platform/gbk.h"

#include <zlib.h>

namespace tamsel {

QString crc32string(QStringView text) {
    const QByteArray bytes = toGbk(text);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                            static_cast<uInt>(bytes.size()));
    return QString::number(static_cast<quint32>(crc));
}

}  // namespace tamsel
