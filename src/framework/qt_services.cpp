#include "framework/qt_services.h"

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
    // Never over a window that is no longer shown (the splash that stepped aside).
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(owner && owner->isVisible() ? owner : nullptr);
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
    return box.clickedButton() == yes;
}

QString QtFilePicker::saveFile(const QString& prompt, const QString& proposedName, const QString& type) {
    QFileDialog dialog(QApplication::activeWindow(), prompt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::FileName, prompt);
    dialog.setNameFilter(type + u" (*."_s + type + u')');
    dialog.setDefaultSuffix(type);
    dialog.selectFile(proposedName);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

QString QtFilePicker::openFile(const QString& prompt, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), prompt, QString(), filter);
}

QString QtFilePicker::folder(const QString& prompt, const QString& start) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), prompt, start);
}

DateTime SystemClock::now() const {
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

WaitNoticeLabel::WaitNoticeLabel(QWidget* host) : QObject(host), host_(host) {}

void WaitNoticeLabel::show(const QString& text) {
    clear();
    label_ = new QLabel(text, host_);
    label_->setObjectName(u"waitNotice"_s);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->adjustSize();
    label_->move((host_->width() - label_->width()) / 2, (host_->height() - label_->height()) / 2);
    label_->show();
    label_->raise();
    label_->repaint();
    qApp->installEventFilter(this);
}

void WaitNoticeLabel::clear() {
    if (label_) {
        qApp->removeEventFilter(this);
        delete label_;
    }
}

QString WaitNoticeLabel::text() const {
    return label_ ? label_->text() : QString();
}
bool WaitNoticeLabel::isShown() const {
    return label_ != nullptr;
}

bool WaitNoticeLabel::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) clear();
    return false;
}

}  // namespace tamsel
