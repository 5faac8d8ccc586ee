#include "framework/look.h"

#include "framework/resources.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace tamsel {

void applyLook(QApplication& app) {
    initResources();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Templates and older habits ask for these families; without substitutes they fall back to a Latin face.
    QFont::insertSubstitutions(u"宋体"_s, {u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s});
    QFont::insertSubstitutions(u"黑体"_s, {u"Noto Sans CJK SC"_s});
    QFont::insertSubstitutions(u"SimSun"_s, {u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s});
    QFont::insertSubstitutions(u"SimHei"_s, {u"Noto Sans CJK SC"_s});
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(13);
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QFile sheet(u":/tamsel/style.qss"_s);
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace tamsel
