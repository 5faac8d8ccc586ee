#pragma once

#include "core/refusal.h"
#include "core/table.h"
#include "framework/xp_form.h"

#include <QHash>

#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLayout;

namespace tamsel {

class ContinuousAdd;
class DateBox;
class PhotoBox;
class XpCommand;
class XpComboBox;
class XpShape;
class XpTextBox;

// How a single-record editor is opened: mode 2 edits the record of the id; any other mode, or none, adds a
// record, and the id is then what the new record belongs to (0 for nothing).
struct EditorMode {
    bool adding = true;
    int id = 0;
    static EditorMode of(const QVariantList& args);
};

// A modal editor of one record with a photo: a title band with the note on the marked fields, a card of
// labelled fields in three columns beside the photo, and under it "连续添加" with the done and discard
// buttons. A caption ending in "*" marks a field that must be filled; the field is found by its caption
// without the mark. After a save the editor closes, or stays open to add the next record.
class RecordEditor : public XpForm {
    Q_OBJECT
  public:
    RecordEditor(AppContext& app, QWidget* parent, const QVariantList& args, const QString& heading,
                 const QString& photoTitle);

    bool adding() const { return adding_; }
    Id editedId() const { return editedId_; }
    // The control of a caption, such as "姓名".
    QWidget* field(const QString& caption) const { return fields_.value(caption); }
    PhotoBox* photo() const { return photo_; }
    ContinuousAdd* continuous() const { return continuous_; }
    XpCommand* over;
    XpCommand* cancel;

  protected:
    // The controls, each placed in the next cell of the three columns as it is made.
    XpTextBox* textBox(const QString& caption, int maxLength = 0);
    // A list to pick from, nothing picked.
    XpComboBox* listBox(const QString& caption, const QStringList& entries);
    // A list of a table's rows by their trimmed names, each standing for its key; nothing picked.
    template <class Row, class Key>
    XpComboBox* keyedList(const QString& caption, const Table<Row>& rows, QString Row::*name, Key Row::*key) {
        XpComboBox* box = listBox(caption, {});
        for (const Row& r : rows) addKeyed(box, (r.*name).trimmed(), qint64(r.*key));
        return box;
    }
    DateBox* dateBox(const QString& caption);
    // The name box, and beside it the pinyin initials that follow it.
    XpTextBox* nameBoxes(const QString& nameCaption, const QString& pinYinCaption);
    // A text box in a row of its own across the three columns, for a long text.
    XpTextBox* wideTextBox(const QString& caption);
    // Something under the card, such as a list that belongs to the record; with a stretch it takes the
    // height that the card would take.
    void addBelow(QLayout* layout, int stretch = 0);
    void addBelow(QWidget* widget, int stretch = 0);

    // What a control holds: the trimmed text of a text box, the entry picked in a list (empty for none) and
    // the key of the entry picked in a keyed list (0 for none).
    QString text(const QString& caption) const;
    QString picked(const QString& caption) const;
    static int pickedKey(const XpComboBox* box);
    void setText(const QString& caption, const QString& value);
    // Picks a stored value; one that the list does not offer is added to it, so that it shows and a save
    // keeps it.
    void pick(const QString& caption, const QString& value);
    static void pickKey(XpComboBox* box, qint64 key);
    // Adding: every date starts at today.
    void datesFromToday();

    // Re-reads the record to edit; nothing, after a message, when it cannot be read or is gone.
    template <class Row>
    const Row* rereadEdited(Table<Row>& table) {
        if (auto read = table.refreshRow(editedId_); !read) {
            dataErr(app_, read.error());
            return nullptr;
        }
        const Row* row = table.find(editedId_);
        if (!row) goneMessage();
        return row;
    }
    template <class Row>
    void loadPhoto(Table<Row>& table) {
        if (auto stored = table.loadPhoto(editedId_); stored)
            setPhotoText(*stored);
        else
            dataErr(app_, stored.error());
    }

    // Shows a refused entry and puts the focus on the control of its column.
    void showRefusal(const Refusal& refusal, const QHash<QString, QWidget*>& controlOfColumn);
    // A failed save: the editor stays open with what was typed.
    void saveFailed();
    // After a successful save: the editor adds from now on, under the title given; it empties its text boxes
    // unless asked to keep them, tells of the save and closes unless it goes on.
    void saved(const QString& addingTitle);
    // A record that is shown and not saved: its boxes take no typing, its lists and dates no choice, its
    // photo stays, and the done and discard buttons are off, so that the window can only be closed.
    void showOnly();
    // Going on to the next record: what a new record must not take over from the one just saved.
    virtual void startNext() {}

    bool adding_ = true;
    Id editedId_ = 0;
    // What a new record belongs to, as the editor was opened.
    int preset_ = 0;

  private:
    void place(const QString& caption, QWidget* control, bool wide = false);
    static void addKeyed(XpComboBox* box, const QString& name, qint64 key);
    void setPhotoText(const QString& base64);
    void goneMessage();

    QHash<QString, QWidget*> fields_;
    std::vector<XpTextBox*> texts_;
    std::vector<DateBox*> dates_;
    XpTextBox* name_ = nullptr;
    QVBoxLayout* root_;
    XpShape* card_;
    QGridLayout* grid_;
    int cell_ = 0;
    int belowAt_;
    PhotoBox* photo_;
    ContinuousAdd* continuous_;
};

}  // namespace tamsel
