#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tamsel {

inline constexpr QColor kBlue{0x24, 0x58, 0xB3};

// A picture of the program by its plain name (add, HeaderUp, logo), drawn in the given colour.
QIcon picture(const QString& name, QColor color = kBlue);
QPixmap picturePixmap(const QString& name, int size, QColor color = kBlue);
bool hasPicture(const QString& name);

}  // namespace tamsel
