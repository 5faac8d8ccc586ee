#pragma once

#include "framework/themeable.h"

#include <QLabel>

namespace tamsel {

// A label that shows its text as plain text, never as markup.
class XpLabel : public QLabel, public Themeable {
    Q_OBJECT
  public:
    explicit XpLabel(const QString& text = {}, QWidget* parent = nullptr);
    void themechange(int) override {}
};

// A hyperlink label: bold under the mouse; a click opens its address, or runs the screen's own action.
class Link : public XpLabel {
    Q_OBJECT
  public:
    explicit Link(const QString& text = {}, QWidget* parent = nullptr);
    QString url;

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A heading of the main screen.
class MainButton : public XpLabel {
    Q_OBJECT
  public:
    explicit MainButton(const QString& text = {}, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// An entry of the main screen: bold under the mouse; a click asks for its own caption to be run.
class MainCmdButton : public XpLabel {
    Q_OBJECT
  public:
    explicit MainCmdButton(const QString& text = {}, QWidget* parent = nullptr);
    void setHot(bool hot);

  signals:
    void activated(const QString& caption);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A picture button of the main screen's title area: its picture and caption, brighter under the mouse.
class TitleButton : public QWidget {
    Q_OBJECT
  public:
    explicit TitleButton(const QString& caption = QStringLiteral("按钮按钮"), const QString& pictureName = {},
                         QWidget* parent = nullptr);
    QString caption() const;

  signals:
    void activated(const QString& caption);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setHover(bool hover);
    QLabel* image1_;
    QLabel* image2_;
    QLabel* label1_;
};

}  // namespace tamsel
