#include "framework/screen_registry.h"

#include "framework/xp_form.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tamsel {

ScreenRegistry::ScreenRegistry(AppContext& app, QWidget* owner) : app_(app), owner_(owner) {}

void ScreenRegistry::add(const QString& name, Factory make, Answer answer, Kind kind) {
    entries_.insert(name, Entry{std::move(make), std::move(answer), {}, kind});
}

void ScreenRegistry::addProcedure(const QString& name, Procedure run) {
    entries_.insert(name, Entry{{}, {}, std::move(run), Kind::Modeless});
}

bool ScreenRegistry::isRegistered(const QString& name) const {
    return entries_.contains(name);
}

bool ScreenRegistry::open(const QString& name, const QVariantList& args) {
    const auto it = entries_.constFind(name);
    if (it == entries_.constEnd()) return false;
    if (it->run) {
        it->run(app_, args);
        return true;
    }
    const bool modal = it->kind == Kind::Modal;
    QDialog* form = make(*it, args, modal);
    if (!form) return false;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        // The list that opened an editor is in front and active again once the editor closes.
        const QPointer<QWidget> back(form->parentWidget());
        form->exec();
        frontAgain(back);
    } else if (const auto* xp = dynamic_cast<const XpForm*>(form); xp && xp->opensMaximised()) {
        // Without a window manager nothing would maximise it; give it the screen first.
        if (const QScreen* screen = form->screen()) form->setGeometry(screen->availableGeometry());
        form->showMaximized();
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    return true;
}

QDialog* ScreenRegistry::make(const Entry& entry, const QVariantList& args, bool modal) {
    // A modal screen belongs to the window it blocks, a modeless one to the main window.
    QWidget* blocked = modal ? blockedWindow() : nullptr;
    QWidget* parent = blocked ? blocked : owner_.data();
    QDialog* form = entry.make(app_, parent, args);
    if (form && modal) belongTo(*form, parent);
    return form;
}

bool ScreenRegistry::isModal(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it != entries_.constEnd() && it->make && it->kind == Kind::Modal;
}

QVariant ScreenRegistry::pick(const QString& name, const QVariantList& args) {
    const auto it = entries_.constFind(name);
    if (it == entries_.constEnd() || !it->make) return 0;
    QDialog* form = make(*it, args, true);
    if (!form) return 0;
    // The window it belongs to may go while it is open, and take it along.
    const QPointer<QDialog> alive(form);
    const QPointer<QWidget> back(form->parentWidget());
    form->exec();
    frontAgain(back);
    if (!alive) return 0;
    QVariant result = it->answer(*form);
    delete form;
    return result;
}

Command parseCommand(const QString& text) {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    Command command;
    if (words.isEmpty()) return command;
    command.name = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool number = false;
        const int value = words[i].toInt(&number);
        command.args << (number ? QVariant(value) : QVariant(words[i]));
    }
    return command;
}

}  // namespace tamsel
