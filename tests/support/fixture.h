#pragma once

#include "core/app_context.h"
#include "core/services.h"

#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tamsel::test {

// Stands in for the message boxes: every message must have been expected by the test, with its answer; an
// unexpected one fails the test.
class ScriptedMessages : public Messages {
  public:
    struct Shown {
        MessageIcon icon;
        QString title;
        QString text;
    };
    ~ScriptedMessages() override;

    // The next message must contain this text; it is answered Yes/OK when answer is true.
    ScriptedMessages& expect(const QString& text, bool answer = true);
    bool show(MessageIcon icon, const QString& title, const QString& text, MessageButtons buttons) override;
    // Every message expected so far has been shown.
    bool allShown() const { return expected_.empty(); }

    std::vector<Shown> shown;

  private:
    struct Expected {
        QString text;
        bool answer;
    };
    std::deque<Expected> expected_;
};

// Keeps every message in the order shown, each answered alike, where a test looks at them afterwards.
class RecordedMessages : public Messages {
  public:
    explicit RecordedMessages(bool answer = true) : answer_(answer) {}
    bool show(MessageIcon icon, const QString& title, const QString& text, MessageButtons) override {
        shown.push_back({icon, title, text});
        return answer_;
    }
    std::vector<ScriptedMessages::Shown> shown;

  private:
    bool answer_;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime at) : at_(at) {}
    DateTime now() const override { return at_; }
    void set(DateTime at) { at_ = at; }

  private:
    DateTime at_;
};

// Answers the file pickers with the paths the test gives, in order; an unexpected question fails the test.
class ScriptedFiles : public FilePicker {
  public:
    ~ScriptedFiles() override;
    ScriptedFiles& answer(const QString& path) {
        answers_.push_back(path);
        return *this;
    }
    QString saveFile(const QString& prompt, const QString& proposedName, const QString& type) override;
    QString openFile(const QString& prompt, const QString& filter, const QString& confirm) override;
    std::vector<QString> confirmed;  // the confirm caption of each file opened
    QString folder(const QString& prompt, const QString& start) override;
    std::vector<QString> proposed;

  private:
    QString next(const QString& what);
    std::deque<QString> answers_;
};

class RecordingScreens : public Screens {
  public:
    bool open(const QString& name, const QVariantList& args) override {
        opened.push_back({name, args});
        return true;
    }
    QVariant pick(const QString& name, const QVariantList& args) override {
        opened.push_back({name, args});
        return picked.isEmpty() ? QVariant(0) : picked.takeFirst();
    }
    bool isRegistered(const QString&) const override { return true; }
    std::vector<std::pair<QString, QVariantList>> opened;
    QVariantList picked;  // what the next pickers return
};

// A new Data.sdb with the starter lists in a folder of its own, and an AppContext on it.
class Book {
  public:
    Book();
    ~Book();

    QString folder() const { return dir_.path(); }
    QString databasePath() const;
    // Opens the connection, runs the upgrade and fills every data object, as the start does.
    void open();
    // Runs a statement on the open connection; fails the test when it fails.
    void sql(const QString& statement);
    // The first value of a query's first row as a number: 0 when it is none, -1 when there is no row.
    qint64 number(const QString& query);
    // The same as a text: empty when it is none, "?" when there is no row.
    QString text(const QString& query);

    AppContext& app() { return *app_; }
    ScriptedMessages messages;
    FixedClock clock{DateTime::fromParts(2026, 12, 29, 9, 30)};
    RecordingScreens screens;
    ScriptedFiles files;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<AppContext> app_;
};

// Writes the installation's local tables into a folder.
void writeLocalTables(const QString& folder);

}  // namespace tamsel::test
