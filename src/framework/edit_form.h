#pragma once

#include "core/refusal.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/xp_form.h"

#include <functional>

class QHBoxLayout;

namespace tamsel {

class QuickSearch;
class QuickSearchBox;
class ReportDate;
class TitleBand;
class Tree;
class XpTextBox;

// The shell of every list of one table: a grid in browse or edit mode, the standard buttons, all pending
// changes written in one transaction, unsaved changes dropped on closing, and one open form per caption.
// A screen declares its columns and its table (editing in the grid) or its own rows (a read-only list with
// an editor of its own), and replaces what it must of the buttons' actions.
class EditForm : public XpForm {
    Q_OBJECT
  public:
    EditForm(AppContext& app, QWidget* parent, QString module, const QString& caption);
    ~EditForm() override;

    bool init() override;
    // Browse: the cells cannot be entered. Edit: they can, and add, done and discard work.
    virtual void setedit();
    virtual void setnoedit();
    bool editing() const { return editing_; }

    // Editing in the grid: the grid shows the data object's rows and edits go to its buffer.
    template <class Row>
    void editTable(Table<Row>& table, std::vector<Column<Row>> columns) {
        xpgrid1->setColumns(std::move(columns));
        xpgrid1->setTable(table);
        table_ = &table;
        appendEmpty_ = [&table](Id id) -> Result<void> {
            Row row{};
            row.*(schema<Row>.key().member) = id;
            return table.append(row);
        };
        slotOfKey_ = [&table](Id id) { return table.slotOfKey(id); };
        removeKey_ = [&table](Id id) { return table.remove(id); };
        keyOfSlot_ = [&table](int slot) { return keyOf(table.atSlot(size_t(slot))); };
    }
    // A read-only list with an editor of its own: no modes, no done or discard, and a refresh button;
    // a double click on a row runs the edit button's action.
    void useSeparateEditor();
    // The screen's own rows, keyed by a field; reload() after the vector changed.
    template <class Row, class K>
    void listRows(std::vector<Row>& rows, std::vector<Column<Row>> columns, K Row::*key) {
        xpgrid1->setColumns(std::move(columns));
        xpgrid1->setRows(rows);
        keyOfSlot_ = [&rows, key](int slot) { return Id(rows[size_t(slot)].*key); };
        slotOfKey_ = [&rows, key](Id id) {
            for (size_t i = 0; i < rows.size(); ++i)
                if (Id(rows[i].*key) == id) return int(i);
            return -1;
        };
    }

    // A class tree left of the grid; the screen narrows its list when a node is chosen.
    Tree* addTree();
    // A panel left of the grid, such as a list that narrows it.
    void addBeside(QWidget* panel);
    // The box "快速查找：" over the grid: at every change the list keeps the rows whose fields match.
    XpTextBox* addQuickSearch(const QString& tooltip,
                              std::function<bool(int slot, const QuickSearch&)> matches);
    // A list of a date range: the bar above the list presses the refresh button, which stays hidden.
    ReportDate* addDateRange();
    // The export button writes the grid as shown under the default file name.
    void exportAs(const QString& defaultName);
    // The print button, shown only on lists that print, opens the print dialog with the grid and the title.
    void printAs(const QString& title);
    // The row over the grid that holds the search box and the screen's own controls.
    QHBoxLayout* toolRow();

    TitleBand* titleBand() const { return titleshape1_; }
    XpGrid* grid() const { return xpgrid1; }
    // The id of the current row, 0 when there is none.
    Id currentId() const;
    TableBase* editedTable() const { return table_; }

    XpGrid* xpgrid1;
    Add* add;
    Edit* edit;
    DeleteButton* deleteButton;
    Over* over;
    Cancel* cancel;
    Exit* exit;
    Excel* excel;
    Printer* printer;
    Ref* ref;

  protected:
    // The shell's actions; screens call them from their own.
    // Appends an empty row under the id given (the screen draws it) and puts the focus in the grid.
    bool appendRow(Id id);
    // Opens the list's own editor and waits for it; then `reread` builds the list again, a quick search that
    // the box still holds narrows it again, and the row that was current stays current when it is shown.
    void runEditor(const QString& screen, const QVariantList& args, const std::function<void()>& reread);
    virtual void onAdd();
    virtual void onEdit();
    virtual void onDelete();
    virtual void onOver();
    virtual void onCancel();
    // Before done writes: a refusal stops it, with its row made current.
    virtual Verdict validate() { return std::nullopt; }
    // Adds a control to the row of buttons, left of the standard ones on the right side.
    QHBoxLayout* leftButtons() const { return leftButtons_; }
    QHBoxLayout* rightButtons() const { return rightButtons_; }
    QVBoxLayout* body() const { return body_; }
    void focusColumn(int column);
    void showRefusal(const Refusal& refusal);
    void closeEvent(QCloseEvent* event) override;

  private:
    void discardPending();

    TitleBand* titleshape1_;
    QVBoxLayout* body_;
    QHBoxLayout* leftButtons_;
    QHBoxLayout* rightButtons_;
    QHBoxLayout* toolRow_ = nullptr;
    QuickSearchBox* search_ = nullptr;
    TableBase* table_ = nullptr;
    std::function<Result<void>(Id)> appendEmpty_;
    std::function<int(Id)> slotOfKey_;
    std::function<Id(int)> keyOfSlot_;
    std::function<bool(Id)> removeKey_;
    bool editing_ = false;
    bool separateEditor_ = false;
};

}  // namespace tamsel
