#pragma once

#include <QFrame>
#include <QPointer>

#include <vector>

namespace tamsel::controls {

// A bar that the user drags to share a form's room between the controls on either side of it: those
// before it grow, those after it shrink and follow. It stays at least minsize pixels from either edge.
class Splitter : public QFrame {
    Q_OBJECT
  public:
    explicit Splitter(QWidget* parent = nullptr, bool vertical = true);

    bool vertical() const { return vertical_; }
    int minsize = 50;
    // The pointer's coordinate in the form at the press; 0 while no drag is under way.
    int mousedownat() const { return mousedownat_; }
    void addobject(QWidget* control);
    const std::vector<QPointer<QWidget>>& objects() const { return objects_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    int along(const QPoint& p) const { return vertical_ ? p.x() : p.y(); }
    void drag(int d);

    bool vertical_;
    int mousedownat_ = 0;
    std::vector<QPointer<QWidget>> objects_;
};

}  // namespace tamsel::controls
