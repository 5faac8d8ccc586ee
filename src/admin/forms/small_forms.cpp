/*
 * Builds three small dialogs and carries out their commands. The clearing dialog turns its three
 * ticks into a ClearChoice, asks for confirmation, passes the choice to clearData and ends the
 * program on success. The template dialog shows the local report list in a grid and uses the
 * current slot to find the file that the designer screen opens. The last dialog only shows a logo
 * and the version.
 */
#include "admin/forms/small_forms.h"

#include "admin/forms/backup_forms.h"
#include "admin/rules/clear_data.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ClearDataForm::ClearDataForm(AppContext& app, QWidget* parent, const QVariantList&)
    : XpForm(app, parent, u"数据清理"_s) {
    setWindowTitle(u"数据清理"_s);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new XpLabel(u"什么时候该清理数据？"_s, this));
    root->addWidget(new XpLabel(u"在正式使用本软件时，可以用来清理以前演示的数据。"_s, this));
    root->addWidget(new XpLabel(u"在使用软件很久后，可以用来清理一些不再需要的数据"_s, this));
    formerPupils = new XpCheckBox(u"　清空已毕业（含各种情况下离园）宝宝所有相关信息"_s, this);
    business = new XpCheckBox(u"　清空所有业务记录（收费及欠款记录、现金流等）"_s, this);
    basics = new XpCheckBox(u"　清空宝宝资料、教职员工资料等所有基础信息"_s, this);
    for (QCheckBox* box : {formerPupils, business, basics}) {
        // The caption starts with a wide space that only sets it off from the box; trimming keeps
        // it out of the accessible name.
        box->setAccessibleName(box->text().trimmed());
        root->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    clear = new XpCommand(u"清理(&O)"_s, u"ok"_s, this);
    clear->setAccessibleName(u"清理"_s);
    cancel = new XpCommand(u"放弃(&C)"_s, u"undo"_s, this);
    cancel->setAccessibleName(u"放弃"_s);
    buttons->addWidget(clear);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    // Clearing the basic records covers the other two groups as well, so this tick sets both of
    // them and locks them. Unticking only unlocks: with business alone ticked, switching basics on
    // and off again leaves both formerPupils and business ticked.
    connect(basics, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            formerPupils->setChecked(true);
            business->setChecked(true);
        }
        formerPupils->setEnabled(!on);
        business->setEnabled(!on);
    });
    connect(clear, &QPushButton::clicked, this, &ClearDataForm::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ClearDataForm::run() {
    // The locked boxes are still checked, so a choice with basics set carries all three flags, and
    // the question below lists all three captions.
    const ClearChoice choice{formerPupils->isChecked(), business->isChecked(), basics->isChecked()};
    if (!choice.formerPupils && !choice.business && !choice.basics) {
        app_.messages->show(MessageIcon::Critical, u"提示"_s, u"请选择要清理的类型"_s);
        return;
    }
    QString question = u"你执行以下操作吗？\n\n"_s;
    for (QCheckBox* box : {formerPupils, business, basics})
        if (box->isChecked()) question += box->text() + u'\n';
    if (!app_.messages->ask(u"提示"_s, question)) return;
    // Each gathered error goes through dataErr before the one summary message. The early return
    // leaves the dialog open with its ticks unchanged, so the user can try again or give up.
    const std::vector<Error> errors = clearData(app_, choice);
    if (!errors.empty()) {
        for (const Error& e : errors) dataErr(app_, e);
        app_.messages->error(u"错误"_s, u"清理数据过程中发生错误，请与管理员联系！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"清理完成，点击确定重新进入软件！"_s);
    // The dialog ends with its accepted result before the program is told to end; the failure path
    // above reaches neither call.
    accept();
    endProgram(app_);
}

ReportEditForm::ReportEditForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"打印单据修改"_s, u"打印单据修改"_s) {
    setWindowTitle(u"打印单据修改"_s);
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"reportlist"_s);
    grid_->setColumns(std::vector<Column<ReportRow>>{
        {u"单据名称"_s, 200, &ReportRow::reportName, Column<ReportRow>::ReadOnly},
        {u"备注"_s, 320, &ReportRow::reportMemo, Column<ReportRow>::ReadOnly},
    });
    grid_->setRows(app_.local.reportList());
    grid_->goFirst();
    body()->addWidget(grid_, 1);
    auto* hint = new XpLabel(
        u"打印单据中提供的“变量”，请不要修改，但你可以修改它的位置和字体等，不需要的“变量”可以删除；你可以以添加自己标签或修改已有的标签，各带区的细节等设置请参阅帮助。"_s,
        this);
    hint->setWordWrap(true);
    body()->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    edit = new XpCommand(u"修改(&E)"_s, u"edit"_s, this);
    edit->setAccessibleName(u"修改"_s);
    buttons->addWidget(edit);
    auto* exit = new Exit(this);
    exit->setCaption(u"退出(&X)"_s);
    buttons->addWidget(exit);
    body()->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, &ReportEditForm::editCurrent);
    // The row number from the signal is ignored: activating a row and pressing the button both go
    // through currentSlot(), so they share the same checks.
    connect(grid_, &XpGrid::activatedRow, this, [this](int) { editCurrent(); });
    resize(640, 440);
}

void ReportEditForm::editCurrent() {
    // The slot is an index into the very list that filled the grid, so grid and list must keep the
    // same order. A negative slot means no current row, and the size check guards the upper end:
    // with five templates only slots 0 to 4 pass.
    const int slot = grid_->currentSlot();
    if (slot < 0 || size_t(slot) >= app_.local.reportList().size()) return;
    const QString file = app_.path(app_.local.reportList()[size_t(slot)].reportFile.trimmed());
    // isFile() also turns down a path that exists but is a folder, so the designer screen is
    // opened only with the path of a file.
    if (!QFileInfo(file).isFile()) {
        app_.messages->error(u"错误"_s, u"无法找到报表文件，请检查是否安装成功！"_s);
        return;
    }
    app_.screens->open(u"reportdesigner"_s, {file});
}

AboutForm::AboutForm(AppContext& app, QWidget* parent, const QVariantList&) : XpForm(app, parent) {
    setWindowTitle(u"关于"_s);
    // This dialog has no button of its own, so Escape is enabled as a way to close it.
    setClosesOnEscape(true);
    auto* root = new QVBoxLayout(this);
    auto* image = new QLabel(this);
    image->setPixmap(picture(u"logo"_s).pixmap(96, 96));
    image->setAlignment(Qt::AlignCenter);
    root->addWidget(image);
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(new XpLabel(u"软件版本："_s, this));
    line->addWidget(new XpLabel(u"V"_s + app_.version, this));
    line->addStretch(1);
    root->addLayout(line);
    resize(320, 200);
}

}  // namespace tamsel
