#pragma once

#include "core/services.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace tamsel {

// Message boxes over the window whose work they tell of, with Chinese buttons.
class QtMessages : public Messages {
  public:
    bool show(MessageIcon icon, const QString& title, const QString& text, MessageButtons buttons) override;
};

class QtFilePicker : public FilePicker {
  public:
    QString saveFile(const QString& prompt, const QString& proposedName, const QString& type) override;
    QString openFile(const QString& prompt, const QString& filter, const QString& confirm) override;
    QString folder(const QString& prompt, const QString& start) override;
};

class SystemClock : public Clock {
  public:
    DateTime now() const override;
};

// A one-line notice in the middle of the window the operator last worked in, the main window at first;
// it goes at clear(), at the next notice, or at a key press or click.
class WaitNoticeLabel : public QObject, public WaitNotice {
    Q_OBJECT
  public:
    explicit WaitNoticeLabel(QWidget* host);
    ~WaitNoticeLabel() override;
    void show(const QString& text) override;
    void clear() override;
    QString text() const;
    bool isShown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* workedIn() const;
    QWidget* host_;
    QPointer<QLabel> label_;
};

}  // namespace tamsel
