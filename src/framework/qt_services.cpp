#include "framework/qt_services.h"

#include "framework/xp_form.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamsel {

bool QtMessages::show(MessageIcon icon, const QString& title, const QString& text, MessageButtons buttons) {
    // A window of the window whose work it tells of; never of one that is no longer shown (the splash that
    // stepped aside). That window is in front again once it closes.
    QWidget* owner = blockedWindow();
    const QPointer<QWidget> back(owner);
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
        case MessageButtons::Ok:
            yes = box.addButton(u"确定"_s, QMessageBox::AcceptRole);
            break;
        case MessageButtons::OkCancel:
            yes = box.addButton(u"确定"_s, QMessageBox::AcceptRole);
            no = box.addButton(u"取消"_s, QMessageBox::RejectRole);
            break;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo:
            yes = box.addButton(u"是(&Y)"_s, QMessageBox::YesRole);
            no = box.addButton(u"否(&N)"_s, QMessageBox::NoRole);
            break;
    }
    box.setDefaultButton(buttons == MessageButtons::YesNoDefaultNo ? no : yes);
    if (no) box.setEscapeButton(no);
    box.exec();
    frontAgain(back);
    return box.clickedButton() == yes;
}

namespace {

// A file dialog of the window whose work asks for the file, which is in front again once it closes.
QString chosen(QFileDialog& dialog) {
    const QPointer<QWidget> back(dialog.parentWidget());
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    frontAgain(back);
    return accepted ? dialog.selectedFiles().first() : QString();
}

}  // namespace

QString QtFilePicker::saveFile(const QString& prompt, const QString& proposedName, const QString& type) {
    QFileDialog dialog(blockedWindow(), prompt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::FileName, prompt);
    dialog.setNameFilter(type + u" (*."_s + type + u')');
    dialog.setDefaultSuffix(type);
    dialog.selectFile(proposedName);
    return chosen(dialog);
}

QString QtFilePicker::openFile(const QString& prompt, const QString& filter, const QString& confirm) {
    QFileDialog dialog(blockedWindow(), prompt);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (!confirm.isEmpty()) dialog.setLabelText(QFileDialog::Accept, confirm);
    return chosen(dialog);
}

QString QtFilePicker::folder(const QString& prompt, const QString& start) {
    QFileDialog dialog(blockedWindow(), prompt, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

DateTime SystemClock::now() const {
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

WaitNoticeLabel::WaitNoticeLabel(QWidget* host) : QObject(host), host_(host) {
    qApp->installEventFilter(this);
}

WaitNoticeLabel::~WaitNoticeLabel() {
    qApp->removeEventFilter(this);
}

QWidget* WaitNoticeLabel::workedIn() const {
    // A question answered just before is gone, and which window the system calls active just after it
    // closed is not to be relied on.
    if (QWidget* worked = lastWorkedIn()) return worked;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    return host_;
}

void WaitNoticeLabel::show(const QString& text) {
    clear();
    // Over the window the operator works in: a modeless form hides the main window's centre.
    QWidget* over = workedIn();
    label_ = new QLabel(text, over);
    label_->setObjectName(u"waitNotice"_s);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->adjustSize();
    label_->move((over->width() - label_->width()) / 2, (over->height() - label_->height()) / 2);
    label_->show();
    label_->raise();
    label_->repaint();
}

void WaitNoticeLabel::clear() {
    delete label_;
}

QString WaitNoticeLabel::text() const {
    return label_ ? label_->text() : QString();
}
bool WaitNoticeLabel::isShown() const {
    return label_ != nullptr;
}

bool WaitNoticeLabel::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress) return false;
    if (label_) clear();
    return false;
}

}  // namespace tamsel
