// Opens one screen of a program folder and writes a picture of the whole display, for looking at the screens
// without clicking through them.
//   tamsel-shot FOLDER SCREEN OUT.png [--size WxH] [--wait MS] [ARG...]
// SCREEN "main" takes the main screen alone; "qt-file", "qt-folder", "qt-print", "qt-pagesetup",
// "qt-preview", "qt-color", "qt-font", "qt-menu" and "qt-message" take one of Qt's own dialogs over it, to
// see that they speak Chinese. ARGs go to the screen as its parameters; whole numbers as numbers.

#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "core/app_context.h"
#include "framework/look.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

namespace {

// One of Qt's own dialogs or menus, shown over the main window as the program would show it.
bool openQtDialog(const QString& name, tamsel::AppContext& app, QWidget* window) {
    if (name == QLatin1String("qt-file")) {
        app.files->saveFile(QStringLiteral("备份文件名："), QStringLiteral("20261229093000"),
                            QStringLiteral("zip"));
    } else if (name == QLatin1String("qt-folder")) {
        app.files->folder(QStringLiteral("选择备份位置"), app.programFolder);
    } else if (name == QLatin1String("qt-print")) {
        QPrinter printer;
        QPrintDialog(&printer, window).exec();
    } else if (name == QLatin1String("qt-pagesetup")) {
        QPrinter printer;
        QPageSetupDialog(&printer, window).exec();
    } else if (name == QLatin1String("qt-preview")) {
        QPrintPreviewDialog preview(window);
        preview.resize(900, 600);
        preview.exec();
    } else if (name == QLatin1String("qt-color")) {
        QColorDialog::getColor(Qt::blue, window);
    } else if (name == QLatin1String("qt-font")) {
        bool ok = false;
        QFontDialog::getFont(&ok, window->font(), window);
    } else if (name == QLatin1String("qt-menu")) {
        auto* edit = new QLineEdit(QStringLiteral("张三"), window);
        edit->setGeometry(200, 200, 240, 28);
        edit->show();
        edit->selectAll();
        edit->createStandardContextMenu()->popup(window->mapToGlobal(QPoint(260, 228)));
    } else if (name == QLatin1String("qt-message")) {
        QMessageBox::question(window, QStringLiteral("提示"), QStringLiteral("你确定要删除此操作员吗？"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tamsel::ChineseSystemLocale chinese;
    tamsel::GuardedApplication qapp(argc, argv);
    chinese.taken();
    QApplication::setApplicationName(QStringLiteral("Tamsel"));
    QStringList args = QCoreApplication::arguments().mid(1);
    QSize size;
    int wait = 1500;
    QVariantList screenArgs;
    QStringList plain;
    bool malformed = false;  // a size or wait that is no number
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            bool w = false, h = false;
            if (wh.size() == 2) size = QSize(wh[0].toInt(&w), wh[1].toInt(&h));
            malformed = malformed || !w || !h;
        } else if (args[i] == QLatin1String("--wait") && i + 1 < args.size()) {
            bool ok = false;
            wait = args[++i].toInt(&ok);
            malformed = malformed || !ok;
        } else {
            plain << args[i];
        }
    }
    if (malformed || plain.size() < 3) {
        std::fputs("usage: tamsel-shot FOLDER SCREEN OUT.png [--size WxH] [--wait MS] [ARG...]\n", stderr);
        return 2;
    }
    const QString out = plain[2];
    for (qsizetype i = 3; i < plain.size(); ++i) {
        bool number = false;
        const qlonglong n = plain[i].toLongLong(&number);
        screenArgs << (number ? QVariant(n) : QVariant(plain[i]));
    }
    const QString name = plain[1];
    return tamsel::runTamsel(qapp, plain[0], [=](tamsel::AppContext& app, tamsel::MainWindow& window) {
        if (size.isValid()) {
            window.showNormal();
            window.setGeometry(QRect(QPoint(0, 0), size));
        }
        // A modal screen holds its own loop, so the picture is taken from a timer set before it opens.
        QTimer::singleShot(wait, [out] {
            const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            std::fprintf(stderr, saved ? "%s\n" : "cannot write %s\n", qPrintable(out));
            std::fflush(stderr);
            _exit(saved ? 0 : 1);
        });
        if (name != QLatin1String("main"))
            QTimer::singleShot(300, [&app, &window, name, screenArgs] {
                if (!openQtDialog(name, app, &window)) app.screens->open(name, screenArgs);
            });
    });
}
