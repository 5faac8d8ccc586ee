#pragma once

#include "framework/themeable.h"

#include <QFrame>

class QLabel;

namespace tamsel {

// A white rounded panel behind a working area.
class XpShape : public QFrame {
    Q_OBJECT
  public:
    explicit XpShape(QWidget* parent = nullptr);
};

// A rounded title band whose colour follows the theme kind: kind 0 is the standard blue band, kind -1 keeps
// whatever colour the band has.
class TitleShape : public QFrame, public Themeable {
    Q_OBJECT
  public:
    explicit TitleShape(QWidget* parent = nullptr);
    void themechange(int ntype) override;
};

// The title band of a screen: its picture, its title and an optional line under it.
class TitleBand : public TitleShape {
    Q_OBJECT
  public:
    TitleBand(const QString& pictureName, const QString& title, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }

  private:
    QLabel* image_;
    QLabel* title_;
    QLabel* subtitle_;
};

}  // namespace tamsel
