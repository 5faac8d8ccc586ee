/*
 * Sets up the main window with its title and help key, and decides whether a close request ends
 * the window or leads to the shutdown screen.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QShortcut>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tamsel {

MainWindow::MainWindow(AppContext& app) : app_(app) {
    setMinimumSize(750, 500);
    setWindowTitle(u"Tamsel幼儿园财务经营管理软件 V"_s + app_.version);
    // F1 anywhere opens the help file through the desktop, when the installation has one.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Application scope lets F1 work in the program's other windows too.
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        const QString file = app_.path(u"help.chm"_s);
        if (QFile::exists(file)) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close is refused and the shutdown screen takes over. Without the exit route, or when
    // that screen is not registered, the window closes directly.
    if (exitRoute_ && app_.screens && app_.screens->isRegistered(u"shutdown"_s)) {
        event->ignore();
        app_.screens->open(u"shutdown"_s);
        return;
    }
    event->accept();
}

}  // namespace tamsel
