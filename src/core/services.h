#pragma once

#include "platform/date_time.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tamsel {

// The few things that reach outside the program, each behind one small interface handed down with
// AppContext, so that tests can stand in for them.

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoDefaultNo };

class Messages {
  public:
    virtual ~Messages() = default;
    // True for Yes or OK.
    virtual bool show(MessageIcon icon, const QString& title, const QString& text,
                      MessageButtons buttons = MessageButtons::Ok) = 0;

    void information(const QString& title, const QString& text) {
        show(MessageIcon::Information, title, text);
    }
    void error(const QString& title, const QString& text) { show(MessageIcon::Critical, title, text); }
    bool ask(const QString& title, const QString& text) {
        return show(MessageIcon::Question, title, text, MessageButtons::YesNo);
    }
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    DateTime today() const { return now().dateOnly(); }
};

// Opens screens by name with their positional arguments. A name that is not registered does nothing.
class Screens {
  public:
    virtual ~Screens() = default;
    virtual bool open(const QString& name, const QVariantList& args = {}) = 0;
    // Opens a modal picker or editor and gives what it returned: the chosen key, 0 when nothing was chosen.
    virtual QVariant pick(const QString& name, const QVariantList& args = {}) = 0;
    virtual bool isRegistered(const QString& name) const = 0;
};

// The file and folder pickers. Each gives the empty text when the user cancels.
class FilePicker {
  public:
    virtual ~FilePicker() = default;
    // A file to write: the prompt, the proposed name and the file type (its extension without the dot).
    virtual QString saveFile(const QString& prompt, const QString& proposedName, const QString& type) = 0;
    // A file to read, of the types given as a name filter such as "Excel 文件 (*.xls)"; the confirm button
    // bears the caption given, or the platform's own when that is empty.
    virtual QString openFile(const QString& prompt, const QString& filter, const QString& confirm) = 0;
    virtual QString folder(const QString& prompt, const QString& start) = 0;
};

// The one-line notice before a slow step.
class WaitNotice {
  public:
    virtual ~WaitNotice() = default;
    virtual void show(const QString& text) = 0;
    virtual void clear() = 0;
};

}  // namespace tamsel
