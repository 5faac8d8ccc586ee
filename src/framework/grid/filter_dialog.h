#pragma once

#include "core/app_context.h"
#include "framework/grid/grid_filter.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

namespace tamsel {

class XpGrid;

// Up to five conditions on a grid's shown columns, joined by 并且 and 或者.
class XpGridFilter : public QDialog {
    Q_OBJECT
  public:
    enum class Outcome { Done, Discarded, Closed, Refused };
    XpGridFilter(AppContext& app, XpGrid* grid);

    Outcome run();
    const GridFilter& result() const { return result_; }

    struct Line {
        QComboBox* column;
        QComboBox* condition;
        QLineEdit* value;
        QComboBox* relation;  // joins the next line
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The columns offered, in the order of the column lists.
    const std::vector<int>& offered() const { return offered_; }
    // Builds the result from the lines; false when it starts with a joined condition.
    bool build();

  private:
    void columnChosen(int i);
    void conditionChosen(int i);
    void relationChosen(int i);
    void setLineEnabled(int i, bool enabled);
    std::optional<FilterTerm> termOf(int i) const;

    AppContext& app_;
    XpGrid* grid_;
    std::vector<int> offered_;
    std::vector<Line> lines_;
    GridFilter result_;
    Outcome outcome_ = Outcome::Closed;
};

}  // namespace tamsel
