#pragma once

#include "accounts/controls/xp_form.h"
#include "platform/date_time.h"
#include "platform/result.h"

class QPlainTextEdit;

namespace tamsel::controls {

class XpCommand;

// What can be told of an error that nothing handled. C++ knows no call chain, line or source line of an
// exception, so those stay empty rather than made up.
struct ErrorFacts {
    QString version;  // the main window's caption
    DateTime at;
    QString number;
    QString message;
    QString program;
    QString callChain;
    QString lineNumber;
    QString sourceLine;
    int openTransactions = 0;
    QString system;
    QString folder;
    QString diskSpace;
};

// The facts of this run and machine, with the error's number and message.
ErrorFacts gatherErrorFacts(const AppContext& app, const QString& version, const QString& number,
                            const QString& message);

// Twelve lines, each a label and its value; a value never breaks its line.
QString errorReport(const ErrorFacts& facts);

// Adds the report to the end of the log, never touching what stands there already.
Result<void> appendErrorLog(const QString& path, const QString& report);

// The form shown for an error that nothing handled. It stays on top, has no close box, and leaves only
// by "退出系统".
class Bug : public XpForm {
    Q_OBJECT
  public:
    Bug(AppContext& app, const QString& report, bool logged, QWidget* parent = nullptr);

    QPlainTextEdit* reportBox;
    XpCommand* sendButton;
    XpCommand* quitButton;

  protected:
    void reject() override {}
};

// Rolls back an open transaction, appends the report to "Error.log" in the program folder and shows it;
// returns once "退出系统" is pressed, for the caller to end the program.
void reportUnhandledError(AppContext& app, const QString& version, const QString& number,
                          const QString& message, QWidget* parent = nullptr);

}  // namespace tamsel::controls
