#include "framework/look.h"

#include "framework/resources.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <clocale>
#include <utility>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The kinds of file that Qt's file dialogs show in their type column; Qt's own catalogue leaves them in
// English.
class FileKindNames : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static const std::pair<const char*, const char*> names[] = {
            {"Drive", "驱动器"},       {"File", "文件"},      {"%1 File", "%1 文件"},   {"Folder", "文件夹"},
            {"File Folder", "文件夹"}, {"Alias", "快捷方式"}, {"Shortcut", "快捷方式"}, {"Unknown", "未知"}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        for (const auto& [english, chinese] : names)
            if (qstrcmp(sourceText, english) == 0) return QString::fromUtf8(chinese);
        return {};
    }
};

void loadQtTranslations(QApplication& app) {
    // Qt's own dialogs, buttons and edit menus speak Chinese. The program folder may bring the catalogue with
    // it; otherwise Qt's own installation has it.
    const QString folders[] = {QCoreApplication::applicationDirPath() + u"/translations"_s,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(), u"qtbase"_s, u"_"_s, folder) &&
            QApplication::installTranslator(translator))
            break;
        delete translator;
    }
    QApplication::installTranslator(new FileKindNames(&app));
}

}  // namespace

ChineseSystemLocale::ChineseSystemLocale()
    : wasSet_(qEnvironmentVariableIsSet("LC_ALL")), was_(qgetenv("LC_ALL")) {
    // The C library takes the machine's settings now; the application's own setlocale() then either takes
    // Chinese or, where the system lacks it, leaves them.
    std::setlocale(LC_ALL, "");
    qputenv("LC_ALL", "zh_CN.UTF-8");
}

void ChineseSystemLocale::taken() {
    if (!pending_) return;
    pending_ = false;
    (void)QLocale::system();
    if (wasSet_)
        qputenv("LC_ALL", was_);
    else
        qunsetenv("LC_ALL");
}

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

    loadQtTranslations(app);

    QFile sheet(u":/tamsel/style.qss"_s);
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace tamsel
