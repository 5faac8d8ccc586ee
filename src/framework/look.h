#pragma once

class QApplication;

namespace tamsel {

// Fusion, the one style sheet, the Chinese fonts and Qt's own dialogs in Chinese.
void applyLook(QApplication& app);

}  // namespace tamsel
