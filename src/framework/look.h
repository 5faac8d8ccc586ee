#pragma once

#include <QByteArray>

class QApplication;

namespace tamsel {

// Qt reads the system's locale once, as the application is made, and its own dialogs write their dates in it
// (a file dialog's 修改日期), whatever the program's default locale. Made just before the application and
// told once it is made, this has Qt read the Chinese locale for the run, however the machine is set, and
// leaves the C library and the environment that the program's own processes inherit as they were.
class ChineseSystemLocale {
  public:
    ChineseSystemLocale();
    ~ChineseSystemLocale() { taken(); }
    ChineseSystemLocale(const ChineseSystemLocale&) = delete;
    ChineseSystemLocale& operator=(const ChineseSystemLocale&) = delete;
    // The application is made.
    void taken();

  private:
    bool pending_ = true;
    bool wasSet_;
    QByteArray was_;
};

// Fusion, the one style sheet, the Chinese fonts and Qt's own dialogs in Chinese.
void applyLook(QApplication& app);

}  // namespace tamsel
