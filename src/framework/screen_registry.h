#pragma once

#include "core/app_context.h"
#include "core/services.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>

#include <functional>

#include <QDialog>
#include <QWidget>

#include <type_traits>

namespace tamsel {

// Every screen and command by its name. Opening creates the form, runs its opening step and shows it, modal
// or not; a form whose opening refuses is never shown. A name that is not registered does nothing.
class ScreenRegistry final : public Screens {
  public:
    enum class Kind { Modeless, Modal };
    // Creates the form and runs its opening step; nothing when the opening refused.
    using Factory = std::function<QDialog*(AppContext&, QWidget* parent, const QVariantList& args)>;
    // What a modal picker or editor handed back.
    using Answer = std::function<QVariant(const QDialog&)>;
    using Procedure = std::function<void(AppContext&, const QVariantList& args)>;

    ScreenRegistry(AppContext& app, QWidget* owner);

    void add(const QString& name, Factory make, Answer answer, Kind kind = Kind::Modeless);
    // Any form with a constructor (app, parent, args) and an opening step init(); its result() is what it
    // hands back when it gives a QVariant.
    template <class Form>
    void add(const QString& name, Kind kind = Kind::Modeless) {
        add(
            name,
            [name](AppContext& app, QWidget* parent, const QVariantList& args) -> QDialog* {
                auto* form = new Form(app, parent, args);
                form->setObjectName(name);
                if (!form->init()) {
                    form->hide();
                    delete form;
                    return nullptr;
                }
                return form;
            },
            [](const QDialog& form) -> QVariant {
                if constexpr (std::is_same_v<decltype(static_cast<const Form&>(form).result()), QVariant>)
                    return static_cast<const Form&>(form).result();
                else
                    return 0;
            },
            kind);
    }
    void addProcedure(const QString& name, Procedure run);

    bool open(const QString& name, const QVariantList& args = {}) override;
    QVariant pick(const QString& name, const QVariantList& args = {}) override;
    bool isRegistered(const QString& name) const override;
    // A screen that opens modal; pick() opens any screen so.
    bool isModal(const QString& name) const;
    // Every registered name, in no particular order.
    QStringList names() const { return entries_.keys(); }
    // The window that owns the screens.
    QWidget* owner() const { return owner_; }

  private:
    struct Entry {
        Factory make;
        Answer answer;
        Procedure run;
        Kind kind = Kind::Modeless;
    };
    QDialog* make(const Entry& entry, const QVariantList& args, bool modal);

    AppContext& app_;
    QPointer<QWidget> owner_;
    QHash<QString, Entry> entries_;
};

// A stored command: a screen's or procedure's name, then whole numbers or words as its arguments. It is
// looked up, never evaluated.
struct Command {
    QString name;
    QVariantList args;
};
Command parseCommand(const QString& text);

}  // namespace tamsel
