#pragma once

#include "core/app_context.h"
#include "framework/themeable.h"

#include <QDialog>
#include <QVariantList>

#include <vector>

class QVBoxLayout;

namespace tamsel {

class TitleBand;

// What a window's title bar offers beside its close box. The hints are set with Qt::CustomizeWindowHint,
// since without it a window manager puts minimise and maximise buttons on any window it likes.
enum class TitleButtons { CloseOnly, Minimise, MinimiseMaximise };
Qt::WindowFlags titleBarHints(TitleButtons buttons);
// Gives a window these title-bar buttons, keeping its type and whether it stays on top.
void setTitleButtons(QWidget& window, TitleButtons buttons);

// Follows, for the run, the windows in the order the operator last clicked or typed in them.
class WorkWatch : public QObject {
    Q_OBJECT
  public:
    WorkWatch();
    ~WorkWatch() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
// The window last worked in that still shows; none before the first, or without a watch.
QWidget* lastWorkedIn();

// The window that a modal window, a message or a file dialog opened now blocks, the window of the work it
// belongs to: the modal window on top, else the active window unless that is the main window, else the
// window last worked in, else the active one, else the main window; none while no window of the program
// shows. The window manager makes the main window active by itself when a window above it closes, and that
// is no work of the operator's.
QWidget* blockedWindow();
// Once what blocked it has closed: the window in front and active again, with the keyboard where it was.
void frontAgain(QWidget* window);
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
    // Tab in the order of the layouts that place the controls, row by row and left to right, for screens
    // that add controls after the shell that they stand on was built. Gives the controls in that order.
    std::vector<QWidget*> tabInLayoutOrder();
    // Single-record editors: as the editor opens, Tab follows its layout and the focus is on its first field.
    void setFocusFollowsLayout(bool on) { focusFollowsLayout_ = on; }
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
    bool focusFollowsLayout_ = false;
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
