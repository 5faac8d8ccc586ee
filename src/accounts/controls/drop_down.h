#pragma once

#include <QFrame>

namespace tamsel::controls {

// The pop-up under a drop-down field: a click outside it or Esc closes it. It opens below its field, or
// right-aligned with it where it would pass the form's right edge, or above it where it would pass the
// bottom edge, never beyond the form's top or left.
class DropDown : public QFrame {
    Q_OBJECT
  public:
    explicit DropDown(QWidget* field);
    // Where the pop-up of that size stands, in the coordinates of the field's form.
    static QPoint placeUnder(const QWidget* field, QSize size);
    void open();

  signals:
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* field_;
};

// The signed 32-bit number in the first four bytes of a buffer, least significant byte first.
qint32 stringtodword(const QByteArray& bytes);

}  // namespace tamsel::controls
