#pragma once

#include "core/app_context.h"
#include "framework/themeable.h"

#include <QDialog>
#include <QVariantList>

class QVBoxLayout;

namespace tamsel {

class TitleBand;

// What a window's title bar offers beside its close box. The hints are set with Qt::CustomizeWindowHint,
// since without it a window manager puts minimise and maximise buttons on any window it likes.
enum class TitleButtons { CloseOnly, Minimise, MinimiseMaximise };
Qt::WindowFlags titleBarHints(TitleButtons buttons);
// Gives a window these title-bar buttons, keeping its type and whether it stays on top.
void setTitleButtons(QWidget& window, TitleButtons buttons);

// The window that a modal window opened now blocks: the modal window on top, else the window the operator
// works in, else the main window; none while no window of the program shows.
QWidget* blockedWindow();
// Makes a modal window a window of the one it blocks, a transient of it under X, so that any window manager
// keeps it above that window and with it. Its title-bar buttons stay as they were.
void belongTo(QWidget& modal, QWidget* blocked);

// The base of every screen: the theme, and the permission gate of the screen's module as it opens. A form
// is created, then init() decides whether it opens at all; nothing may be drawn or written before that.
class XpForm : public QDialog, public Themeable {
    Q_OBJECT
  public:
    XpForm(AppContext& app, QWidget* parent, QString module = {});

    // The opening step: applies the theme, then the gate. A screen that extends it calls it and returns its
    // result; false means the form is not created.
    virtual bool init();
    void themechange(int ntype) override;
    const QString& module() const { return module_; }
    // What a modal picker or editor hands back to the screen that opened it; 0 by default.
    QVariant result() const { return result_; }
    void setResult(const QVariant& value) { result_ = value; }
    AppContext& app() const { return app_; }
    // Lists that want the whole screen open maximised.
    bool opensMaximised() const { return opensMaximised_; }

  protected:
    void setOpensMaximised(bool on) { opensMaximised_ = on; }
    // Pickers and dialogs close on Escape; screens with work in them do not.
    void setClosesOnEscape(bool on) { closesOnEscape_ = on; }
    // On entry forms Enter moves to the next field.
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Tab in the order of the layouts that place the controls, for screens that add controls after the
    // shell that they stand on was built.
    void tabInLayoutOrder();
    void keyPressEvent(QKeyEvent* event) override;
    // A form is never smaller than what its layout needs, whatever minimum its class sets, and opens centred
    // with its title bar on the screen.
    void showEvent(QShowEvent* event) override;

    AppContext& app_;

  private:
    void keepOnScreen();
    QString module_;
    QVariant result_ = 0;
    bool closesOnEscape_ = false;
    bool enterMovesFocus_ = false;
    bool opensMaximised_ = false;
    bool placed_ = false;
};

// The shell of document-entry and operation screens: a title band over the working area.
class OperationForm : public XpForm {
    Q_OBJECT
  public:
    OperationForm(AppContext& app, QWidget* parent, QString module, const QString& title);
    TitleBand* titleBand() const { return titleshape1_; }
    QVBoxLayout* body() const { return body_; }

  private:
    TitleBand* titleshape1_;
    QVBoxLayout* body_;
};

// The shell of report screens: a title band; each report adds its date range, grid and buttons.
class ReportForm : public XpForm {
    Q_OBJECT
  public:
    ReportForm(AppContext& app, QWidget* parent, QString module, const QString& title);
    TitleBand* titleBand() const { return titleshape1_; }
    QVBoxLayout* body() const { return body_; }

  private:
    TitleBand* titleshape1_;
    QVBoxLayout* body_;
};

}  // namespace tamsel
