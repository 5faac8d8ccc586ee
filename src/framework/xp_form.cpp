#include "framework/xp_form.h"

#include "core/procedures.h"
#include "framework/pictures.h"
#include "framework/shapes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A title bar's height with its frame, as window managers draw it, for a window not yet framed.
constexpr int kTitleBarHeight = 30;

}  // namespace

Qt::WindowFlags titleBarHints(TitleButtons buttons) {
    Qt::WindowFlags hints =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons != TitleButtons::CloseOnly) hints |= Qt::WindowMinimizeButtonHint;
    if (buttons == TitleButtons::MinimiseMaximise) hints |= Qt::WindowMaximizeButtonHint;
    return hints;
}

void setTitleButtons(QWidget& window, TitleButtons buttons) {
    const Qt::WindowFlags kept = window.windowFlags() & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    window.setWindowFlags(kept | titleBarHints(buttons));
}

namespace {

std::vector<QPointer<QWidget>> workedIn;  // the windows, the one last worked in at the end
WorkWatch* watching = nullptr;

}  // namespace

WorkWatch::WorkWatch() {
    watching = this;
    qApp->installEventFilter(this);
}

WorkWatch::~WorkWatch() {
    qApp->removeEventFilter(this);
    if (watching == this) watching = nullptr;
    workedIn.clear();
}

bool WorkWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (workedIn.empty() || workedIn.back() != window) {
        std::erase_if(workedIn, [window](const QPointer<QWidget>& w) { return !w || w == window; });
        workedIn.emplace_back(window);
    }
    return false;
}

QWidget* lastWorkedIn() {
    if (!watching) return nullptr;
    for (auto it = workedIn.crbegin(); it != workedIn.crend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return nullptr;
}

QWidget* blockedWindow() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && !active->isVisible()) active = nullptr;
    // The main window may be active only because the window manager fell back to it.
    if (active && !qobject_cast<QMainWindow*>(active)) return active;
    if (QWidget* worked = lastWorkedIn()) return worked;
    if (active) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

void frontAgain(QWidget* window) {
    if (!window || !window->isVisible()) return;
    window = window->window();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

void belongTo(QWidget& modal, QWidget* blocked) {
    // A window of type Qt::Window is never a transient under X, whatever its parent; a dialog is.
    const Qt::WindowFlags kept = modal.windowFlags() & ~Qt::WindowType_Mask;
    modal.setParent(blocked ? blocked->window() : modal.parentWidget(), Qt::Dialog | kept);
}

XpForm::XpForm(AppContext& app, QWidget* parent, QString module)
    : QDialog(parent, Qt::Window | titleBarHints(TitleButtons::MinimiseMaximise)),
      app_(app),
      module_(std::move(module)) {
    setWindowIcon(picture(u"logo"_s));
    setSizeGripEnabled(true);
}

bool XpForm::init() {
    themechange(app_.themeType);
    Error why;
    switch (permissionGate(app_, module_, &why)) {
        case Gate::Open:
            return true;
        case Gate::Failed:
            dataErr(app_, why);
            return false;
        case Gate::Refused:
            hide();
            if (app_.messages) app_.messages->error(u"错误"_s, u"对不起，你没有此权限！"_s);
            return false;
    }
    return false;
}

void XpForm::themechange(int ntype) {
    themeMembers(this, ntype);
}

void XpForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterMovesFocus_ && event->modifiers() == Qt::NoModifier) {
        QWidget* focused = focusWidget();
        if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QComboBox*>(focused) ||
            qobject_cast<QAbstractSpinBox*>(focused)) {
            focusNextChild();
            return;
        }
    }
    if (enter) {
        // Enter presses the button that has the focus, as Space does, and no hidden default.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            if (button->isEnabled()) button->click();
            return;
        }
        if (!qobject_cast<QAbstractButton*>(focusWidget())) return;
    }
    if (event->key() == Qt::Key_Escape && !closesOnEscape_) return;
    QDialog::keyPressEvent(event);
}

void XpForm::showEvent(QShowEvent* event) {
    if (layout()) {
        const QSize needed = minimumSize().expandedTo(layout()->minimumSize());
        setMinimumSize(needed);
        resize(size().expandedTo(needed));
    }
    if (focusFollowsLayout_ && !placed_ && !event->spontaneous()) {
        // The first field that takes typing, not a button; one left disabled by the record is passed over.
        for (QWidget* stop : tabInLayoutOrder()) {
            if (qobject_cast<QPushButton*>(stop) || !stop->isEnabled() || !stop->isVisibleTo(this)) continue;
            stop->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) keepOnScreen();
}

void XpForm::keepOnScreen() {
    if (isMaximized() || isFullScreen() || !screen()) return;
    const QRect area = screen()->availableGeometry();
    // Until the window manager has framed the window its title bar is not measured; take a usual one.
    const int title = std::max(geometry().top() - frameGeometry().top(), kTitleBarHeight);
    const int edge = std::max(frameGeometry().bottom() - geometry().bottom(), 0);
    QPoint at = pos();
    const QSize outer(width() + 2 * edge, height() + title + edge);
    if (!placed_ && !testAttribute(Qt::WA_Moved)) {
        // Centred over the window it was opened from, now that its size is settled.
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect under = over && over->isVisible() ? over->frameGeometry() : area;
        at = under.center() - QPoint(outer.width() / 2, outer.height() / 2);
    }
    placed_ = true;
    // The title bar never above the screen's top, nor the form off its left; then as much of it as fits.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    move(at);
}

namespace {

// The items of a layout in the order the eye reads them: a grid's and a form's row by row, left to right;
// a box's from its start.
std::vector<QLayoutItem*> itemsInReadingOrder(QLayout* layout) {
    std::vector<QLayoutItem*> items;
    for (int i = 0; i < layout->count(); ++i) items.push_back(layout->itemAt(i));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const auto cell = [grid](int index) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            return std::pair(row, column);
        };
        std::vector<int> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cell(a) < cell(b); });
        std::vector<QLayoutItem*> sorted;
        for (int i : order) sorted.push_back(items[i]);
        return sorted;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        items.clear();
        for (int row = 0; row < form->rowCount(); ++row)
            for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (QLayoutItem* item = form->itemAt(row, role)) items.push_back(item);
        return items;
    }
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    return items;
}

// The controls that take Tab, in the order of the layouts that place them; a control made of others counts
// as one, its parts coming along with it.
void collectTabStops(QLayout* layout, std::vector<QWidget*>& out) {
    for (QLayoutItem* item : itemsInReadingOrder(layout)) {
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                out.push_back(w);
            else if (w->layout())
                collectTabStops(w->layout(), out);
        } else if (QLayout* inner = item->layout()) {
            collectTabStops(inner, out);
        }
    }
}

QVBoxLayout* shell(QWidget* form, TitleBand* band) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    root->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setSpacing(10);
    root->addLayout(body, 1);
    return body;
}

}  // namespace

OperationForm::OperationForm(AppContext& app, QWidget* parent, QString module, const QString& title)
    : XpForm(app, parent, std::move(module)),
      titleshape1_(new TitleBand(u"wizoperation"_s, title, this)),
      body_(shell(this, titleshape1_)) {
    setMinimumSize(400, 300);
    setWindowTitle(title);
}

ReportForm::ReportForm(AppContext& app, QWidget* parent, QString module, const QString& title)
    : XpForm(app, parent, std::move(module)),
      titleshape1_(new TitleBand(u"wizreport"_s, title, this)),
      body_(shell(this, titleshape1_)) {
    setWindowTitle(title);
}

std::vector<QWidget*> XpForm::tabInLayoutOrder() {
    std::vector<QWidget*> stops;
    if (!layout()) return stops;
    collectTabStops(layout(), stops);
    for (size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
    return stops;
}

}  // namespace tamsel
