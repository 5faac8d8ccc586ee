/*
 * Draws the buttons that stand over a grid's header and turns the mouse on them into header
 * signals, column moves and new widths. BtnBase holds the caption, the picture and the press and
 * drag logic; its cover lies on top and takes the mouse, which an event filter handles. The plain
 * and the skinned buttons override the mouse hooks to add their hover and pressed looks. The
 * buttons reach the grid, the groups and the resizers through the overlay. A Resizer only drags a
 * guide line and applies the new width on release.
 */
#include "accounts/controls/header_buttons.h"

#include "accounts/controls/db_header.h"
#include "accounts/controls/header_images.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

// How the grid's header draws a caption that has no colour of its own.
constexpr QColor kHeaderText{0x1F, 0x3F, 0x7A};
// Icons are requested at this edge length and the picture box has it too, so a caption is laid out
// beside a fixed 16 pixels.
constexpr int kIconSize = 16;

// Lines at CR LF, LF CR, CR or LF; a caption that ends with a break has an empty last line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            if (i + 1 < text.size()) {
                const QChar d = text[i + 1];
                // The second half of a two-character break is skipped, while two equal characters
                // are two breaks: a, CR, LF, b gives two lines, but a, LF, LF, b gives three with
                // an empty one in the middle.
                if ((c == u'\r' && d == u'\n') || (c == u'\n' && d == u'\r')) ++i;
            }
        } else {
            line += c;
        }
    }
    lines << line;
    return lines;
}

// The reverse of a colour: each channel 255 minus itself.
QColor getreversecolor(const QColor& c) {
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// A null icon falls through to the pixmap test; a value that is neither gives a null pixmap, which
// in the end hides the picture box.
QPixmap iconPixmap(const QVariant& decoration) {
    if (decoration.canConvert<QIcon>()) {
        const QIcon icon = decoration.value<QIcon>();
        if (!icon.isNull()) return icon.pixmap(kIconSize, kIconSize);
    }
    if (decoration.canConvert<QPixmap>()) return decoration.value<QPixmap>();
    return {};
}

// A picture member of fixed size that stretches its picture to fill it.
class PictureBox : public QWidget {
  public:
    explicit PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QPixmap pixmap;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (pixmap.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), pixmap);
    }
};

// A plain fill or line of one colour.
class Fill : public QWidget {
  public:
    Fill(QWidget* parent, QColor c) : QWidget(parent), color(c) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor color;

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

// The guide line of a resizer: the inverse of whatever lies beneath it.
class GuideLine : public QWidget {
  public:
    explicit GuideLine(QWidget* parent) : QWidget(parent) {
        setObjectName(u"lneDbghResizer"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The operation gives not-source and not-destination. Black has its colour bits at 0, so
        // not-source is all ones and plain not-destination remains: white beneath turns black and
        // black turns white.
        p.setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination);
        p.fillRect(rect(), Qt::black);
    }
};

// The drag shadow and the guide line stop above the horizontal scroll bar; a hidden bar takes no
// room and counts as 0.
int hScrollHeight(const QTableView* grid) {
    const QScrollBar* bar = grid->horizontalScrollBar();
    return bar && bar->isVisible() ? bar->height() : 0;
}

// The form must be an ancestor of the widget, as mapTo requires.
int formY(const QWidget* w, const QWidget* form) {
    return w->mapTo(form, QPoint(0, 0)).y();
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font);
    p.setPen(color);
    const QFontMetrics fm(font);
    // Each line takes one font height from the top. layoutCaption gives the label that height
    // times the number of lines, so the block fills the label exactly; both must go on splitting
    // the text the same way.
    int y = 0;
    for (const QString& line : splitLines(text)) {
        p.drawText(QRect(0, y, width(), fm.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += fm.height();
    }
}

BtnBase::BtnBase(DbHeader* overlay, QString kind, const QString& caption)
    : QWidget(overlay), type(std::move(kind)), overlay_(overlay) {
    myheader = new CaptionLabel(this);
    myheader->font = QFont(u"Arial"_s, 9);
    myheader->color = QColor(0, 0, 0);
    icon = new PictureBox(this);
    icon->resize(kIconSize, kIconSize);
    icon->hide();
    cover = new QWidget(this);
    cover->setObjectName(u"cover"_s);
    cover->installEventFilter(this);
    // Comes after the icon is made, because laying out the caption reads the icon's size.
    setCaption(caption);
}

// A button that goes while held takes its drag shadow with it.
BtnBase::~BtnBase() {
    // The shadow is a child of the form, not of the button, so it would otherwise stay on the
    // form.
    removeDragShadow();
}

// Called at the end of the derived constructors. The children they make lie above the ones made
// here, so the caption, the icon and at last the cover are raised again; with anything above the
// cover that takes the mouse, the filter would miss events.
void BtnBase::init() {
    cover->setGeometry(rect());
    myheader->raise();
    icon->raise();
    cover->raise();
    layoutCaption();
}

void BtnBase::setCaption(const QString& caption) {
    myheader->text = caption;
    setAccessibleName(caption);
    layoutCaption();
    myheader->update();
}

void BtnBase::setFontname(const QString& name) {
    myheader->font.setFamily(name);
    layoutCaption();
}

void BtnBase::setFontsize(double size) {
    // A font accepts no point size of 0 or below, so such a value leaves the old size in place.
    if (size > 0) myheader->font.setPointSizeF(size);
    layoutCaption();
}

void BtnBase::setFontbold(bool bold) {
    myheader->font.setBold(bold);
    layoutCaption();
}

void BtnBase::setFontunderline(bool underline) {
    // An underline changes neither the width nor the line height of the text, so a repaint is
    // enough and no new layout is needed.
    myheader->font.setUnderline(underline);
    myheader->update();
}

void BtnBase::setForecolor(const QColor& color) {
    myheader->color = color;
    myheader->update();
}

void BtnBase::setWordwrap(bool wrap) {
    myheader->wordwrap = wrap;
    myheader->update();
}

// An empty name or a missing file clears the picture and hides its box, and the caption is laid
// out again. The name is kept even when the file is missing.
void BtnBase::setPicture(const QString& file) {
    pictureFile_ = file;
    pictureShown_ = !file.isEmpty() && QFile::exists(file) ? QPixmap(file) : QPixmap();
    auto* box = static_cast<PictureBox*>(icon);
    box->pixmap = pictureShown_;
    box->setVisible(!pictureShown_.isNull());
    box->update();
    layoutCaption();
}

void BtnBase::setPictureIcon(const QIcon& picture) {
    // A picture from an icon has no file, so the name left by an earlier setPicture is dropped.
    pictureFile_.clear();
    pictureShown_ = picture.isNull() ? QPixmap() : picture.pixmap(kIconSize, kIconSize);
    auto* box = static_cast<PictureBox*>(icon);
    box->pixmap = pictureShown_;
    box->setVisible(!pictureShown_.isNull());
    box->update();
    layoutCaption();
}

// Accepts a colour or a brush with a style. An invalid colour means that the model gives no
// background, or that there is no grid, model or column to ask; callers test for it with isValid.
QColor BtnBase::headerBackColor() const {
    const QTableView* grid = overlay_->host();
    if (!grid || colobj < 0 || !grid->model()) return {};
    const QVariant back = grid->model()->headerData(colobj, Qt::Horizontal, Qt::BackgroundRole);
    if (back.typeId() == QMetaType::QColor) return back.value<QColor>();
    if (back.typeId() == QMetaType::QBrush && back.value<QBrush>().style() != Qt::NoBrush)
        return back.value<QBrush>().color();
    return {};
}

// Copies the look of the column's section from the model's header roles, with a fallback where a
// role is empty: the header's own font in bold, the standard header colour, no picture. A button
// without a column, or an overlay without a grid, keeps what it has.
void BtnBase::cloneheaderprop() {
    const QTableView* grid = overlay_->host();
    if (!grid || colobj < 0 || !grid->model()) return;
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* h = grid->horizontalHeader();
    const QVariant font = model->headerData(colobj, Qt::Horizontal, Qt::FontRole);
    QFont f = h->font();
    f.setBold(true);  // as the grid's header draws its sections
    // A font from the model replaces the fallback whole, bold included, so such a header is bold
    // only if its own font is.
    if (font.canConvert<QFont>() && font.isValid()) f = font.value<QFont>();
    myheader->font = f;
    const QVariant fore = model->headerData(colobj, Qt::Horizontal, Qt::ForegroundRole);
    QColor color = kHeaderText;
    if (fore.isValid() && fore.canConvert<QBrush>()) color = fore.value<QBrush>().color();
    myheader->color = color;
    myheader->text = model->headerData(colobj, Qt::Horizontal, Qt::DisplayRole).toString();
    setAccessibleName(myheader->text);
    // Passing through an icon scales a large pixmap down to the box; a smaller one is stretched
    // when it is painted.
    setPictureIcon(QIcon(iconPixmap(model->headerData(colobj, Qt::Horizontal, Qt::DecorationRole))));
    // movable decides later whether a press brings up the drag shadow and the pressed look, and
    // whether a mouse move drags.
    movable = h->sectionsMovable();
    resizable = h->sectionResizeMode(colobj) == QHeaderView::Interactive;
    cover->setToolTip(model->headerData(colobj, Qt::Horizontal, Qt::ToolTipRole).toString());
    // A cursor set on the header itself wins over the one that shows whether columns can be moved.
    if (h->testAttribute(Qt::WA_SetCursor))
        cover->setCursor(h->cursor());
    else
        cover->setCursor(movable ? Qt::OpenHandCursor : Qt::ArrowCursor);
    layoutCaption();
    myheader->update();
}

void BtnBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    cover->setGeometry(rect());
    layoutCaption();
}

// Centres the caption, or the caption and picture together as one block. In a button 100 wide with
// text of 50, an icon of 16 and spacing 3, the block starts at 15.5: with the picture on the right
// the text goes to 16 and the icon to 69, with the picture on the left the icon goes to 16 and the
// text to 35.
void BtnBase::layoutCaption() {
    const int w = width();
    const int ht = height();
    int s = overlay_->picspacing;
    const int p = overlay_->picposition();
    const QStringList lines = splitLines(myheader->text);
    const QFontMetrics fm(myheader->font);
    int tw = 0;
    for (const QString& line : lines) tw = std::max(tw, fm.horizontalAdvance(line));
    const int th = fm.height() * int(lines.size());
    const int textTop = qRound((ht - th) / 2.0);
    const int iw = icon->width();
    const int ih = icon->height();
    const int picTop = qRound((ht - ih) / 2.0);
    if (!showsPicture()) {
        // Text wider than the button gets a negative start and is cut at both ends: 60 in a button
        // of 40 starts at -10.
        myheader->setGeometry(qRound((w - tw) / 2.0), textTop, tw, th);
        return;
    }
    double pw = iw + s;
    double x = (w - tw - pw) / 2.0;
    // When room is short the spacing goes first, one pixel at a time, until a margin of 1 is left.
    // With a button of 70, text of 50 and an icon of 16, spacing 3 leaves 0.5 and spacing 2 leaves
    // 1.
    while (x < 1 && s > 0) {
        --s;
        pw = iw + s;
        x = (w - tw - pw) / 2.0;
    }
    int labelX = 0;
    int picX = 0;
    if (x >= 0) {
        labelX = qRound(p == 0 ? x + pw : x);
        picX = qRound(p == 0 ? x : x + tw + s);
    } else {
        // Even without spacing the block does not fit, so the icon keeps its edge of the button
        // and the text runs under it. With a button of 60 and text of 50 the right-hand icon goes
        // to 43 and the text to 0. A button narrower than the icon shows the icon's middle.
        picX = w >= iw ? (p == 0 ? 1 : w - iw - 1) : qRound((w - iw) / 2.0);
        labelX = p == 0 ? w - tw : 0;
    }
    myheader->setGeometry(labelX, textTop, tw, th);
    icon->move(picX, picTop);
}

void BtnBase::evResize(int change) {
    QTableView* grid = overlay_->host();
    if (!grid || colobj < 0) return;
    QHeaderView* h = grid->horizontalHeader();
    // The grid's header holds the width, so the change goes there and the buttons follow through
    // redraw. A change beyond the width stops at 0: a section of 50 with a change of -80 becomes 0
    // wide.
    h->resizeSection(colobj, std::max(0, h->sectionSize(colobj) + change));
    overlay_->redraw();
}

// Presses, moves and releases on the cover end here; entering and leaving run their hook and then
// go on to the cover. Positions are taken in the form's coordinates because the button itself
// moves during a drag.
bool BtnBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cover) return QWidget::eventFilter(watched, event);
    const auto formPos = [this](const QMouseEvent* e) {
        return overlay_->form()->mapFromGlobal(e->globalPosition().toPoint());
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Both flags concern the current press: swapped_ records that a drag has moved
            // columns, afterDblClick_ that a double click came. Either one keeps the release from
            // counting as a click.
            swapped_ = false;
            afterDblClick_ = false;
            const QPoint at = formPos(e);
            onMousedown(at.x(), at.y());
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = formPos(e);
            // Qt sends a double click in place of the second press, so the work of a press is done
            // here as well; the release that follows undoes it.
            onMousedown(at.x(), at.y());
            afterDblClick_ = true;
            if (e->button() == Qt::LeftButton) {
                if (type == u"group"_s)
                    emit overlay_->evDblClick(overlay_->groupText(groupno));
                else if (overlay_->host())
                    emit overlay_->host()->horizontalHeader()->sectionDoubleClicked(colobj);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // msdown is set by a press of whichever button, so the left one is tested here:
            // holding the right button drags nothing.
            if (msdown && (e->buttons() & Qt::LeftButton) && movable) {
                const QPoint at = formPos(e);
                onDrag(at.x(), at.y());
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = formPos(e);
            // onMouseup clears msdown, so its value has to be read first.
            const bool wasDown = msdown;
            onMouseup(at.x(), at.y());
            const bool inside = cover->rect().contains(e->position().toPoint());
            // A click needs its press and its release on this button, with no columns moved in
            // between and no double click just before.
            if (!wasDown || !inside || swapped_ || afterDblClick_) return true;
            if (e->button() == Qt::LeftButton) {
                if (type == u"group"_s)
                    emit overlay_->evClick(overlay_->groupText(groupno));
                else if (overlay_->host())
                    emit overlay_->host()->horizontalHeader()->sectionClicked(colobj);
            } else if (e->button() == Qt::RightButton) {
                if (type == u"group"_s) {
                    emit overlay_->evRightClick(overlay_->groupText(groupno));
                } else if (QTableView* grid = overlay_->host()) {
                    // As a right click on the header itself: its own menu, or the grid's when it has none.
                    QWidget* h = grid->horizontalHeader()->viewport();
                    const QPoint global = e->globalPosition().toPoint();
                    QContextMenuEvent menu(QContextMenuEvent::Mouse, h->mapFromGlobal(global), global);
                    // sendEvent delivers at once and does not take the event over, so an event on
                    // the stack will do.
                    QApplication::sendEvent(h, &menu);
                }
            }
            return true;
        }
        case QEvent::Enter:
            onMouseenter();
            return false;
        case QEvent::Leave:
            onMouseleave();
            return false;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

// Notes the button's edges on the form, against which dragTo compares the pointer. They are taken
// at the press and again after a swap, because the swap has moved the button.
void BtnBase::takeRelaForm() {
    leftrelaform = overlay_->formX(this);
    rightrelaform = leftrelaform + width();
}

// Prepares a drag: the shadow, the button's edges and the range in which the pointer counts. A
// grouped column is held within its group button; a single column, a group, or a member whose
// group button is gone has the whole overlay. The overrides call this first and then add their
// looks.
void BtnBase::onMousedown(int, int) {
    if (movable && !dragshadow) drawdragshadow();
    takeRelaForm();
    const QWidget* region = this;
    if (type == u"header"_s && groupno != 0) region = overlay_->groupButton(groupno);
    if (!region || region == this) region = overlay_;
    mindragxcoord = overlay_->formX(region);
    maxdragxcoord = mindragxcoord + region->width();
    msdown = true;
}

void BtnBase::onMouseup(int, int) {
    removeDragShadow();
    msdown = false;
}

// Builds the shadow in two layers on the form. The outer widget covers the grid's rows at the
// overlay's width and stays put; the band inside it has the button's width, moves with it and is
// clipped at the overlay's edges.
void BtnBase::drawdragshadow() {
    QWidget* form = overlay_->form();
    const QTableView* grid = overlay_->host();
    if (!form || !grid) return;
    auto* outer = new QWidget(form);
    outer->setObjectName(u"dbgh_dragshadow_outer"_s);
    outer->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int top = formY(overlay_, form) + overlay_->height();
    // For a grid 400 high with an overlay of 40 and a scroll bar of 17 this leaves 342. A grid
    // lower than its overlay would give a negative height, which becomes 0 below.
    const int height = grid->height() - overlay_->height() - hScrollHeight(grid) - 1;
    outer->setGeometry(overlay_->formX(overlay_), top, overlay_->width(), std::max(0, height));
    auto* band = new QWidget(outer);
    band->setObjectName(u"cntInner"_s);
    band->setGeometry(x(), 0, width(), outer->height());
    auto* picture = new PictureBox(band);
    picture->setObjectName(u"imgDragShadow"_s);
    picture->pixmap = QPixmap::fromImage(dragShadowImage());
    // Stretched beyond the band, which clips it.
    picture->setGeometry(0, 0, int(band->width() * 1.2), int(band->height() * 1.2));
    dragshadow = outer;
    outer->raise();
    outer->show();
}

// Does nothing when no shadow is up, so the release and the destructor can both call it.
void BtnBase::removeDragShadow() {
    if (dragshadow) delete dragshadow.data();
    dragshadow = nullptr;
}

void BtnBase::moveBand() {
    if (!dragshadow) return;
    // The outer widget starts at the overlay's left edge, so the button's x within the overlay is
    // also the band's x.
    if (auto* band = dragshadow->findChild<QWidget*>(u"cntInner"_s)) band->move(x(), 0);
}

// A grouped column changes places only with members of its own group. Single columns and group
// buttons move among the upper-level neighbours, where a whole group counts as one.
void BtnBase::onDrag(int x, int) {
    if (groupno != 0 && type == u"header"_s)
        moveIngroup(x);
    else
        moveOutgroup(x);
}

void BtnBase::moveIngroup(int x) {
    dragTo(x, true);
}

void BtnBase::moveOutgroup(int x) {
    dragTo(x, false);
}

// Swaps with a neighbour only when the button will then lie under the pointer. Take a button from
// 100 to 150 with a neighbour 80 wide on its left: after the swap it spans 20 to 70, so the
// pointer must be below 70. Swapping as soon as it passed 100 would leave the button left of the
// pointer and invite a swap back.
void BtnBase::dragTo(int x, bool withinGroup) {
    const int l = leftrelaform;
    const int r = rightrelaform;
    if (mindragxcoord <= x && x <= l) {
        BtnBase* n = getprevsibling(withinGroup);
        if (!n || !(x < r - n->width())) return;
        // Two single columns, or two members of one group, change places directly; with a group on
        // either side whole blocks of columns have to move.
        if (withinGroup || (n->type == u"header"_s && n->groupno == 0 && type == u"header"_s && groupno == 0))
            swappostionM1(n, this);
        else
            swappostionM4(n, this);
    } else if (r <= x && x <= maxdragxcoord) {
        BtnBase* n = getnextsibling(withinGroup);
        // The mirror case: a button from 100 to 150 with a right neighbour 80 wide will stand from
        // 180 to 230, so the pointer must be beyond 180.
        if (!n || !(x > l + n->width())) return;
        if (withinGroup || (n->type == u"header"_s && n->groupno == 0 && type == u"header"_s && groupno == 0))
            swappostionM1(this, n);
        else
            swappostionM4(this, n);
    }
}

// Finds the button at a display order, as seen from this one. end tells the caller to stop
// looking: there is no button at that order or, within a group, the column belongs elsewhere.
// Outside a group a grouped column answers with its group button, and a null one leaves end false,
// so the search goes on.
BtnBase* BtnBase::getsibling(int order, bool withinGroup, bool& end) const {
    end = false;
    const int column = overlay_->getcolobjbyorder(order);
    BtnBase* button = overlay_->columnButton(column);
    if (!button) {
        end = true;
        return nullptr;
    }
    if (withinGroup) {
        if (button->groupno != groupno) {
            end = true;
            return nullptr;
        }
        return button;
    }
    if (button->groupno == 0) return button;
    return overlay_->groupButton(button->groupno);
}

// Walks left to the nearest button that is shown. A group starts before its lowest visible member:
// with members at orders 4 and 5 the search begins at 3.
BtnBase* BtnBase::getprevsibling(bool withinGroup) const {
    const QTableView* grid = overlay_->host();
    if (!grid) return nullptr;
    int order = 0;
    if (type == u"group"_s) {
        int lowest = std::numeric_limits<int>::max();
        for (const auto& m : overlay_->members())
            if (m.groupno == groupno && !grid->isColumnHidden(m.column))
                lowest = std::min(lowest, overlay_->orderOf(m.column));
        // The limit still in place means that the group has no visible member and so no position
        // to search from.
        if (lowest == std::numeric_limits<int>::max()) return nullptr;
        order = lowest - 1;
    } else {
        order = overlay_->orderOf(colobj) - 1;
    }
    for (; order >= 1; --order) {
        bool end = false;
        BtnBase* b = getsibling(order, withinGroup, end);
        if (end) return nullptr;
        // isHidden tells of a button hidden by itself; one that is merely out of sight because its
        // parent is hidden still counts.
        if (b && b != this && !b->isHidden()) return b;
    }
    return nullptr;
}

// The mirror of getprevsibling: it walks right, and a group starts after its highest visible
// member, so members at orders 4 and 5 begin the search at 6.
BtnBase* BtnBase::getnextsibling(bool withinGroup) const {
    const QTableView* grid = overlay_->host();
    if (!grid) return nullptr;
    const int count = grid->horizontalHeader()->count();
    int order = 0;
    if (type == u"group"_s) {
        int highest = 0;
        for (const auto& m : overlay_->members())
            if (m.groupno == groupno && !grid->isColumnHidden(m.column))
                highest = std::max(highest, overlay_->orderOf(m.column));
        if (highest == 0) return nullptr;
        order = highest + 1;
    } else {
        order = overlay_->orderOf(colobj) + 1;
    }
    for (; order <= count; ++order) {
        bool end = false;
        BtnBase* b = getsibling(order, withinGroup, end);
        if (end) return nullptr;
        // A hidden member beyond the visible ones leads back to its own group button, which the
        // comparison with this passes over.
        if (b && b != this && !b->isHidden()) return b;
    }
    return nullptr;
}

// Exchanges two neighbouring buttons at once, without a redraw, and then moves the column in the
// grid to match. With left at 100 and 60 wide and right at 160 and 40 wide, right goes to 100 and
// left to 140, so together they still end at 200.
void BtnBase::swappostionM1(BtnBase* left, BtnBase* right) {
    const int leftX = left->x();
    // right has to move first, because left's new place is reckoned from right's new edge.
    right->QWidget::move(leftX, right->y());
    left->QWidget::move(right->x() + right->width(), left->y());
    for (const auto& r : overlay_->resizers()) {
        if (!r) continue;
        // A resizer starts 5 pixels inside its button's right edge and has to follow the button.
        if (r->host == left) r->QWidget::move(left->x() + left->width() - 5, r->y());
        if (r->host == right) r->QWidget::move(right->x() + right->width() - 5, r->y());
    }
    moveBand();
    // left takes the display order that right holds now, for example from 3 to 4.
    overlay_->moveColumn(left->colobj, overlay_->orderOf(right->colobj));
    takeRelaForm();
    swapped_ = true;
}

// Exchanges two blocks, each a single column or all columns of a group, by bringing the right
// block's columns one by one to where the left block begins. With a single column at order 2 and a
// group at 3, 4 and 5, the group goes to 2, 3 and 4 and the single column ends at 5.
void BtnBase::swappostionM4(BtnBase* left, BtnBase* right) {
    const auto membersOf = [this](const BtnBase* b) {
        std::vector<int> columns;
        if (b->type == u"group"_s) {
            // Hidden members are taken along, so a group stays together when they are shown again.
            for (const auto& m : overlay_->members())
                if (m.groupno == b->groupno) columns.push_back(m.column);
        } else {
            columns.push_back(b->colobj);
        }
        // The member list need not follow the display order; sorting by it keeps the columns'
        // order within the block.
        std::sort(columns.begin(), columns.end(),
                  [this](int a, int c) { return overlay_->orderOf(a) < overlay_->orderOf(c); });
        return columns;
    };
    const std::vector<int> leftBlock = membersOf(left);
    const std::vector<int> rightBlock = membersOf(right);
    if (leftBlock.empty() || rightBlock.empty()) return;
    const int first = overlay_->orderOf(leftBlock.front());
    {
        // Keeps the window from painting the states between the single moves; the inner scope
        // lifts this before redraw.
        const DbHeader::ScreenLock lock(overlay_->window());
        for (size_t k = 0; k < rightBlock.size(); ++k) {
            const int target = first + int(k);
            if (overlay_->orderOf(rightBlock[k]) > target) overlay_->moveColumn(rightBlock[k], target);
        }
    }
    // Comes before the next two calls, which read the button's new place.
    overlay_->redraw();
    moveBand();
    takeRelaForm();
    swapped_ = true;
}

Btn2k::Btn2k(DbHeader* overlay, const QString& kind, const QString& caption)
    : BtnBase(overlay, kind, caption) {
    auto* over = new PictureBox(this);
    const QString hover = overlay->picPath() + u"dbgh_hover_2k.png"_s;
    // Without the file the pixmap stays null and the box paints nothing, so showing it on hover
    // has no effect.
    if (QFile::exists(hover)) over->pixmap = QPixmap(hover);
    over->setObjectName(u"imgOver"_s);
    over->hide();
    imgOver = over;
    lineL = new Fill(this, QColor(255, 255, 255));
    lineL->setObjectName(u"line_l"_s);
    lineT = new Fill(this, QColor(255, 255, 255));
    lineT->setObjectName(u"line_t"_s);
    // Made after the hover picture, so the pressed fill covers it; init then puts the caption and
    // the icon above both.
    shpPush = new Fill(this, QColor(0, 0, 0));
    shpPush->setObjectName(u"shpPush"_s);
    shpPush->hide();
    fontcolor = myheader->color;
    init();
}

void Btn2k::resizeEvent(QResizeEvent* event) {
    imgOver->setGeometry(rect());
    // The two light lines stop one pixel short, leaving the last column and row to the dividers
    // drawn in paintEvent.
    lineL->setGeometry(0, 0, 1, std::max(0, height() - 1));
    lineT->setGeometry(0, 0, std::max(0, width() - 1), 1);
    shpPush->setGeometry(rect());
    BtnBase::resizeEvent(event);
}

void Btn2k::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without a valid colour nothing is filled, and what lies beneath the button shows through.
    if (backColor.isValid()) p.fillRect(rect(), backColor);
    // The dividers between the buttons.
    p.setPen(QColor(0xD3, 0xDE, 0xF2));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.setPen(QColor(0xC9, 0xD8, 0xF0));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void Btn2k::cloneheaderprop() {
    backColor = headerBackColor();
    // The pressed fill is the reverse of the background: 255, 240, 200 gives 0, 15, 55. Without a
    // background it is black, against which the white pressed caption stands out.
    static_cast<Fill*>(shpPush)->color = backColor.isValid() ? getreversecolor(backColor) : QColor(0, 0, 0);
    BtnBase::cloneheaderprop();
    // Read after the base class has set the caption's colour, since this is the colour that a
    // release puts back.
    fontcolor = myheader->color;
    update();
}

void Btn2k::onMousedown(int x, int y) {
    BtnBase::onMousedown(x, y);
    if (!movable) return;
    fontcolor = myheader->color;
    setForecolor(QColor(255, 255, 255));
    shpPush->show();
}

void Btn2k::onMouseup(int x, int y) {
    BtnBase::onMouseup(x, y);
    if (!movable) return;
    setForecolor(fontcolor);
    shpPush->hide();
}

void Btn2k::onMouseenter() {
    imgOver->show();
}

void Btn2k::onMouseleave() {
    imgOver->hide();
}

BtnGp2k::BtnGp2k(DbHeader* overlay) : Btn2k(overlay, u"group"_s, u"Group1"_s) {}

// A group button takes its look from the overlay's font and colour settings, not from a section of
// the grid's header; its caption and picture are left alone.
void BtnGp2k::cloneheaderprop() {
    myheader->color = overlay()->forecolor();
    myheader->font.setFamily(overlay()->fontname());
    myheader->font.setPointSizeF(overlay()->fontsize());
    myheader->font.setBold(overlay()->fontbold());
    // Kept in step, so that a release after a restyling brings back the new colour.
    fontcolor = myheader->color;
    layoutCaption();
    myheader->update();
}

// A face of nine pictures, numbered like a numeric keypad: 7, 8, 9 along the top, 4, 5, 6 across
// the middle and 1, 2, 3 along the bottom.
BtnXpFace::BtnXpFace(QWidget* parent, QString state, QString folder, const std::array<QString, 9>& pictures)
    : QWidget(parent), statename(std::move(state)), picPath_(std::move(folder)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int n = 1; n <= 9; ++n) setImg(n, pictures[size_t(n - 1)]);
}

// n runs from 1 to 9 and is stored one lower. A missing file leaves a null pixmap, and that part
// of the face is not drawn.
void BtnXpFace::setImg(int n, const QString& name) {
    names_[size_t(n - 1)] = name;
    const QString file = picPath_ + name + u".bmp"_s;
    QPixmap pixmap = QFile::exists(file) ? QPixmap(file) : QPixmap();
    const QString maskFile = picPath_ + name + u".msk"_s;
    if (!pixmap.isNull() && QFile::exists(maskFile)) {
        // The format is named because the file's ending does not tell it.
        const QImage mask(maskFile, "BMP");
        // White pixels of the mask become transparent and the others stay opaque; a mask that
        // cannot be read leaves the picture unmasked.
        if (!mask.isNull())
            pixmap.setMask(
                QBitmap::fromImage(mask.convertToFormat(QImage::Format_RGB32)
                                       .createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)));
    }
    pixmaps_[size_t(n - 1)] = pixmap;
    update();
}

void BtnXpFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    // The corners keep 4 by 4 pixels while the edges and the centre stretch: a face of 60 by 20
    // has a centre of 52 by 12. At a width or height of 8 or less the stretched parts have no
    // extent left and are skipped.
    constexpr int c = 4;
    const auto draw = [&](int n, const QRect& r) {
        const QPixmap& pm = pixmaps_[size_t(n - 1)];
        if (!pm.isNull() && r.width() > 0 && r.height() > 0) p.drawPixmap(r, pm);
    };
    draw(5, QRect(c, c, w - 2 * c, h - 2 * c));
    draw(8, QRect(c, 0, w - 2 * c, c));
    draw(2, QRect(c, h - c, w - 2 * c, c));
    draw(4, QRect(0, c, c, h - 2 * c));
    draw(6, QRect(w - c, c, c, h - 2 * c));
    draw(7, QRect(0, 0, c, c));
    draw(9, QRect(w - c, 0, c, c));
    draw(1, QRect(0, h - c, c, c));
    draw(3, QRect(w - c, h - c, c, c));
}

BtnXp::BtnXp(DbHeader* overlay, const QString& kind, const QString& caption)
    : BtnBase(overlay, kind, caption) {
    const QString path = overlay->picPath();
    // The normal face stays shown; the hover and pushed faces are made after it and so lie over it
    // in that order. Hiding the pushed face on release therefore uncovers the hover face if the
    // pointer is still there.
    btnNorm = new BtnXpFace(this, u"ghn"_s, path,
                            {u"ghn_pic_1"_s, u"ghn_pic_2"_s, u"ghn_pic_1"_s, u"ghn_pic_4"_s, u"ghn_pic_5"_s,
                             u"ghn_pic_6"_s, u"ghn_pic_7"_s, u"ghn_pic_8"_s, u"ghn_pic_7"_s});
    btnOver = new BtnXpFace(this, u"gho"_s, path,
                            {u"gho_pic_1"_s, u"gho_pic_2"_s, u"gho_pic_3"_s, u"gho_pic_4"_s, u"gho_pic_5"_s,
                             u"gho_pic_4"_s, u"gho_pic_7"_s, u"gho_pic_8"_s, u"gho_pic_7"_s});
    btnOver->hide();
    btnPush = new BtnXpFace(this, u"ghp"_s, path,
                            {u"ghp_pic_1"_s, u"ghp_pic_2"_s, u"ghp_pic_3"_s, u"ghp_pic_4"_s, u"ghp_pic_5"_s,
                             u"ghp_pic_6"_s, u"ghp_pic_7"_s, u"ghp_pic_8"_s, u"ghp_pic_9"_s});
    btnPush->hide();
    btnNorm->setObjectName(u"btn_norm"_s);
    btnOver->setObjectName(u"btn_over"_s);
    btnPush->setObjectName(u"btn_push"_s);
    init();
}

void BtnXp::resizeEvent(QResizeEvent* event) {
    // Hidden faces are resized too, so they already fit when they are shown.
    for (QWidget* face :
         {static_cast<QWidget*>(btnNorm), static_cast<QWidget*>(btnOver), static_cast<QWidget*>(btnPush)})
        face->setGeometry(rect());
    BtnBase::resizeEvent(event);
}

void BtnXp::onMousedown(int x, int y) {
    BtnBase::onMousedown(x, y);
    if (movable) btnPush->show();
}

void BtnXp::onMouseup(int x, int y) {
    BtnBase::onMouseup(x, y);
    if (movable) btnPush->hide();
}

void BtnXp::onMouseenter() {
    btnOver->show();
}

void BtnXp::onMouseleave() {
    btnOver->hide();
}

BtnGpxp::BtnGpxp(DbHeader* overlay) : BtnXp(overlay, u"group"_s, u"Group1"_s) {
    // The base constructor has loaded the pictures of a column button; only the bottom row, parts
    // 1 to 3, is exchanged for a group.
    btnNorm->setImg(1, u"gghn_pic_1"_s);
    btnNorm->setImg(2, u"gghn_pic_2"_s);
    btnNorm->setImg(3, u"gghn_pic_3"_s);
    // No coloured bar along the bottom of a group's hover face.
    btnOver->setImg(1, u"gho_pic_7"_s);
    btnOver->setImg(2, u"gho_pic_8"_s);
    btnOver->setImg(3, u"gho_pic_7"_s);
}

// As with the plain group button, the look comes from the overlay's settings and not from a header
// section.
void BtnGpxp::cloneheaderprop() {
    myheader->color = overlay()->forecolor();
    myheader->font.setFamily(overlay()->fontname());
    myheader->font.setPointSizeF(overlay()->fontsize());
    myheader->font.setBold(overlay()->fontbold());
    layoutCaption();
    myheader->update();
}

Resizer::Resizer(DbHeader* overlay, BtnBase* button) : QWidget(overlay), host(button), overlay_(overlay) {
    setCursor(overlay->resizeCursor());
}

Resizer::~Resizer() {
    // The guide line is a child of the form, so a resizer that goes during a drag has to take it
    // along.
    if (line) delete line.data();
}

void Resizer::mousePressEvent(QMouseEvent* event) {
    QWidget* form = overlay_->form();
    const QTableView* grid = overlay_->host();
    // Leaves msdown unset, so the moves and the release that follow are ignored as well.
    if (!form || !grid || !host) return;
    const int x = form->mapFromGlobal(event->globalPosition().toPoint()).x();
    msdown = true;
    // The line starts on the column's right edge, wherever in the zone the press was.
    start = overlay_->formX(host) + grid->horizontalHeader()->sectionSize(host->colobj);
    // Keeps the pointer's distance from the edge: a press at 297 on an edge at 300 gives -3, and a
    // move to 320 then puts the line at 323 without a jump.
    offset = x - start;
    min = overlay_->formX(host);
    const QWidget* viewport = grid->viewport();
    // The line can go from the column's left edge, which means width 0, to the last pixel of the
    // grid's visible area.
    max = viewport->mapTo(form, QPoint(viewport->width() - 1, 0)).x();
    auto* guide = new GuideLine(form);
    const int top = formY(overlay_, form);
    guide->setGeometry(start, top, 1, std::max(0, grid->height() - 1 - hScrollHeight(grid)));
    guide->raise();
    guide->show();
    line = guide;
}

void Resizer::mouseMoveEvent(QMouseEvent* event) {
    if (!msdown || !line) return;
    const int x = overlay_->form()->mapFromGlobal(event->globalPosition().toPoint()).x();
    // clamp needs its upper limit to be no lower than its lower one, and a column that starts
    // beyond the visible area would break that; the line then stays at min.
    line->move(std::clamp(x - offset, min, std::max(min, max)), line->y());
}

void Resizer::mouseReleaseEvent(QMouseEvent*) {
    if (!msdown) return;
    msdown = false;
    // Read before the line is deleted. If the line is already gone, the end equals the start and
    // the width stays.
    const int end = line ? line->x() : start;
    if (line) delete line.data();
    // The width changes once, by the distance the line has moved: from 300 to 323 the column grows
    // by 23.
    if (end != start && host) host->evResize(end - start);
}

}  // namespace tamsel::controls
