#pragma once

class QApplication;

namespace tamsel {

// The start of the program, from the program folder to the main loop; gives the process's exit code.
int runTamsel(QApplication& qapp);

}  // namespace tamsel
