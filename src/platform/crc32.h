#pragma once

#include <QString>
#include <QStringView>

namespace tamsel {

// CRC-32 of a text's GBK bytes, as decimal text; names a grid's section of the layout store.
QString crc32string(QStringView text);

}  // namespace tamsel
