#pragma once

#include <QString>

#include <functional>

class QApplication;

namespace tamsel {

class AppContext;
class MainWindow;

// Called once the main window shows, before the main loop runs.
using StartedHook = std::function<void(AppContext&, MainWindow&)>;

// The start of the program, from the program folder to the main loop; gives the process's exit code.
int runTamsel(QApplication& qapp, const QString& folder, const StartedHook& started = {});

}  // namespace tamsel
