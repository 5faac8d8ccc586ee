/*
 * Edits a print template on a drawing surface with a property panel beside it. The designer owns
 * the report and the selection; its signals run showSelection, which fills the panel, and the
 * panel's signals run applyPanel, which writes back to the selected item. loading_ breaks that
 * circle. init loads the template from the path given as first argument, and save writes it to the
 * same path after a trial conversion. Panel values are in millimetres, the report's in its own
 * units, so every length is converted on the way in and out.
 */
#include "admin/forms/report_designer_form.h"

#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "platform/report/report_preview.h"
#include "platform/report/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The one decimal belongs with the rounding to tenths in applyPanel; changing either alone would
// make untouched values look edited.
QDoubleSpinBox* millimetres(QWidget* parent, double min, double max) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(u" 毫米"_s);
    return box;
}

// For a line the two ends are taken as the corners, without sorting them. QRect keeps them as
// given, so left() and top() are the start and right() and bottom() the far end, even when that
// lies further left or higher. The last std::get throws if the item is none of the three kinds, so
// a new kind needs its own branch.
QRect itemRect(const ReportItem& item) {
    if (const auto* line = std::get_if<ReportLine>(&item)) return QRect(line->from, line->to);
    if (const auto* label = std::get_if<ReportLabel>(&item)) return label->rect;
    return std::get<ReportField>(item).rect;
}

QString bandCaption(BandKind band) {
    switch (band) {
        case BandKind::PageHeader:
            return u"页眉"_s;
        case BandKind::Detail:
            return u"明细"_s;
        case BandKind::PageFooter:
            return u"页脚"_s;
        default:
            return u"汇总"_s;
    }
}

}  // namespace

// Builds the tools, the drawing surface and the panel, and connects them last, so setting ranges
// and list entries here does not reach applyPanel. A missing argument gives an empty path; the
// file is not read until init().
ReportDesignerForm::ReportDesignerForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : XpForm(app, parent, u"打印单据修改"_s), path_(args.value(0).toString()) {
    setWindowTitle(u"打印单据设计"_s);
    auto* root = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    addLabelButton = new XpCommand(u"添加标签(&L)"_s, u"add"_s, this);
    addLabelButton->setAccessibleName(u"添加标签"_s);
    valueChoice = new QComboBox(this);
    valueChoice->setAccessibleName(u"变量"_s);
    valueChoice->setMinimumContentsLength(12);
    addValueButton = new XpCommand(u"添加变量(&V)"_s, u"add"_s, this);
    addValueButton->setAccessibleName(u"添加变量"_s);
    removeButton = new XpCommand(u"删除(&D)"_s, u"delete"_s, this);
    removeButton->setAccessibleName(u"删除"_s);
    undoButton = new XpCommand(u"撤销(&Z)"_s, u"undo"_s, this);
    undoButton->setAccessibleName(u"撤销"_s);
    previewButton = new XpCommand(u"预览(&P)"_s, u"print"_s, this);
    previewButton->setAccessibleName(u"预览"_s);
    saveButton = new XpCommand(u"保存(&S)"_s, u"save"_s, this);
    saveButton->setAccessibleName(u"保存"_s);
    closeButton = new XpCommand(u"关闭(&X)"_s, u"exit"_s, this);
    closeButton->setAccessibleName(u"关闭"_s);
    tools->addWidget(addLabelButton);
    tools->addWidget(valueChoice);
    tools->addWidget(addValueButton);
    tools->addWidget(removeButton);
    tools->addWidget(undoButton);
    tools->addStretch(1);
    tools->addWidget(previewButton);
    tools->addWidget(saveButton);
    tools->addWidget(closeButton);
    root->addLayout(tools);

    auto* work = new QHBoxLayout;
    designer = new ReportDesigner(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(designer);
    scroll->setWidgetResizable(false);
    work->addWidget(scroll, 1);

    auto* panel = new XpShape(this);
    auto* form = new QFormLayout(panel);
    text = new QLineEdit(panel);
    family = new QComboBox(panel);
    // Editable, so a font outside the four offered can be typed and a template that uses one still
    // shows it.
    family->setEditable(true);
    family->addItems({u"宋体"_s, u"黑体"_s, u"楷体"_s, u"仿宋"_s});
    size = new QDoubleSpinBox(panel);
    size->setRange(1, 200);
    size->setDecimals(1);
    size->setSuffix(u" 磅"_s);
    bold = new QCheckBox(u"粗体"_s, panel);
    align = new QComboBox(panel);
    // The index is cast to TextAlign and back, so the entries must stay in the order of that
    // enum's values.
    align->addItems({u"左对齐"_s, u"居中"_s, u"右对齐"_s});
    left = millimetres(panel, -2540, 2540);
    top = millimetres(panel, -2540, 2540);
    // Width and height reach below zero because for a line they hold the far end's position. For a
    // box applyPanel cuts a negative size to 0.
    width = millimetres(panel, -2540, 2540);
    height = millimetres(panel, -2540, 2540);
    picture = new QLineEdit(panel);
    picture->setPlaceholderText(u"如 99,999.99"_s);
    firstPageOnly = new QCheckBox(u"只在第一页打印"_s, panel);
    bandName = new XpLabel(QString(), panel);
    bandHeight = millimetres(panel, 0, 2540);
    const std::vector<std::pair<QString, QWidget*>> rows = {
        {u"文字"_s, text},
        {u"字体"_s, family},
        {u"字号"_s, size},
        {QString(), bold},
        {u"对齐"_s, align},
        {u"左"_s, left},
        {u"上"_s, top},
        {u"宽"_s, width},
        {u"高"_s, height},
        {u"打印格式"_s, picture},
        {QString(), firstPageOnly},
        {u"带区"_s, bandName},
        {u"带区高度"_s, bandHeight},
    };
    // The check boxes carry their own text and have no caption, so they take a whole row. Width
    // and height must keep a caption row, as showSelection finds their labels through this layout
    // to rename them.
    for (const auto& [caption, widget] : rows) {
        if (caption.isEmpty()) {
            form->addRow(widget);
            continue;
        }
        widget->setAccessibleName(caption);
        form->addRow(new XpLabel(caption, panel), widget);
    }
    work->addWidget(panel);
    root->addLayout(work, 1);

    connect(addLabelButton, &QPushButton::clicked, this, [this] { designer->addLabel(u"标签"_s); });
    connect(addValueButton, &QPushButton::clicked, this, [this] {
        const auto values = offeredValues(designer->report());
        // The list was filled from the same function, so the row number is the index of the value.
        // It is -1 when nothing is chosen, and the bounds are tested against the values as they
        // are now.
        const int i = valueChoice->currentIndex();
        if (i >= 0 && size_t(i) < values.size()) designer->addValue(values[size_t(i)]);
    });
    connect(removeButton, &QPushButton::clicked, designer, &ReportDesigner::removeSelected);
    connect(undoButton, &QPushButton::clicked, designer, &ReportDesigner::undo);
    connect(previewButton, &QPushButton::clicked, this, &ReportDesignerForm::preview);
    connect(saveButton, &QPushButton::clicked, this, &ReportDesignerForm::save);
    connect(closeButton, &QPushButton::clicked, this, &ReportDesignerForm::reject);
    connect(designer, &ReportDesigner::selectionChanged, this, &ReportDesignerForm::showSelection);
    connect(designer, &ReportDesigner::changed, this, &ReportDesignerForm::showSelection);
    // Text boxes report when editing is finished, so a half-typed text is not applied letter by
    // letter. The other inputs report each change at once.
    for (QLineEdit* edit : {text, picture})
        connect(edit, &QLineEdit::editingFinished, this, &ReportDesignerForm::applyPanel);
    connect(family, &QComboBox::currentTextChanged, this, &ReportDesignerForm::applyPanel);
    connect(align, &QComboBox::currentIndexChanged, this, &ReportDesignerForm::applyPanel);
    for (QDoubleSpinBox* box : {size, left, top, width, height, bandHeight})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesignerForm::applyPanel);
    for (QCheckBox* box : {bold, firstPageOnly})
        connect(box, &QCheckBox::toggled, this, &ReportDesignerForm::applyPanel);
    resize(1180, 680);
}

// Any failure returns false with nothing loaded. The report has to be in the designer before
// fillValues, which asks the designer for it.
bool ReportDesignerForm::init() {
    if (!XpForm::init()) return false;
    Result<ReportTemplate> report = loadTemplate(path_);
    if (!report.ok()) {
        app_.messages->error(u"错误"_s, report.error().text);
        return false;
    }
    designer->setReport(std::move(*report));
    setWindowTitle(u"打印单据设计 - %1"_s.arg(QFileInfo(path_).fileName()));
    fillValues();
    return true;
}

void ReportDesignerForm::fillValues() {
    const QSignalBlocker block(valueChoice);
    valueChoice->clear();
    for (const ValueRef& ref : offeredValues(designer->report())) valueChoice->addItem(designCaption(ref));
}

// Fills the panel from the selected item, or disables the item's inputs when there is none. It
// also runs after each change, so the undo and save buttons follow the state of the report.
void ReportDesignerForm::showSelection() {
    // Setting a box raises the same signal as the user's typing. Without this flag applyPanel
    // would run while some boxes still held the previous item's values, and would write those into
    // the new one.
    loading_ = true;
    const ReportItem* item = designer->selectedItem();
    const auto* label = item ? std::get_if<ReportLabel>(item) : nullptr;
    const auto* field = item ? std::get_if<ReportField>(item) : nullptr;
    // Labels and fields have a font and an alignment; a line has neither, so those inputs are
    // disabled for it and keep their last values.
    const bool boxed = label || field;
    text->setEnabled(label != nullptr);
    text->setText(label ? label->text : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{family, size, bold, align}) w->setEnabled(boxed);
    picture->setEnabled(field != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{left, top, width, height, firstPageOnly})
        w->setEnabled(item);
    removeButton->setEnabled(item);
    undoButton->setEnabled(designer->canUndo());
    if (boxed) {
        const ReportFont& font = label ? label->font : field->font;
        family->setCurrentText(font.family);
        size->setValue(font.size);
        bold->setChecked(font.bold);
        align->setCurrentIndex(int(label ? label->align : field->align));
    }
    QString format;
    // A field may hold several values but the panel has one format box, so the last format that is
    // not empty is shown. With "9.9", an empty one and "99.99" it shows "99.99".
    if (field)
        for (const TextPart& part : field->parts)
            if (const auto* ref = std::get_if<ValueRef>(&part); ref && !ref->picture.isEmpty())
                format = ref->picture;
    picture->setText(format);
    if (item) {
        const QRect r = itemRect(*item);
        left->setValue(unitsToMm(r.left()));
        top->setValue(unitsToMm(r.top()));
        // A line needs right() and bottom(), which are exactly its far end. width() would be the
        // distance between the ends plus one, not a position.
        width->setValue(unitsToMm(std::holds_alternative<ReportLine>(*item) ? r.right() : r.width()));
        height->setValue(unitsToMm(std::holds_alternative<ReportLine>(*item) ? r.bottom() : r.height()));
        firstPageOnly->setChecked(std::visit([](const auto& i) { return i.firstPageOnly; }, *item));
    }
    // A line is given by its two ends: 宽 and 高 hold the far end's place.
    const bool isLine = item && std::holds_alternative<ReportLine>(*item);
    // The casts are unchecked: the panel's layout has to be a QFormLayout and the row's label a
    // QLabel, as the constructor makes them.
    static_cast<QLabel*>(static_cast<QFormLayout*>(width->parentWidget()->layout())->labelForField(width))
        ->setText(isLine ? u"终点左"_s : u"宽"_s);
    static_cast<QLabel*>(static_cast<QFormLayout*>(height->parentWidget()->layout())->labelForField(height))
        ->setText(isLine ? u"终点上"_s : u"高"_s);
    bandName->setText(bandCaption(designer->currentBand()));
    // The band is shown whether or not an item is selected, as its height can be changed on its
    // own.
    bandHeight->setValue(unitsToMm(designer->report().band(designer->currentBand()).height));
    saveButton->setEnabled(designer->isModified());
    loading_ = false;
}

// Writes the panel into the report: first the height of the current band, then the selected item.
// One handler serves all inputs, so it cannot know which one changed and compares every length
// with what the panel would show for the stored value.
void ReportDesignerForm::applyPanel() {
    if (loading_) return;
    // The panel shows tenths of millimetres: only a value the user changed is taken, so the rounding of
    // what is shown never moves or shrinks anything.
    const auto shown = [](int units) { return std::round(unitsToMm(units) * 10) / 10; };
    const auto changedIn = [&](const QDoubleSpinBox* box, int units) {
        return std::abs(box->value() - shown(units)) > 0.01;
    };
    const QString labelText = text->text();
    const BandKind band = designer->currentBand();
    const bool bandChanged = changedIn(bandHeight, designer->report().band(band).height);
    // The lengths and the label's text are read before the report is touched. Should a change to
    // the band run showSelection, the boxes are refilled from the report, and what the user typed
    // would be gone.
    const int newBandHeight = mmToUnits(bandHeight->value());
    const int x = mmToUnits(left->value()), y = mmToUnits(top->value());
    const int w = mmToUnits(width->value()), h = mmToUnits(height->value());
    if (bandChanged) designer->setBandHeight(band, newBandHeight);
    if (!designer->selectedItem()) return;
    // The same test for lengths already converted to units: the typed one is turned back to
    // millimetres before it is compared with the tenths that were shown.
    const auto sameMm = [&](int units, int typed) {
        return std::abs(unitsToMm(typed) - shown(units)) <= 0.01;
    };
    designer->editSelected([&](ReportItem& item) {
        const auto box = [&](QRect& r) {
            // Only what the user changed moves, so rounding to tenths of millimetres does not creep in.
            if (!sameMm(r.left(), x)) r.moveLeft(x);
            if (!sameMm(r.top(), y)) r.moveTop(y);
            if (!sameMm(r.width(), w)) r.setWidth(std::max(0, w));
            if (!sameMm(r.height(), h)) r.setHeight(std::max(0, h));
        };
        const auto font = [&](ReportFont& f, TextAlign& a) {
            // An empty family would leave the text without a font name, so the old one is kept
            // while the box is cleared.
            if (!family->currentText().trimmed().isEmpty()) f.family = family->currentText().trimmed();
            f.size = size->value();
            f.bold = bold->isChecked();
            a = TextAlign(align->currentIndex());
        };
        if (auto* label = std::get_if<ReportLabel>(&item)) {
            label->text = labelText;
            box(label->rect);
            font(label->font, label->align);
            label->firstPageOnly = firstPageOnly->isChecked();
        } else if (auto* field = std::get_if<ReportField>(&item)) {
            box(field->rect);
            font(field->font, field->align);
            // The one format applies to all values in the field; its plain text parts are passed
            // over.
            for (TextPart& part : field->parts)
                if (auto* ref = std::get_if<ValueRef>(&part)) ref->picture = picture->text().trimmed();
            field->firstPageOnly = firstPageOnly->isChecked();
        } else {
            auto& line = std::get<ReportLine>(item);
            // Taken before any end is moved, so all four comparisons are made with the line as it
            // was. Each end is then set by itself, and the other one stays where it is.
            const QRect ends(line.from, line.to);
            if (!sameMm(ends.left(), x)) line.from.setX(x);
            if (!sameMm(ends.top(), y)) line.from.setY(y);
            if (!sameMm(ends.right(), w)) line.to.setX(w);
            if (!sameMm(ends.bottom(), h)) line.to.setY(h);
            line.firstPageOnly = firstPageOnly->isChecked();
        }
    });
}

// Returns true only when the file has been written. reject() depends on this: on false it keeps
// the form open, so the changes are not lost.
bool ReportDesignerForm::save() {
    const QString name = QFileInfo(path_).fileName();
    // What is written must read back as the same template, or the receipts could not print.
    const Result<ReportTemplate> check = templateFromJson(templateToJson(designer->report()), name);
    // Two ways to fail: the text cannot be read back, which brings its own message, or it reads
    // back as a different template, which gets the general one. In both cases the file on disk has
    // not been touched.
    if (!check.ok() || *check != designer->report()) {
        app_.messages->error(u"错误"_s,
                             check.ok() ? u"报表模板“%1”无法保存。"_s.arg(name) : check.error().text);
        return false;
    }
    const Result<void> saved = saveTemplate(designer->report(), path_);
    if (!saved.ok()) {
        app_.messages->error(u"错误"_s, saved.error().text);
        return false;
    }
    // Only after a successful write, so a failed save still counts as modified and closing asks
    // again.
    designer->markSaved();
    return true;
}

// Lays out the report as it stands in the designer, saved or not, with sample data in place of a
// real receipt.
void ReportDesignerForm::preview() {
    Result<ReportDocument> doc = layoutReport(designer->report(), sampleData(designer->report()));
    if (!doc.ok()) {
        app_.messages->error(u"错误"_s, doc.error().text);
        return;
    }
    auto* view = new ReportPreview(std::move(*doc), this);
    view->setObjectName(u"preview"_s);
    // open() returns at once while the preview is still showing, so the window must live on the
    // heap and delete itself when closed. The handler uses this form, which as the parent outlives
    // the preview.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setErrorHandler([this](const QString& message) { app_.messages->error(u"错误"_s, message); });
    view->open();
}

// Answering no drops the changes and closes. Answering yes closes only if the save succeeded.
void ReportDesignerForm::reject() {
    if (designer->isModified()) {
        if (app_.messages->ask(u"提示"_s, u"打印单据已修改，是否保存？"_s)) {
            if (!save()) return;
        }
    }
    XpForm::reject();
}

}  // namespace tamsel
