#pragma once

#include "core/app_context.h"
#include "core/services.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>

#include <functional>

#include <QWidget>

namespace tamsel {

class XpForm;

// Every screen and command by its name. Opening creates the form, runs its opening step and shows it, modal
// or not; a form whose opening refuses is never shown. A name that is not registered does nothing.
class ScreenRegistry final : public Screens {
  public:
    enum class Kind { Modeless, Modal };
    using Factory = std::function<XpForm*(AppContext&, QWidget* parent, const QVariantList& args)>;
    using Procedure = std::function<void(AppContext&, const QVariantList& args)>;

    ScreenRegistry(AppContext& app, QWidget* owner);

    void add(const QString& name, Factory make, Kind kind = Kind::Modeless);
    template <class Form>
    void add(const QString& name, Kind kind = Kind::Modeless) {
        add(
            name,
            [](AppContext& app, QWidget* parent, const QVariantList& args) -> XpForm* {
                return new Form(app, parent, args);
            },
            kind);
    }
    void addProcedure(const QString& name, Procedure run);

    bool open(const QString& name, const QVariantList& args = {}) override;
    QVariant pick(const QString& name, const QVariantList& args = {}) override;
    bool isRegistered(const QString& name) const override;
    // Every registered name, in no particular order.
    QStringList names() const { return entries_.keys(); }
    // The window that owns the screens.
    QWidget* owner() const { return owner_; }

  private:
    struct Entry {
        Factory make;
        Procedure run;
        Kind kind = Kind::Modeless;
    };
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
