#pragma once

#include "children/rules/sms_send.h"
#include "framework/xp_form.h"

class QLabel;
class QPlainTextEdit;

namespace tamsel {

class Link;
class XpCommand;
class XpGrid;
class XpTextBox;

// Sends one text to a list of numbers through the gateway's client library: mode 1 starts with an empty
// list, mode 2 with the numbers handed over. Each number shows its state; every send writes a log.
class SendSmsForm : public OperationForm {
    Q_OBJECT
  public:
    SendSmsForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    std::vector<SmsNumber>& numbers() { return numbers_; }
    XpGrid* grid() const { return grid_; }
    Link* countLabel() const { return count_; }
    XpTextBox* numberBox() const { return numberBox_; }
    QPlainTextEdit* message() const { return message_; }
    QLabel* partLabel() const { return parts_; }
    XpCommand* removeOne;
    XpCommand* clearAll;
    XpCommand* addNumbers;
    XpCommand* pickText;
    XpCommand* editTexts;
    XpCommand* addSign;
    XpCommand* sendButton;

    void send();
    bool sending() const { return sending_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void recount();
    void addTyped();
    void removeCurrent();
    void removeAll();
    void capText();
    void warn(const QString& text);

    QStringList initial_;
    std::vector<SmsNumber> numbers_;
    std::unique_ptr<SmsGateway> gate_;
    bool sending_ = false;
    XpGrid* grid_;
    Link* count_;
    XpTextBox* numberBox_;
    QPlainTextEdit* message_;
    QLabel* parts_;
};

}  // namespace tamsel
