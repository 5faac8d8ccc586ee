/*
 * Lays a row of buttons over a table view's horizontal header, so that neighbouring columns can
 * stand under a common group button. mergecols takes the grid and a description, parses the
 * groups, prepares the pictures, places the overlay and has recalclayout create the buttons, which
 * redraw then positions. From then on signals and an event filter call redraw or the sizing
 * methods whenever the header scrolls, resizes, moves or changes its captions. Column buttons are
 * indexed by logical column and groups by a number from 1, with 0 for a column in no group; visual
 * orders count from 1 too.
 */
#include "accounts/controls/db_header.h"

#include "accounts/controls/header_buttons.h"
#include "accounts/controls/header_images.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

// Behind transparent plain buttons when the first column's header has no colour of its own: the colour in
// which the grid's header draws its sections.
constexpr QColor kHeaderBack{0xE9, 0xF0, 0xFC};

// The whole number that a text begins with, blanks before it skipped; 0 when it begins with none.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    // Capping after each digit keeps the next multiplication within qint64 however long the text
    // is. "12a" gives 12 and "a1" gives 0.
    qint64 value = 0;
    for (qsizetype n = 0; n < t.size() && t[n] >= u'0' && t[n] <= u'9'; ++n)
        value = std::min<qint64>(value * 10 + (t[n].unicode() - u'0'), std::numeric_limits<int>::max());
    return int(value);
}

// A header's back colour when one was set for it; invalid otherwise.
QColor setColour(const QVariant& back) {
    if (back.typeId() == QMetaType::QColor) return back.value<QColor>();
    // A brush without a style still carries a colour, black by default, so it must not pass for
    // one that was set.
    if (back.typeId() == QMetaType::QBrush && back.value<QBrush>().style() != Qt::NoBrush)
        return back.value<QBrush>().color();
    return {};
}

double leadingReal(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    while (n < t.size() && (t[n].isDigit() || t[n] == u'.')) ++n;
    return t.left(n).toDouble();
}

// Booleans and texts do not count as numbers here; callers that accept them test for them
// separately.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Locks can nest: recalclayout holds one while redraw takes another. The inner one finds updates
// off already and leaves it to the outer one to turn them on again.
DbHeader::ScreenLock::ScreenLock(QWidget* window) : window_(window) {
    if (!window_) return;
    wasLocked_ = !window_->updatesEnabled();
    if (!wasLocked_) window_->setUpdatesEnabled(false);
}

DbHeader::ScreenLock::~ScreenLock() {
    if (window_ && !wasLocked_) window_->setUpdatesEnabled(true);
}

DbHeader::DbHeader(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    // The path ends in a slash because file names are appended to it directly.
    picPath_ = QDir(app.programFolder).filePath(u"Images"_s) + u"/"_s;
    setAttribute(Qt::WA_StyledBackground, false);
    // An explicit hide keeps the overlay from appearing along with its parent before mergecols has
    // given it a grid.
    QWidget::hide();
}

DbHeader::~DbHeader() {
    releaseGrid();
}

// The flag stops genimages from choosing the theme itself. Buttons that exist keep their kind
// until recalclayout makes them anew, so call this before mergecols.
void DbHeader::setThemes(bool on) {
    themes_ = on;
    themesSetByHost_ = true;
}

// The order matters: the parser reads host_, and genimages must settle themes_ before recalclayout
// chooses the kind of button. An object that is no table view returns false and leaves the present
// state untouched.
bool DbHeader::mergecols(QObject* gridObject, const QString& description) {
    auto* grid = qobject_cast<QTableView*>(gridObject);
    if (!grid) return false;
    // The former grid must lose its connections and event filter while host_ still points to it.
    if (host_ != grid) releaseGrid();
    host_ = grid;
    hostObject_ = grid;
    leftcolumn_ = grid->horizontalHeader()->visualIndexAt(0) + 1;
    description_ = description;
    splitmergedesc(description);
    genimages();
    setsizeandpos();
    recalclayout();
    backColor_ = grid->model() ? setColour(grid->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole))
                               : QColor();
    if (!backColor_.isValid()) backColor_ = kHeaderBack;
    raise();
    show();
    // redraw has bound the grid already, except when the header has no columns and recalclayout
    // returned early.
    bindGrid();
    update();
    return true;
}

// Segments are parted by "|", and each holds a range, a title and a picture file parted by commas:
// "1-2,Sales,a.png|4-5,Costs". Ranges count visual positions at this moment, but members are
// stored as logical columns, so a group keeps its columns when they are moved later.
void DbHeader::splitmergedesc(const QString& description) {
    // Must come before aGroups_ is emptied, since the group buttons are reached through it.
    clearallobjects();
    aGroups_.clear();
    aGpMembers_.clear();
    const int count = host_->horizontalHeader()->count();
    std::set<int> taken;
    for (const QString& segment : description.split(u'|')) {
        const QStringList fields = segment.split(u',');
        const QString range = fields.value(0);
        if (range.trimmed().isEmpty()) continue;
        const QStringList ends = range.split(u'-');
        int low = leadingNumber(ends.value(0));
        int high = leadingNumber(ends.value(1));
        // With three columns, "4-2" is turned into 2-4 and then cut to 2-3.
        if (low > high) std::swap(low, high);
        low = std::max(low, 1);
        high = std::min(high, count);
        std::vector<int> columns;
        for (int order = low; order <= high; ++order) {
            const int column = getcolobjbyorder(order);
            // A column belongs to the first group that names it; later segments pass over it.
            if (column >= 0 && taken.insert(column).second) columns.push_back(column);
        }
        // A group left without columns is dropped before it gets a number, which keeps numbers and
        // positions in aGroups_ in step.
        if (columns.empty()) continue;
        aGroups_.push_back({nullptr, fields.value(1), fields.value(2)});
        const int groupno = int(aGroups_.size());
        for (int column : columns) aGpMembers_.push_back({groupno, nullptr, column});
    }
}

// Without a picture folder the plain buttons are used, even if the host asked for themes.
void DbHeader::genimages() {
    QDir().mkpath(picPath_);
    if (!QFileInfo(picPath_).isDir()) {
        if (app_.messages)
            app_.messages->show(
                MessageIcon::Warning, u"警告"_s,
                u"无法创建存储图片的临时文件夹 !"_s + u"\n\n"_s + u"系统将使用无主题样式的表格。"_s);
        themes_ = false;
        return;
    }
    writeOverlayFiles(picPath_, picEmpty);
    const QPixmap cursor(picPath_ + u"resize_we.cur"_s, "CUR");
    // If the picture cannot be loaded, resizeCursor_ keeps the value it had.
    if (!cursor.isNull()) resizeCursor_ = QCursor(cursor, 16, 16);
    // The face pictures are written whatever the theme.
    const Images generator(picPath_);
    if (!themesSetByHost_) themes_ = generator.ready;
}

void DbHeader::setsizeandpos() {
    if (!host_ || !form()) return;
    const QHeaderView* header = host_->horizontalHeader();
    leftoffsetfromgrid_ = header->x();
    // Header and overlay have different parents, so the position goes through global coordinates
    // into those of the form.
    const QPoint at = form()->mapFromGlobal(header->mapToGlobal(QPoint(0, 0)));
    // Cleared first, as setGeometry brings the overlay back into view; onHeightChanged parks it
    // again if the grid is still too low.
    parked_ = false;
    setGeometry(at.x(), at.y(), header->width(), header->height());
    onHeightChanged();
}

// Keeps the overlay from covering the horizontal scroll bar of a very low grid. A grid 20 high
// with a bar of 17 leaves 3 pixels, so the overlay is parked far to the left. Calling hide()
// instead would make hideEvent release the grid, and with it the events that bring the overlay
// back.
void DbHeader::onHeightChanged() {
    if (!host_) return;
    const QScrollBar* bar = host_->horizontalScrollBar();
    const int usable = host_->height() - (bar && bar->isVisible() ? bar->height() : 0);
    const int full = host_->horizontalHeader()->height();
    if (usable < full) {
        const int h = std::max(usable, 3);
        resize(width(), h);
        // The parked_ test keeps leftDbgh_ from being overwritten with -10000 on a second call.
        if (h == 3 && !parked_) {
            leftDbgh_ = x();
            parked_ = true;
            move(-10000, y());
        }
    } else {
        // Tall enough again: the whole header is covered once more, or the grid's own would show below.
        if (parked_) {
            parked_ = false;
            move(leftDbgh_, y());
        }
        resize(width(), full);
    }
}

// The casts give both branches of the conditional a common pointer type. The kind follows themes_,
// and recalclayout relies on that when it casts a column button to BtnXp.
BtnBase* DbHeader::makeButton(bool group) {
    if (themes_) return group ? static_cast<BtnBase*>(new BtnGpxp(this)) : new BtnXp(this);
    return group ? static_cast<BtnBase*>(new BtnGp2k(this)) : new Btn2k(this);
}

// Replaces all buttons but keeps the groups and their members, so splitmergedesc must have run for
// the present columns. Old buttons are hidden at once, because deleteLater leaves them alive until
// the event loop gets to them.
void DbHeader::recalclayout() {
    if (!host_) return;
    const int count = host_->horizontalHeader()->count();
    if (count == 0) return;
    const ScreenLock lock(window());
    for (auto& b : aHeaders_)
        if (b) {
            b->hide();
            b->deleteLater();
        }
    for (auto& g : aGroups_)
        if (g.button) {
            g.button->hide();
            g.button->deleteLater();
            g.button = nullptr;
        }
    for (auto& r : aResizers_)
        if (r) {
            r->hide();
            r->deleteLater();
        }
    aResizers_.clear();
    aHeaders_.assign(size_t(count), nullptr);
    for (int column = 0; column < count; ++column) {
        BtnBase* button = makeButton(false);
        button->setObjectName(u"gd_head_"_s + QString::number(column + 1));
        button->colobj = column;
        button->cloneheaderprop();
        aHeaders_[size_t(column)] = button;
        // A column is a member of one group at most. The group's button is made when the first of
        // its columns comes up in logical order.
        for (Member& m : aGpMembers_) {
            if (m.column != column) continue;
            button->groupno = m.groupno;
            m.button = button;
            Group& g = aGroups_[size_t(m.groupno - 1)];
            if (!g.button) {
                BtnBase* groupButton = makeButton(true);
                groupButton->setObjectName(u"ggd_head_"_s + QString::number(m.groupno));
                groupButton->groupno = m.groupno;
                groupButton->cloneheaderprop();
                groupButton->setCaption(g.title);
                groupButton->setPicture(g.picture.isEmpty() ? QString()
                                                            : QDir(app_.programFolder).filePath(g.picture));
                g.button = groupButton;
            }
            // Under a group the right divider reaches the top edge.
            if (themes_) static_cast<BtnXp*>(button)->btnNorm->setImg(9, u"gghn_pic_9"_s);
        }
    }
    redraw();
}

// Positions the existing buttons for the current scroll offset, widths and order, and makes the
// resizers afresh. Buttons of columns outside the view simply stay hidden.
void DbHeader::redraw() {
    if (!host_) return;
    const ScreenLock lock(window());
    const QHeaderView* header = host_->horizontalHeader();
    // visualIndexAt gives -1 when no section lies there, which makes this 0; the loop below
    // therefore starts at 1 at least.
    leftcolumn_ = header->visualIndexAt(0) + 1;
    leftOffset_ = header->offset();
    for (auto& b : aHeaders_)
        if (b) b->hide();
    for (auto& g : aGroups_)
        if (g.button) g.button->hide();
    for (auto& r : aResizers_)
        if (r) {
            r->hide();
            r->deleteLater();
        }
    aResizers_.clear();

    // Themed buttons end one pixel above the bottom edge, where the overlay's back colour shows.
    const int h = header->height() - (themes_ ? 1 : 0);
    int lastGroup = 0;
    const int count = header->count();
    for (int order = std::max(1, leftcolumn_); order <= count; ++order) {
        const int column = getcolobjbyorder(order);
        // Skipped without touching lastGroup, so a hidden column inside a group does not break the
        // group button in two.
        if (header->isSectionHidden(column)) continue;
        const int x = header->sectionViewportPosition(column);
        if (x >= header->width()) break;  // beyond the grid's right edge
        BtnBase* button = columnButton(column);
        if (!button) continue;
        const int w = header->sectionSize(column);
        int hg = 0;
        if (button->groupno != 0) {
            // The group takes the upper half and the odd pixel: a height of 25 is split into 13
            // and 12.
            hg = (h + 1) / 2;
            if (BtnBase* g = groupButton(button->groupno)) {
                // The first visible column of a run places the group button, and each further one
                // widens it: columns of 80, 60 and 70 make it 80, 140 and then 210 wide.
                if (lastGroup != button->groupno) {
                    g->setGeometry(x, 0, w, hg);
                    g->show();
                } else {
                    g->resize(g->width() + w, hg);
                }
            }
            lastGroup = button->groupno;
        } else {
            lastGroup = 0;
        }
        button->setGeometry(x, hg, w, h - hg);
        button->raise();
        button->show();
        if (button->resizable) {
            auto* r = new Resizer(this, button);
            r->setObjectName(u"resizer_"_s + QString::number(order));
            // The grip straddles the column's right edge: a column at 100 with a width of 80 gets
            // one from 175 to 185.
            r->setGeometry(x + w - 5, 0, 10, h);
            r->show();
            aResizers_.emplace_back(r);
        }
    }
    for (const Group& g : aGroups_) {
        if (!g.button) continue;
        // One movable member is enough to make the whole group movable.
        bool movable = false;
        for (const Member& m : aGpMembers_)
            if (m.groupno == g.button->groupno && m.button && m.button->movable) movable = true;
        g.button->movable = movable;
        g.button->cover->setCursor(movable ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
    // Raised after the loop, since each column button was raised in turn and would cover the right
    // half of its left neighbour's grip.
    for (auto& r : aResizers_) r->raise();
    show();
    bindGrid();
}

// Takes the buttons off the screen and drops the pointers to them; the entries for groups and
// members remain.
void DbHeader::clearallobjects() {
    for (auto& b : aHeaders_)
        if (b) {
            b->hide();
            b->deleteLater();
        }
    for (auto& g : aGroups_)
        if (g.button) {
            g.button->hide();
            g.button->deleteLater();
        }
    for (auto& r : aResizers_)
        if (r) {
            r->hide();
            r->deleteLater();
        }
    aHeaders_.clear();
    aResizers_.clear();
    for (auto& g : aGroups_) g.button = nullptr;
    for (auto& m : aGpMembers_) m.button = nullptr;
}

// May be called repeatedly; bound_ keeps signals from being connected twice. The connections are
// kept so that releaseGrid can cut exactly these.
void DbHeader::bindGrid() {
    if (bound_ || !host_) return;
    bound_ = true;
    QHeaderView* header = host_->horizontalHeader();
    connections_.push_back(
        connect(host_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DbHeader::onScrolled));
    connections_.push_back(
        connect(header, &QHeaderView::sectionResized, this, [this](int, int oldSize, int newSize) {
            redraw();
            // A column is hidden or shown after its size is given out: the layout is made again once that is
            // done.
            if ((oldSize == 0 || newSize == 0) && !redrawQueued_) {
                // The flag folds several such changes into one queued redraw.
                redrawQueued_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        redrawQueued_ = false;
                        redraw();
                    },
                    Qt::QueuedConnection);
            }
        }));
    connections_.push_back(connect(header, &QHeaderView::sectionMoved, this, [this] {
        // moveColumn sets moving_ around its own move, so a redraw after that is up to its caller.
        if (!moving_) redraw();
    }));
    connections_.push_back(connect(header, &QHeaderView::sectionCountChanged, this, [this] {
        // The ranges are parsed again because they are cut to the column count, and the button
        // list must match the new count.
        splitmergedesc(description_);
        recalclayout();
    }));
    if (QAbstractItemModel* model = host_->model()) {
        connections_.push_back(connect(model, &QAbstractItemModel::headerDataChanged, this,
                                       [this](Qt::Orientation o, int first, int last) {
                                           if (o == Qt::Horizontal) onHeaderDataChanged(first, last);
                                       }));
        connections_.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (host_) onHeaderDataChanged(0, host_->horizontalHeader()->count() - 1);
        }));
    }
    host_->installEventFilter(this);
    header->installEventFilter(this);
}

// host_ stays set, so that showEvent can take up the same grid again.
void DbHeader::releaseGrid() {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    if (host_) {
        host_->removeEventFilter(this);
        host_->horizontalHeader()->removeEventFilter(this);
    }
    bound_ = false;
}

void DbHeader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // While bound, the signals have kept the layout current and there is nothing to catch up on.
    if (!host_ || bound_) return;
    // What changed while the overlay was hidden is taken up again.
    setsizeandpos();
    redraw();
}

// A spontaneous hide comes from the window system, as when the window is minimised, and leaves the
// binding in place.
void DbHeader::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden for good, not along with its window: the grid's own header is seen again.
    if (!event->spontaneous()) releaseGrid();
}

bool DbHeader::eventFilter(QObject* watched, QEvent* event) {
    // Only sizes and places matter, and they are asked first: other events also come while the grid is being
    // destroyed, when it is no longer a table view to look at.
    const bool resized = event->type() == QEvent::Resize;
    if ((!resized && event->type() != QEvent::Move) || !hostObject_)
        return QWidget::eventFilter(watched, event);
    if (watched == hostObject_.data()) {
        if (event->type() == QEvent::Resize) {
            const auto* e = static_cast<QResizeEvent*>(event);
            // A new width changes which columns are in view and needs a full redraw; a new height
            // alone affects only the overlay's size.
            if (e->size().width() != e->oldSize().width()) {
                setsizeandpos();
                redraw();
            } else {
                onHeightChanged();
            }
        } else if (event->type() == QEvent::Move) {
            const QHeaderView* header = host_->horizontalHeader();
            const QPoint at = form()->mapFromGlobal(header->mapToGlobal(QPoint(0, 0)));
            // While parked, only the place to return to is updated; moving now would bring the
            // overlay back into view.
            if (parked_)
                leftDbgh_ = at.x();
            else
                move(at);
        }
    } else if (resized && watched == host_->horizontalHeader()) {
        // A new header height, or a scroll bar that came or went.
        setsizeandpos();
        redraw();
    }
    // Nothing is consumed here, so grid and header still handle their events themselves.
    return QWidget::eventFilter(watched, event);
}

void DbHeader::onScrolled() {
    if (!host_) return;
    const QHeaderView* header = host_->horizontalHeader();
    // A signal that left the header where it was costs no redraw.
    if (header->visualIndexAt(0) + 1 != leftcolumn_ || header->offset() != leftOffset_) redraw();
}

// Columns without a button are passed over, so the range may reach past the buttons made so far.
void DbHeader::onHeaderDataChanged(int first, int last) {
    if (!host_ || !host_->model()) return;
    const QAbstractItemModel* model = host_->model();
    for (int column = std::max(0, first); column <= last; ++column) {
        BtnBase* button = columnButton(column);
        if (!button) continue;
        if (allowdetectcaptionchange) {
            const QString caption = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (caption != button->caption()) button->setCaption(caption);
        }
        if (allowdetectpicturechange) {
            const QVariant picture = model->headerData(column, Qt::Horizontal, Qt::DecorationRole);
            // A model that gives neither an icon nor a pixmap clears the button's picture.
            button->setPictureIcon(picture.canConvert<QIcon>()     ? picture.value<QIcon>()
                                   : picture.canConvert<QPixmap>() ? QIcon(picture.value<QPixmap>())
                                                                   : QIcon());
        }
    }
}

void DbHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backColor_.isValid() ? backColor_ : kHeaderBack);
    // The background picture belongs to the plain look; with themes the back colour alone is
    // painted.
    if (background_.isNull() || themes_) return;
    if (backgroundStretched_)
        p.drawPixmap(rect(), background_);
    else
        p.drawTiledPixmap(rect(), background_);
}

// A picture that is not a text changes nothing, while an empty or missing file name removes the
// background. Mode 1 stretches the picture; other values, including the text "1", tile it.
void DbHeader::setbackground(const QVariant& picture, const QVariant& mode) {
    if (themes_) {
        background_ = {};
        update();
        return;
    }
    if (picture.typeId() != QMetaType::QString) return;
    const int m = isNumber(mode) ? mode.toInt() : 0;
    const QString file = picture.toString();
    if (file.isEmpty() || !QFile::exists(file)) {
        background_ = {};
    } else {
        background_ = QPixmap(file);
        backgroundStretched_ = m == 1;
    }
    update();
}

void DbHeader::setFontname(const QString& name) {
    fontname_ = name;
    // This and the next three setters refresh the group buttons; the column buttons are not
    // touched.
    for (const Group& g : aGroups_)
        if (g.button) g.button->cloneheaderprop();
}

void DbHeader::setFontsize(const QVariant& size) {
    fontsize_ = leadingReal(size.toString());
    for (const Group& g : aGroups_)
        if (g.button) g.button->cloneheaderprop();
}

void DbHeader::setFontbold(const QVariant& bold) {
    // A text counts by its leading number: "1" is bold, while "0" and "true" are not.
    fontbold_ = bold.typeId() == QMetaType::Bool ? bold.toBool() : leadingReal(bold.toString()) != 0;
    for (const Group& g : aGroups_)
        if (g.button) g.button->cloneheaderprop();
}

void DbHeader::setForecolor(const QColor& color) {
    forecolor_ = color;
    for (const Group& g : aGroups_)
        if (g.button) g.button->cloneheaderprop();
}

// The result is 0 or 1. Texts are cut to a whole number first, so the number 0.5 gives 1 but the
// text "0.5" gives 0.
void DbHeader::setPicposition(const QVariant& position) {
    if (position.typeId() == QMetaType::Bool)
        picposition_ = position.toBool() ? 1 : 0;
    else if (isNumber(position))
        picposition_ = position.toDouble() == 0 ? 0 : 1;
    else if (position.typeId() == QMetaType::QString)
        picposition_ = int(leadingReal(position.toString())) == 0 ? 0 : 1;
    else
        picposition_ = 0;
    for (const auto& b : aHeaders_)
        if (b && b->showsPicture()) b->layoutCaption();
    for (const Group& g : aGroups_)
        if (g.button && g.button->showsPicture()) g.button->layoutCaption();
}

// Turns a visual position counted from 1 into a logical column counted from 0. If logical column 2
// has been moved to the front, order 1 gives 2; an order out of range gives -1.
int DbHeader::getcolobjbyorder(int order) const {
    if (!host_) return -1;
    const QHeaderView* header = host_->horizontalHeader();
    if (order < 1 || order > header->count()) return -1;
    return header->logicalIndex(order - 1);
}

// Compares the model's captions without regard to case; of equal captions the lowest logical
// column wins.
BtnBase* DbHeader::getheaderobjbyname(const QString& name) const {
    if (!host_ || !host_->model() || name.isEmpty()) return nullptr;
    for (int column = 0; column < int(aHeaders_.size()); ++column) {
        const QString caption =
            host_->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (caption.compare(name, Qt::CaseInsensitive) == 0) return columnButton(column);
    }
    return nullptr;
}

// The reverse of getcolobjbyorder; 0 without a grid or for a column the header does not know, as
// visualIndex is then -1.
int DbHeader::orderOf(int column) const {
    return host_ ? host_->horizontalHeader()->visualIndex(column) + 1 : 0;
}

void DbHeader::moveColumn(int column, int toOrder) {
    if (!host_) return;
    QHeaderView* header = host_->horizontalHeader();
    // moveSection emits sectionMoved before it returns, so the flag covers exactly this move.
    moving_ = true;
    header->moveSection(header->visualIndex(column), toOrder - 1);
    moving_ = false;
}

int DbHeader::formX(const QWidget* w) const {
    return form()->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))).x();
}

BtnBase* DbHeader::columnButton(int column) const {
    return column >= 0 && size_t(column) < aHeaders_.size() ? aHeaders_[size_t(column)].data() : nullptr;
}

BtnBase* DbHeader::groupButton(int groupno) const {
    return groupno >= 1 && size_t(groupno) <= aGroups_.size() ? aGroups_[size_t(groupno - 1)].button.data()
                                                              : nullptr;
}

QString DbHeader::groupText(int groupno) const {
    const QString title =
        groupno >= 1 && size_t(groupno) <= aGroups_.size() ? aGroups_[size_t(groupno - 1)].title : QString();
    // Group 3 titled "Sum" gives "03,Sum". The title is filled in last, so a "%1" inside it is
    // left as it is.
    return u"%1,%2"_s.arg(groupno, 2, 10, QChar(u'0')).arg(title);
}

}  // namespace tamsel::controls
