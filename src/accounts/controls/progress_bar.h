#pragma once

#include <QFrame>

class QLabel;

namespace tamsel::controls {

// A bar that fills from the left with the share done, its percentage in the middle. Over the fill the
// caption is repeated in the fill's colours, so it stays readable where the fill has reached it.
class ProgressBar : public QFrame {
    Q_OBJECT
  public:
    explicit ProgressBar(QWidget* parent = nullptr);

    double value() const { return value_; }
    double maxvalue() const { return maxvalue_; }
    void setValue(double value);
    void setMaxvalue(double maxvalue);

    int fillWidth() const;
    QString caption() const;
    bool markShown() const;
    int markWidth() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    double value_ = 0;
    double maxvalue_ = 100;
    QWidget* shape_;
    QLabel* label_;
    QLabel* mark_;
};

}  // namespace tamsel::controls
