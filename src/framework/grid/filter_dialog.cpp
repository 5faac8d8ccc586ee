/*
 * Lets the user put together up to five conditions on a grid's columns and joins them into one
 * filter. Within a line the column decides which conditions are offered, the condition whether a
 * value can be typed, and the relation whether the next line opens. Done calls build(), which
 * reads each line through termOf() and leaves the joining to joinFilterRows(). A successful result
 * is kept in result_, while run() tells the caller how the dialog ended.
 */
#include "framework/grid/filter_dialog.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/text_boxes.h"
#include "framework/xp_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

XpGridFilter::XpGridFilter(AppContext& app, XpGrid* grid)
    : QDialog(grid->window(), Qt::Dialog | titleBarHints(TitleButtons::CloseOnly)), app_(app), grid_(grid) {
    setObjectName(u"xpgridfilter"_s);
    setWindowTitle(u"数据筛选"_s);
    setWindowIcon(picture(u"logo"_s));
    setModal(true);
    // offered_ follows the order on screen and turns a choice in the column box into a grid
    // column: with offered_ holding 4, 0, 2, choice 1 means column 0. The column boxes are filled
    // from it in the same order, which must stay so.
    for (int c : grid->displayOrder())
        if (!grid->isColumnHidden(c) && offeredForFilter(grid->gridColumn(c).kind)) offered_.push_back(c);

    auto* column = new QVBoxLayout(this);
    auto* heading = new XpLabel(u"设置表格数据筛选条件："_s, this);
    heading->setObjectName(u"sectionTitle"_s);
    column->addWidget(heading);
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(8);
    const QString headings[] = {u"列名"_s, u"条件"_s, u"内容"_s, u"关系"_s};
    for (int i = 0; i < 4; ++i) table->addWidget(new XpLabel(headings[i], this), 0, i);
    for (int i = 0; i < 5; ++i) {
        Line line{new XpComboBox(this), new XpComboBox(this), new XpTextBox(this), new XpComboBox(this)};
        for (int c : offered_) line.column->addItem(grid->gridColumn(c).caption);
        // Adding the first item to an empty combo box selects it, so the choice is taken back; an
        // index of -1 marks a line as unused.
        line.column->setCurrentIndex(-1);
        line.column->setMinimumWidth(130);
        line.condition->setMinimumWidth(100);
        line.value->setMaxLength(50);
        line.value->setMinimumWidth(160);
        line.relation->addItems({QString(), u"并且"_s, u"或者"_s});
        line.relation->setMinimumWidth(80);
        line.column->setAccessibleName(u"列名"_s);
        line.condition->setAccessibleName(u"条件"_s);
        line.value->setAccessibleName(u"内容"_s);
        line.relation->setAccessibleName(u"关系"_s);
        table->addWidget(line.column, i + 1, 0);
        table->addWidget(line.condition, i + 1, 1);
        table->addWidget(line.value, i + 1, 2);
        table->addWidget(line.relation, i + 1, 3);
        lines_.push_back(line);
        // The activated signal comes only from the user's choice, so the index changes made in
        // code do not run these handlers.
        connect(line.column, &QComboBox::activated, this, [this, i] { columnChosen(i); });
        connect(line.condition, &QComboBox::activated, this, [this, i] { conditionChosen(i); });
        connect(line.relation, &QComboBox::activated, this, [this, i] { relationChosen(i); });
    }
    for (int i = 1; i < 5; ++i) setLineEnabled(i, false);
    lines_[4].relation->setEnabled(false);  // there is no sixth line
    column->addLayout(table);
    auto [over, cancel] = addDoneDiscard(column, this);
    connect(over, &QPushButton::clicked, this, [this] {
        // The outcome is set before hide(), which ends the exec() in run(). The dialog closes on a
        // refusal too, and the caller learns of it from the outcome.
        outcome_ = build() ? Outcome::Done : Outcome::Refused;
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        outcome_ = Outcome::Discarded;
        hide();
    });
}

XpGridFilter::Outcome XpGridFilter::run() {
    // Closing by the title bar or Escape runs neither button's handler, so this value is what
    // remains.
    outcome_ = Outcome::Closed;
    exec();
    return outcome_;
}

void XpGridFilter::setLineEnabled(int i, bool enabled) {
    Line& l = lines_[size_t(i)];
    for (QWidget* w : {static_cast<QWidget*>(l.column), static_cast<QWidget*>(l.condition),
                       static_cast<QWidget*>(l.value)})
        w->setEnabled(enabled);
    // The last line's relation is passed over, so that it stays disabled as the constructor set
    // it.
    if (i < 4) l.relation->setEnabled(enabled);
}

// Prepares the line for the kind of the chosen column: its conditions, a starting value and a
// limit on what can be typed. A condition chosen earlier is dropped, since it may not exist for
// the new kind.
void XpGridFilter::columnChosen(int i) {
    Line& l = lines_[size_t(i)];
    const int chosen = l.column->currentIndex();
    l.condition->clear();
    if (chosen < 0) return;
    const ValueKind kind = grid_->gridColumn(offered_[size_t(chosen)]).kind;
    for (Condition c : conditionsFor(kind)) l.condition->addItem(conditionCaption(c), int(c));
    l.condition->setCurrentIndex(-1);
    // An earlier choice may have locked the box for an emptiness test or left the number validator
    // on it; both are undone before the new kind is set up.
    l.value->setReadOnly(false);
    l.value->setValidator(nullptr);
    switch (kind) {
        case ValueKind::Text:
            l.value->clear();
            break;
        case ValueKind::Date:
        case ValueKind::DateTime:
            // Today is written in the locale's short format, the one that termOf() tries first.
            l.value->setText(QLocale().toString((app_.clock ? app_.clock->today() : DateTime()).date(),
                                                QLocale::ShortFormat));
            break;
        default:
            l.value->setText(u"0"_s);
            // Allows a sign, up to ten digits and up to four decimals: -12.5 can be typed, 1.23456
            // cannot. An empty box passes too, and termOf() reads it as 0.
            l.value->setValidator(new QRegularExpressionValidator(
                QRegularExpression(u"^[-+]?\\d{0,10}(\\.\\d{0,4})?$"_s), l.value));
    }
}

void XpGridFilter::conditionChosen(int i) {
    Line& l = lines_[size_t(i)];
    const auto c = Condition(l.condition->currentData().toInt());
    l.value->setReadOnly(c == Condition::IsEmpty || c == Condition::NotEmpty);
}

void XpGridFilter::relationChosen(int i) {
    if (i >= 4) return;
    // Choosing the empty relation closes the next line again; what it holds is not cleared.
    setLineEnabled(i + 1, !lines_[size_t(i)].relation->currentText().isEmpty());
}

// Gives no term when the column or the condition is not chosen, or when a date cannot be read.
std::optional<FilterTerm> XpGridFilter::termOf(int i) const {
    const Line& l = lines_[size_t(i)];
    if (l.column->currentIndex() < 0 || l.condition->currentIndex() < 0) return std::nullopt;
    FilterTerm t;
    t.column = offered_[size_t(l.column->currentIndex())];
    t.kind = grid_->gridColumn(t.column).kind;
    t.condition = Condition(l.condition->currentData().toInt());
    const QString typed = l.value->text().trimmed();
    switch (t.kind) {
        case ValueKind::Text:
            // Text is taken untrimmed, so spaces at its ends are part of the value.
            t.value = l.value->text();
            break;
        case ValueKind::Date:
        case ValueKind::DateTime: {
            if (typed.isEmpty()) return std::nullopt;
            QDate d = QLocale().toDate(typed, QLocale::ShortFormat);
            // A date that does not fit the locale's format may still be typed as 2024-03-05.
            if (!d.isValid()) d = QDate::fromString(typed, Qt::ISODate);
            if (!d.isValid()) return std::nullopt;
            t.value = DateTime::fromDate(d);
            break;
        }
        default:
            // An empty number counts as 0, and one that does not parse becomes a default Money.
            t.value = Money::parse(typed.isEmpty() ? u"0"_s : typed).value_or(Money());
            break;
    }
    return t;
}

bool XpGridFilter::build() {
    std::vector<FilterRow> rows;
    for (int i = 0; i < 5; ++i) {
        FilterRow r;
        // Kept apart from the term, so that an unused line can be told from one begun but not
        // usable: both have no term.
        r.columnChosen = lines_[size_t(i)].column->currentIndex() >= 0;
        r.term = termOf(i);
        // A relation is chosen on the line above the one it joins: the choice on the first line
        // goes into the second row, and the first row has none.
        r.relation = i == 0 ? QString() : lines_[size_t(i - 1)].relation->currentText();
        rows.push_back(std::move(r));
    }
    auto joined = joinFilterRows(rows);
    // A refusal returns before result_ is assigned, so the earlier result stays.
    if (!joined) return false;
    result_ = *joined;
    return true;
}

}  // namespace tamsel
