// tamsel-start-bench FOLDER: starts the program on a program folder, offscreen, and prints the moment its
// main window has shown, as shown_epoch_ms=MILLISECONDS since the epoch, so that the caller times the whole
// start from the moment it launched the process, and the splash's fixed wait within it as splash_wait_ms.
// Then it ends at once, without the exit form.

#include "app/begin_view.h"
#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace tamsel;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(u"Tamsel"_s);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        QTextStream(stderr) << u"用法：tamsel-start-bench FOLDER"_s << Qt::endl;
        return 2;
    }
    return runTamsel(qapp, QFileInfo(args[0]).absoluteFilePath(), [](AppContext&, MainWindow& window) {
        // The first picture of the window, as the screen would show it.
        QApplication::processEvents();
        window.repaint();
        QTextStream(stdout) << u"shown_epoch_ms="_s << QDateTime::currentMSecsSinceEpoch()
                            << u" splash_wait_ms="_s << BeginView::kEndOfWaitMs << Qt::endl;
        // Leaving through the main window would ask about the backup at the exit.
        _exit(0);
    });
}
