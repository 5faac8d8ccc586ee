/*
 * Handles backup, restore and leaving the program. BackupForm takes a path and a direction and
 * either writes an archive and stays open, or restores from one and then calls endProgram.
 * ShutdownForm reaches the same endProgram through leave(), which runs the automatic backup first.
 * Errors are shown to the user here; the backup work itself is done by the rules and core
 * functions that are called.
 */
#include "admin/forms/backup_forms.h"

#include "admin/rules/backup_rules.h"
#include "core/backup.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

// exit() only tells the event loop to stop and then returns, so the caller's remaining lines still
// run. Hiding the top window makes the program disappear without waiting for that.
void endProgram(AppContext& app) {
    if (auto* window = app.screens ? qobject_cast<QWidget*>(app.screen) : nullptr)
        if (QWidget* top = window->window()) top->hide();
    QCoreApplication::exit(0);
}

BackupForm::BackupForm(AppContext& app, QWidget* parent, const QVariantList&)
    : XpForm(app, parent, u"数据备份与恢复"_s) {
    setWindowTitle(u"数据备份与恢复"_s);
    auto* root = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new XpLabel(u"你想要："_s, this));
    backup = new QRadioButton(u"备份数据"_s, this);
    restore = new QRadioButton(u"恢复以前的数据"_s, this);
    // setChecked() does not raise clicked, so chosen does not run here and the first prompt is set
    // by hand below.
    backup->setChecked(true);
    choice->addWidget(backup);
    choice->addWidget(restore);
    choice->addStretch(1);
    root->addLayout(choice);
    prompt = new XpLabel(u"请输入要备份的文件名："_s, this);
    root->addWidget(prompt);
    auto* fileRow = new QHBoxLayout;
    file = new XpTextBox(this);
    file->setAccessibleName(u"文件"_s);
    file->setMinimumWidth(360);
    browse = new Select(this);
    browse->setAccessibleName(u"选择文件"_s);
    fileRow->addWidget(file, 1);
    fileRow->addWidget(browse);
    root->addLayout(fileRow);
    root->addWidget(new XpLabel(u"提醒：养成良好的备份习惯，能够有效降底意外风险。"_s, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    run = new XpCommand(u"执行(&O)"_s, u"ok"_s, this);
    run->setAccessibleName(u"执行"_s);
    buttons->addWidget(run);
    root->addLayout(buttons);

    // The path is cleared on a change of direction, so a file named as the target of a backup is
    // not left standing as the source of a restore. Clicking the button that is already on clears
    // it too.
    auto chosen = [this] {
        prompt->setText(backup->isChecked() ? u"请输入要备份的文件："_s : u"请选择要恢复的文件："_s);
        file->clear();
    };
    connect(backup, &QRadioButton::clicked, this, chosen);
    connect(restore, &QRadioButton::clicked, this, chosen);
    connect(browse, &QPushButton::clicked, this, [this] {
        // chopped(4) takes off the last four characters, the length of ".zip", because the
        // extension is passed separately. A cancelled dialog gives an empty path and leaves the
        // typed one in place.
        const QString path =
            backup->isChecked() ? app_.files->saveFile(u"备份文件名："_s,
                                                       backupFileName(app_.clock->now()).chopped(4), u"zip"_s)
                                : app_.files->openFile(u"选择文件"_s, u"备份文件 (*.zip)"_s, {});
        if (!path.isEmpty()) file->setText(path);
    });
    connect(run, &QPushButton::clicked, this, &BackupForm::execute);
}

void BackupForm::execute() {
    const QString path = file->text().trimmed();
    if (path.isEmpty()) {
        app_.messages->error(u"错误"_s, u"请选择文件！"_s);
        return;
    }
    if (backup->isChecked()) {
        const QFileInfo target(path);
        // A new file passes. An existing one must be a plain, writable file and not the open
        // database, which the archive would otherwise overwrite.
        if (target.exists() &&
            (!target.isFile() || !target.isWritable() ||
             target.absoluteFilePath() == QFileInfo(app_.conn.path()).absoluteFilePath())) {
            app_.messages->error(u"错误"_s, u"无法覆盖此文件！"_s);
            return;
        }
        showWait(app_, u"正在备份数据……"_s);
        auto done = backupData(app_.conn, path);
        // The wait notice goes before the result is shown, on success and failure alike.
        clearwait(app_);
        // This failure is recognised by its exact text, so the literal has to stay the same as the
        // one backupData returns; with any other text the failure is shown as 备份失败 with the reason
        // below it.
        if (!done && done.error().text == u"无法覆盖此文件！"_s)
            app_.messages->error(u"错误"_s, done.error().text);
        else
            app_.messages->information(u"信息"_s,
                                       done ? u"备份成功！"_s : u"备份失败！\n"_s + done.error().text);
        return;
    }
    // A folder is refused here as well as a missing file.
    if (!QFileInfo(path).isFile()) {
        app_.messages->error(u"错误"_s, u"文件不存在！"_s);
        return;
    }
    // A failed restore leaves the form open and the program running; only a successful one goes on
    // to end it.
    if (auto done = restoreData(app_.conn, path); !done) {
        app_.messages->error(u"错误"_s, done.error().text);
        return;
    }
    app_.messages->information(u"恭喜"_s, u"恢复成功！点击确定重新进入系统！"_s);
    endProgram(app_);
}

ShutdownForm::ShutdownForm(AppContext& app, QWidget* parent, const QVariantList&) : XpForm(app, parent) {
    setWindowTitle(u"退出"_s);
    auto* root = new QHBoxLayout(this);
    auto* image = new QLabel(this);
    image->setPixmap(picture(u"shutdown"_s).pixmap(64, 64));
    root->addWidget(image, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(new XpLabel(u"你确定要退出本软件吗？"_s, this));
    auto* hint =
        new XpLabel(u"建议退出前进行备份，如果你已经设置了退出时自动备份，直接点击“是”即可。"_s, this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    yes = new XpCommand(u"是(&Y)"_s, u"ok"_s, this);
    no = new XpCommand(u"否(&N)"_s, u"undo"_s, this);
    yes->setDefault(true);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    right->addLayout(buttons);
    root->addLayout(right, 1);
    setClosesOnEscape(true);
    connect(yes, &QPushButton::clicked, this, &ShutdownForm::leave);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 160);
}

// With the setting at 否 the question is skipped: the backup and the exit happen right here, and
// false tells the caller not to go on with the form.
bool ShutdownForm::init() {
    if (app_.settings.shutDownType == u"否"_s) {
        leave();
        return false;
    }
    return XpForm::init();
}

// A failed backup is reported but does not stop the exit. The message comes before endProgram,
// while the program's windows are still up.
void ShutdownForm::leave() {
    const QString problem = autoBackup(app_);
    clearwait(app_);
    if (!problem.isEmpty()) app_.messages->error(u"错误"_s, problem);
    accept();
    endProgram(app_);
}

}  // namespace tamsel
