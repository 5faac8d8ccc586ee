#pragma once

#include <QString>

class QFileDevice;

namespace tamsel {

// Why a file could not be opened, read or written, said in Chinese, with the system's own words after it
// for whoever looks further.
QString fileErrorText(const QFileDevice& file);
// Why a folder could not be made: a file of that name in the way, or the system refused.
QString folderErrorText(const QString& folder);

}  // namespace tamsel
