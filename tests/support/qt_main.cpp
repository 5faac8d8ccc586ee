// Widget tests run with a real QApplication on the offscreen platform.
#include "framework/look.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tamsel::ChineseSystemLocale chinese;
    QApplication app(argc, argv);
    chinese.taken();
    tamsel::applyLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
