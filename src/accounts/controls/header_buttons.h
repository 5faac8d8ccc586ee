#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace tamsel::controls {

class DbHeader;

// The caption of a header button: lines centred as one block, drawn in the button's own font and colour
// whatever the style sheet says, and always as plain text.
class CaptionLabel : public QWidget {
  public:
    explicit CaptionLabel(QWidget* parent);
    QString text;
    QFont font;
    QColor color;
    bool wordwrap = false;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A button of the header overlay: a column button over one grid column, or a group button over the columns
// merged under it. A transparent cover on top receives every mouse event: clicks go on to the column's header
// (or out as the overlay's group events), and a press on a movable button drags it among its neighbours,
// reordering the grid's columns as it passes them.
class BtnBase : public QWidget {
    Q_OBJECT
  public:
    BtnBase(DbHeader* overlay, QString kind, const QString& caption);
    ~BtnBase() override;

    QString type;     // "header" or "group"
    int groupno = 0;  // a column button's group, 0 when ungrouped; a group button's own number
    int colobj = -1;  // the grid column (its logical index); -1 for a group button

    void setCaption(const QString& caption);
    QString caption() const { return myheader->text; }
    void setFontname(const QString& name);
    void setFontsize(double size);
    void setFontbold(bool bold);
    void setFontunderline(bool underline);
    void setForecolor(const QColor& color);
    QColor forecolor() const { return myheader->color; }
    void setWordwrap(bool wrap);
    // A picture file: shown only when the name is not empty and the file exists.
    void setPicture(const QString& file);
    // A picture that the grid's header carries.
    void setPictureIcon(const QIcon& picture);
    QString picture() const { return pictureFile_; }
    bool showsPicture() const { return !icon->isHidden(); }
    QPixmap shownPicture() const { return pictureShown_; }

    bool movable = false;
    bool resizable = false;
    bool msdown = false;
    QPointer<QWidget> dragshadow;
    int leftrelaform = 0;
    int rightrelaform = 0;
    int mindragxcoord = 0;
    int maxdragxcoord = 0;

    CaptionLabel* myheader;
    QWidget* icon;
    QWidget* cover;

    // Takes the look from the column's header, or a group button from the overlay.
    virtual void cloneheaderprop();
    // Lays the caption and the picture out for the button's present size.
    void layoutCaption();
    // A resizer's release: the column grows by the change and the overlay is laid out again.
    void evResize(int change);

    virtual void onMousedown(int x, int y);
    virtual void onMouseup(int x, int y);
    virtual void onMouseenter() {}
    virtual void onMouseleave() {}
    void onDrag(int x, int y);

    BtnBase* getprevsibling(bool withinGroup) const;
    BtnBase* getnextsibling(bool withinGroup) const;

  protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Brings caption, picture and cover to the front once the look's own members exist.
    void init();
    DbHeader* overlay() const { return overlay_; }
    // Whether the header's back colour was set, and which.
    QColor headerBackColor() const;

  private:
    void drawdragshadow();
    void removeDragShadow();
    void takeRelaForm();
    void moveIngroup(int x);
    void moveOutgroup(int x);
    void dragTo(int x, bool withinGroup);
    BtnBase* getsibling(int order, bool withinGroup, bool& end) const;
    void swappostionM1(BtnBase* left, BtnBase* right);
    void swappostionM4(BtnBase* left, BtnBase* right);
    void moveBand();

    DbHeader* overlay_;
    QString pictureFile_;
    QPixmap pictureShown_;
    bool swapped_ = false;        // this press reordered columns: its release is no click
    bool afterDblClick_ = false;  // the release that ends a double click is no click either
};

// The plain look: two white lines along the top and left, a hover sheen, and a dark fill while held.
class Btn2k : public BtnBase {
    Q_OBJECT
  public:
    Btn2k(DbHeader* overlay, const QString& kind = QStringLiteral("header"),
          const QString& caption = QStringLiteral("Header1"));
    QColor fontcolor;  // the caption colour while the button shows pressed
    QWidget* imgOver;
    QWidget* lineL;
    QWidget* lineT;
    QWidget* shpPush;
    QColor backColor;  // invalid: transparent

    void cloneheaderprop() override;
    void onMousedown(int x, int y) override;
    void onMouseup(int x, int y) override;
    void onMouseenter() override;
    void onMouseleave() override;
    bool pushedShown() const { return !shpPush->isHidden(); }
    bool overShown() const { return !imgOver->isHidden(); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

class BtnGp2k : public Btn2k {
    Q_OBJECT
  public:
    explicit BtnGp2k(DbHeader* overlay);
    void cloneheaderprop() override;
};

// One face of a themed button: a frame of nine pictures, numbered like a keypad, the corners at their own
// size, the edges and the centre stretched.
class BtnXpFace : public QWidget {
  public:
    BtnXpFace(QWidget* parent, QString state, QString folder, const std::array<QString, 9>& pictures);
    QString statename;
    // Picture n (1 to 9) from the picture folder; a mask of the same name beside it makes its white pixels
    // transparent.
    void setImg(int n, const QString& name);
    QString img(int n) const { return names_[size_t(n - 1)]; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString picPath_;
    std::array<QString, 9> names_;
    std::array<QPixmap, 9> pixmaps_;
};

// The themed look: normal, hover and pressed faces of skin pictures.
class BtnXp : public BtnBase {
    Q_OBJECT
  public:
    BtnXp(DbHeader* overlay, const QString& kind = QStringLiteral("header"),
          const QString& caption = QStringLiteral("Header1"));
    BtnXpFace* btnNorm;
    BtnXpFace* btnOver;
    BtnXpFace* btnPush;

    void onMousedown(int x, int y) override;
    void onMouseup(int x, int y) override;
    void onMouseenter() override;
    void onMouseleave() override;

  protected:
    void resizeEvent(QResizeEvent*) override;
};

class BtnGpxp : public BtnXp {
    Q_OBJECT
  public:
    explicit BtnGpxp(DbHeader* overlay);
    void cloneheaderprop() override;
};

// The hot zone on a column button's right edge: held, it drags a guide line over the grid, and released
// elsewhere it gives the column the new width.
class Resizer : public QWidget {
    Q_OBJECT
  public:
    Resizer(DbHeader* overlay, BtnBase* button);
    ~Resizer() override;
    QPointer<BtnBase> host;
    int min = 0;
    int max = 0;
    int offset = 0;
    bool msdown = false;
    int start = 0;
    QString type = QStringLiteral("resizer");
    // The guide line while the resizer is held.
    QPointer<QWidget> line;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DbHeader* overlay_;
};

}  // namespace tamsel::controls
