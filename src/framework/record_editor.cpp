/*
 * Lays out a form for adding or editing one record: a title band, a card with captioned fields and
 * a photo, and a bottom row of buttons. The field makers all go through place(), which puts the
 * control in the grid and files it under its caption without the "*". Reading and filling by
 * caption rely on that entry, so a field must be made before it is used. After a successful save,
 * saved() turns the form back to adding and either prepares the next record or closes.
 */
#include "framework/record_editor.h"

#include "framework/buttons.h"
#include "framework/continuous_add.h"
#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/photo_box.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"
#include "platform/chinese_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Counted in pairs of caption and control, so the layout underneath has six columns.
constexpr int kColumns = 3;

QString withoutMark(const QString& caption) {
    return QString(caption).remove(u'*');
}

}  // namespace

// Missing arguments are allowed: an empty list gives adding with id 0, while {2, 15} gives editing
// of record 15.
EditorMode EditorMode::of(const QVariantList& args) {
    bool numeric = false;
    const int mode = args.value(0).toInt(&numeric);
    EditorMode m;
    // Only a numeric 2 means editing; everything else, text included, means adding. This is
    // settled before numeric is reused for the id.
    m.adding = !(numeric && mode == 2);
    const int id = args.value(1).toInt(&numeric);
    m.id = numeric ? id : 0;
    return m;
}

RecordEditor::RecordEditor(AppContext& app, QWidget* parent, const QVariantList& args, const QString& heading,
                           const QString& photoTitle)
    : XpForm(app, parent) {
    const EditorMode mode = EditorMode::of(args);
    // The same number has two meanings: a preset when adding, the record to change when editing.
    adding_ = mode.adding;
    if (adding_)
        preset_ = mode.id;
    else
        editedId_ = mode.id;

    setTitleButtons(*this, TitleButtons::CloseOnly);
    setEnterMovesFocus(true);
    setFocusFollowsLayout(true);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(12, 12, 12, 12);
    root_->setSpacing(8);
    auto* band = new TitleBand(u"wizbase"_s, heading, this);
    band->setSubtitle(u"注：后面有“*”项目为必填或必选项。"_s);
    root_->addWidget(band);

    card_ = new XpShape(this);
    auto* cardLayout = new QHBoxLayout(card_);
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);
    cardLayout->addLayout(grid_, 1);
    photo_ = new PhotoBox(app_, photoTitle, this);
    photo_->setFixedWidth(std::max(170, photo_->sizeHint().width()));  // its two buttons uncut
    cardLayout->addWidget(photo_);
    root_->addWidget(card_, 1);
    // Taken after the band and the card but before the bottom row, so it is 2. addBelow() inserts
    // here and moves it on, which keeps additions in call order above the buttons.
    belowAt_ = root_->count();

    auto* bottom = new QHBoxLayout;
    continuous_ = new ContinuousAdd(this);
    bottom->addWidget(continuous_);
    bottom->addStretch(1);
    over = new Over(this);
    cancel = new Cancel(this);
    bottom->addWidget(over);
    bottom->addWidget(cancel);
    root_->addLayout(bottom);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Works on the fields placed so far, so it has to come after the last of them is made.
void RecordEditor::showOnly() {
    for (QWidget* control : std::as_const(fields_)) {
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setReadOnly(true);  // still selectable, so that a graduate's details can be copied
        else
            control->setEnabled(false);
    }
    over->setEnabled(false);
    cancel->setEnabled(false);
    continuous_->setEnabled(false);
    photo_->setEditable(false);
}

void RecordEditor::place(const QString& caption, QWidget* control, bool wide) {
    // A wide field starts a new row unless it already stands at the start of one: cell 4 becomes
    // (4 + 2) / 3 * 3 = 6, while cell 3 stays 3.
    if (wide) cell_ = (cell_ + kColumns - 1) / kColumns * kColumns;
    auto* label = new XpLabel(caption, this);
    label->setBuddy(control);
    control->setAccessibleName(withoutMark(caption).remove(u' '));
    fields_.insert(withoutMark(caption), control);
    const int row = cell_ / kColumns;
    // Cell 4, for example, falls in row 1 with its caption in column 2 and its control in column
    // 3.
    const int column = (cell_ % kColumns) * 2;
    grid_->addWidget(label, row, column, Qt::AlignRight);
    // A wide control covers the five columns left beside its caption.
    grid_->addWidget(control, row, column + 1, 1, wide ? kColumns * 2 - 1 : 1);
    // The fields keep to the top of a card that is taller than they need.
    grid_->setRowStretch(row, 0);
    // The stretch moves down with the fields: a row loses it when it gets a field, and the row
    // below takes it over.
    grid_->setRowStretch(row + 1, 1);
    cell_ += wide ? kColumns : 1;
}

XpTextBox* RecordEditor::textBox(const QString& caption, int maxLength) {
    auto* box = new XpTextBox(this);
    // Zero or less leaves the box's own limit in place.
    if (maxLength > 0) box->setMaxLength(maxLength);
    // The boxes in texts_ are the ones saved() empties between records.
    texts_.push_back(box);
    place(caption, box);
    return box;
}

XpTextBox* RecordEditor::wideTextBox(const QString& caption) {
    auto* box = new XpTextBox(this);
    texts_.push_back(box);
    place(caption, box, true);
    return box;
}

XpComboBox* RecordEditor::listBox(const QString& caption, const QStringList& entries) {
    auto* box = new XpComboBox(this);
    box->addItems(entries);
    // A combo box selects its first entry when it is filled; -1 undoes this, so that nothing
    // counts as chosen until the user picks.
    box->setCurrentIndex(-1);
    place(caption, box);
    return box;
}

void RecordEditor::addKeyed(XpComboBox* box, const QString& name, qint64 key) {
    box->addItem(name, key);
    // Each added entry clears the selection again, so pickKey() belongs after the last addKeyed().
    box->setCurrentIndex(-1);
}

DateBox* RecordEditor::dateBox(const QString& caption) {
    auto* box = new DateBox(this);
    dates_.push_back(box);
    place(caption, box);
    return box;
}

XpTextBox* RecordEditor::nameBoxes(const QString& nameCaption, const QString& pinYinCaption) {
    name_ = textBox(nameCaption);
    XpTextBox* pinYin = textBox(pinYinCaption);
    pinYin->setReadOnly(true);
    pinYin->setFocusPolicy(Qt::NoFocus);
    // This runs for setText() as well as for typing, so loading a name also works out its second
    // box anew.
    connect(name_, &QLineEdit::textChanged, pinYin,
            [pinYin](const QString& t) { pinYin->setText(topy(t.trimmed())); });
    return name_;
}

void RecordEditor::addBelow(QLayout* layout, int stretch) {
    root_->insertLayout(belowAt_++, layout, stretch);
    // The card gives up its stretch so that the spare height goes to the added part.
    if (stretch > 0) root_->setStretchFactor(card_, 0);
}

void RecordEditor::addBelow(QWidget* widget, int stretch) {
    root_->insertWidget(belowAt_++, widget, stretch);
    if (stretch > 0) root_->setStretchFactor(card_, 0);
}

QString RecordEditor::text(const QString& caption) const {
    // The cast is unchecked: the caption must be that of a text box, as it must be that of a list
    // box in picked() and pick().
    return static_cast<const XpTextBox*>(field(caption))->text().trimmed();
}

QString RecordEditor::picked(const QString& caption) const {
    const auto* box = static_cast<const XpComboBox*>(field(caption));
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

int RecordEditor::pickedKey(const XpComboBox* box) {
    // 0 stands for no choice, so it cannot be told apart from an entry whose key is 0.
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

void RecordEditor::setText(const QString& caption, const QString& value) {
    static_cast<XpTextBox*>(field(caption))->setText(value);
}

void RecordEditor::pick(const QString& caption, const QString& value) {
    auto* box = static_cast<XpComboBox*>(field(caption));
    const QString shown = value.trimmed();
    int at = box->findText(shown);
    // A stored value that the list lacks is added at its end, so it is shown and not lost: in a
    // list of three it becomes index 3. An empty value that is not found leaves -1, which clears
    // the choice.
    if (at < 0 && !shown.isEmpty()) {
        box->addItem(shown);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

void RecordEditor::pickKey(XpComboBox* box, qint64 key) {
    // An unknown key gives -1 from findData(), which clears the choice.
    box->setCurrentIndex(box->findData(key));
}

void RecordEditor::datesFromToday() {
    for (DateBox* d : dates_) d->setValue(app_.clock->today());
}

void RecordEditor::setPhotoText(const QString& base64) {
    photo_->setBase64(base64);
}

void RecordEditor::goneMessage() {
    app_.messages->error(u"错误"_s, u"数据可能已被删除！"_s);
}

void RecordEditor::showRefusal(const Refusal& refusal, const QHash<QString, QWidget*>& controlOfColumn) {
    app_.messages->show(refusal.icon, refusal.title, refusal.message);
    // The focus moves after the message has closed. A field without an entry in the map gives
    // null, and the focus is then left alone.
    if (QWidget* control = controlOfColumn.value(refusal.field)) control->setFocus();
}

void RecordEditor::saveFailed() {
    app_.messages->error(u"错误"_s, u"保存失败！"_s);
}

void RecordEditor::saved(const QString& addingTitle) {
    // The saved record is let go of, so the form no longer refers to it when work goes on.
    adding_ = true;
    editedId_ = 0;
    setWindowTitle(addingTitle);
    const bool goingOn = continuous_->continuing();
    if (goingOn) {
        // Only text boxes are emptied here; lists, dates and the photo are not touched by this
        // loop.
        if (!continuous_->keeping())
            for (XpTextBox* box : texts_) box->clear();
        startNext();
    }
    app_.messages->information(u"提示"_s, u"保存成功！"_s);
    // name_ is set only by nameBoxes(), so a form without a name field skips this.
    if (name_) name_->setFocus();
    // Closing comes last, after the message, and only when no further record is to be added.
    if (!goingOn) accept();
}

}  // namespace tamsel
