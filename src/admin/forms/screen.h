#pragma once

#include "core/app_context.h"
#include "framework/themeable.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;

namespace tamsel {

class MainCmdButton;

// The main screen: the kindergarten's name, the menu of modules, the title entries and the overview lines.
// No entry names a screen: its caption is looked up among the modules and their stored command is run.
class Screen : public QWidget, public Themeable {
    Q_OBJECT
  public:
    Screen(AppContext& app, QWidget* parent);

    // Shows the name, counts the overview lines and applies the theme.
    void init();
    void recount();
    void themechange(int ntype) override;
    // Runs the command of the module named by an entry's caption, with or without its marker.
    void dispatch(const QString& caption);

    MainCmdButton* childrenLine() const { return childrenLine_; }
    MainCmdButton* staffLine() const { return staffLine_; }
    MainCmdButton* chargesLine() const { return chargesLine_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeGroup(const QString& pictureName, const QString& heading, const QStringList& entries);
    QWidget* makeOverview();
    // Lays the group cards out in rows of this many.
    void placeGroups(int columns);

    AppContext& app_;
    QLabel* unitname_ = nullptr;
    MainCmdButton* childrenLine_ = nullptr;
    MainCmdButton* staffLine_ = nullptr;
    MainCmdButton* chargesLine_ = nullptr;
    QGridLayout* groups_ = nullptr;
    std::vector<QWidget*> groupCards_;
    int groupColumns_ = 0;
};

}  // namespace tamsel
