#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

namespace tamsel::controls {

// A framed backdrop that fills its parent and stays behind its siblings: four corners at their own size
// and four edges stretched along the sides. Pictures missing from the folder are painted in the house
// colours instead.
class Backdrop : public QWidget {
    Q_OBJECT
  public:
    // The folder holds tl, tr, bl, br, mt, mb, ml and mr as .jpg files.
    explicit Backdrop(QWidget* parent, const QString& pictureFolder = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    enum Piece { TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom, Left, Right };
    std::array<QPixmap, 8> pieces_;
};

}  // namespace tamsel::controls
