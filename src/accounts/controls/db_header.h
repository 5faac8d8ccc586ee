#pragma once

#include "core/app_context.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace tamsel::controls {

class BtnBase;
class Resizer;

// The double-row header overlay of a grid. Placed in the same container as a table view and attached to it
// with mergecols, it covers the view's header with buttons of its own: one per column and, over columns
// merged into a group, one group button in an upper row. It follows the grid's scrolling, size, column
// widths and visibility, and the captions and pictures given to its headers. A click on a column button
// reaches the column's header as if the header had been clicked; a group button raises evClick and its
// siblings. Buttons are dragged to reorder the grid's columns (a grouped column within its group, a group
// with all its columns), and the zone on a button's right edge drags a guide line to resize its column.
//
//     auto* header = new controls::DbHeader(app, gridParent);
//     header->setThemes(false);                 // plain buttons
//     header->mergecols(grid, u"2-3,收入|4-5,支出"_s);
//
// The pictures the overlay needs are written into the folder Images of the program folder when missing.
// The grid's own header keeps its captions and pictures; the overlay shows them.
class DbHeader : public QWidget {
    Q_OBJECT
  public:
    DbHeader(AppContext& app, QWidget* parent);
    ~DbHeader() override;

    static constexpr const char* version = "2.18b";

    // Attaches to a table view and shows the overlay; false, and nothing changed, for anything else. The
    // description lists groups as "from-to,title,picture" separated by "|", the numbers being the columns'
    // display orders (from 1) now: "2-3,Money|5-6,Notes,sum.bmp". A segment without a range is skipped, a
    // column already taken stays with the earlier group, and a range beyond the grid makes no group.
    bool mergecols(QObject* grid, const QString& description = {});
    // Lays every button out again from the grid's present state.
    void redraw();

    // Themed buttons of skin pictures, or plain ones. Read as the overlay attaches; a host that sets it keeps
    // its choice, otherwise the overlay uses themes whenever its pictures are ready.
    void setThemes(bool on);
    bool themes() const { return themes_; }

    // The look of the group buttons; each assignment restyles them.
    void setFontname(const QString& name);
    void setFontsize(const QVariant& size);
    void setFontbold(const QVariant& bold);
    void setForecolor(const QColor& color);
    QString fontname() const { return fontname_; }
    double fontsize() const { return fontsize_; }
    bool fontbold() const { return fontbold_; }
    QColor forecolor() const { return forecolor_; }
    // Picture left (0) or right (1) of the caption on every button: a number or a text is 0 when it is 0,
    // a yes/no gives 1 for yes; anything else is 0.
    void setPicposition(const QVariant& position);
    int picposition() const { return picposition_; }
    int picspacing = 3;
    bool allowdetectpicturechange = true;
    bool allowdetectcaptionchange = true;
    QString picEmpty = QStringLiteral("dbgh_empty.gif");

    // A background picture for the plain overlay: mode 1 stretches it over the whole overlay, any other mode
    // tiles it. An empty name or a missing file clears it; themed overlays take none.
    void setbackground(const QVariant& picture, const QVariant& mode = {});

    // The grid's column (logical index) at a display order from 1; -1 for none.
    int getcolobjbyorder(int order) const;
    // The button of the column whose caption is that name, compared without regard to case; null for none.
    BtnBase* getheaderobjbyname(const QString& name) const;
    QTableView* host() const { return host_; }
    QString picPath() const { return picPath_; }
    int leftcolumn() const { return leftcolumn_; }
    // The resizers' pointer, from the cursor file of the picture folder; a plain sizing arrow without one.
    QCursor resizeCursor() const { return resizeCursor_; }

    // The overlay's state as its buttons work on it.
    struct Group {
        QPointer<BtnBase> button;
        QString title;
        QString picture;
    };
    struct Member {
        int groupno = 0;
        QPointer<BtnBase> button;
        int column = -1;
    };
    const std::vector<Group>& groups() const { return aGroups_; }
    const std::vector<Member>& members() const { return aGpMembers_; }
    const std::vector<QPointer<BtnBase>>& headers() const { return aHeaders_; }
    const std::vector<QPointer<Resizer>>& resizers() const { return aResizers_; }
    BtnBase* columnButton(int column) const;
    BtnBase* groupButton(int groupno) const;
    // The container in which the drag shadow and the guide line are drawn over the grid.
    QWidget* form() const { return parentWidget(); }
    // x of a widget's left edge in the container's coordinates.
    int formX(const QWidget* w) const;
    // The grid's display order (from 1) of a column.
    int orderOf(int column) const;
    // Moves a column to another display order on behalf of a drag.
    void moveColumn(int column, int toOrder);
    // A group's number as two digits, a comma and its title.
    QString groupText(int groupno) const;

    // Suspends a window's repainting for a scope; a window that was suspended already stays so.
    class ScreenLock {
      public:
        explicit ScreenLock(QWidget* window);
        ~ScreenLock();
        ScreenLock(const ScreenLock&) = delete;
        ScreenLock& operator=(const ScreenLock&) = delete;

      private:
        QPointer<QWidget> window_;
        bool wasLocked_ = false;
    };

  signals:
    // A group button's click, double click or right click, with its number as two digits, a comma and its
    // title: "03,Fees".
    void evClick(const QString& group);
    void evDblClick(const QString& group);
    void evRightClick(const QString& group);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    friend class BtnBase;

    void splitmergedesc(const QString& description);
    void genimages();
    void setsizeandpos();
    void recalclayout();
    void clearallobjects();
    void bindGrid();
    void releaseGrid();
    void onScrolled();
    void onHeaderDataChanged(int first, int last);
    void onHeightChanged();
    BtnBase* makeButton(bool group);

    AppContext& app_;
    QPointer<QTableView> host_;
    QPointer<QObject> hostObject_;  // the same grid, for telling events apart without a downcast
    bool themes_ = true;
    bool themesSetByHost_ = false;
    int leftcolumn_ = 0;
    int leftOffset_ = 0;
    int leftoffsetfromgrid_ = 0;
    int leftDbgh_ = 0;
    bool parked_ = false;
    QString fontname_ = QStringLiteral("Arial");
    double fontsize_ = 9;
    // Group captions read like the column captions beneath them.
    bool fontbold_ = true;
    QColor forecolor_{0x1F, 0x3F, 0x7A};
    int picposition_ = 1;
    QString picPath_;
    QPixmap background_;
    bool backgroundStretched_ = false;
    QColor backColor_;
    bool bound_ = false;
    bool moving_ = false;  // the overlay reorders columns itself
    bool redrawQueued_ = false;
    QString description_;
    QCursor resizeCursor_{Qt::SplitHCursor};
    std::vector<Group> aGroups_;
    std::vector<Member> aGpMembers_;
    std::vector<QPointer<BtnBase>> aHeaders_;
    std::vector<QPointer<Resizer>> aResizers_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace tamsel::controls
