/*
 * Gathers phone numbers and a message, then sends the message to the valid numbers through a
 * gateway bound in init(). The constructor just keeps the numbers handed over; init() turns them
 * into numbers_, the vector that the grid, the count and send() share. Code that adds or removes
 * entries therefore reloads the grid and recounts. The message passes through capText() on every
 * change, which holds it to kSmsCap and updates the part count. send() checks the text, logs in,
 * asks the operator and sends in batches, stopping at the first step that fails.
 */
#include "children/forms/send_sms_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString kTitle = u"短信助理"_s;

}  // namespace

SendSmsForm::SendSmsForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, u"短信助理"_s, u"短信助理"_s) {
    bool numeric = false;
    const int mode = args.value(0).toInt(&numeric);
    // Without arguments toInt() leaves numeric false and the list starts empty. Any number but 1
    // takes the second argument as the phone list, as in {2, numbers}.
    if (numeric && mode != 1) initial_ = args.value(1).toStringList();
    setTitleButtons(*this, TitleButtons::Minimise);
    titleBand()->setSubtitle(u"此功能用于给特定接收人群群发短信。首次使用时需要先开帐号并充值。"_s);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    body()->addLayout(columns, 1);

    auto* left = new QVBoxLayout;
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"numbers"_s);
    grid_->setAccessibleName(u"待发送号码"_s);
    grid_->autosort = false;
    grid_->autosavesetting = false;
    using C = Column<SmsNumber>;
    grid_->setColumns(std::vector<C>{
        {u"待发送号码"_s, 110, &SmsNumber::tel},
        {u"有效号码"_s, 64, ValueKind::Text,
         [](const SmsNumber& n) { return Value(n.valid ? u"是"_s : u"否"_s); }},
        {u"发送状态"_s, 80, &SmsNumber::status},
    });
    grid_->setRows(numbers_);
    // The slot is used directly as an index into numbers_, so the grid must be reloaded whenever
    // the vector changes size. Invalid numbers stay in the list on a red background.
    grid_->rowBackground = [this](int slot) {
        return numbers_[size_t(slot)].valid ? QColor(Qt::white) : QColor(255, 180, 180);
    };
    left->addWidget(grid_, 1);
    auto* listRow = new QHBoxLayout;
    count_ = new Link(u"合计：0条有效号码"_s, this);
    count_->setObjectName(u"count"_s);
    connect(count_, &Link::clicked, this, [this] { recount(); });
    removeOne = new XpCommand(u"删除当条"_s, u"delete"_s, this);
    clearAll = new XpCommand(u"清空列表"_s, u"Delete"_s, this);
    listRow->addWidget(count_);
    listRow->addStretch(1);
    listRow->addWidget(removeOne);
    listRow->addWidget(clearAll);
    left->addLayout(listRow);
    auto* typedLabel = new XpLabel(u"短信自由发（在下方输入手机号，以“；”间隔）"_s, this);
    numberBox_ = new XpTextBox(this);
    numberBox_->setObjectName(u"numberBox"_s);
    numberBox_->setAccessibleName(u"短信自由发"_s);
    typedLabel->setBuddy(numberBox_);
    addNumbers = new XpCommand(u"加入待发短信列表"_s, u"add"_s, this);
    left->addWidget(typedLabel);
    auto* typedRow = new QHBoxLayout;
    typedRow->addWidget(numberBox_, 1);
    typedRow->addWidget(addNumbers);
    left->addLayout(typedRow);
    columns->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* usage = new XpLabel(
        u"使用方法：首先确认左侧例表中待发送的号码正确无误 ，然后在左下方输入短信内容，最后在右下方录入帐号信息后即可发送短信。"_s,
        this);
    usage->setWordWrap(true);
    right->addWidget(usage);
    auto* messageLabel = new XpLabel(u"短信内容"_s, this);
    message_ = new QPlainTextEdit(this);
    message_->setObjectName(u"message"_s);
    message_->setAccessibleName(u"短信内容"_s);
    message_->setTabChangesFocus(true);
    // Lets eventFilter() see key presses before the editor handles them; it needs this to stop
    // typing at the cap.
    message_->installEventFilter(this);
    messageLabel->setBuddy(message_);
    right->addWidget(messageLabel);
    right->addWidget(message_, 1);
    parts_ = new XpLabel(u"70字/条,当前0字, 手机0条"_s, this);
    parts_->setObjectName(u"parts"_s);
    right->addWidget(parts_);
    auto* textButtons = new QHBoxLayout;
    pickText = new XpCommand(u"选择短信内容"_s, u"select"_s, this);
    editTexts = new XpCommand(u"编辑短信库"_s, u"edit"_s, this);
    addSign = new XpCommand(u"添加签名"_s, u"add"_s, this);
    sendButton = new XpCommand(u"开始发送"_s, u"sms"_s, this);
    sendButton->setPrimary(true);
    for (XpCommand* b : {pickText, editTexts, addSign}) textButtons->addWidget(b);
    textButtons->addStretch(1);
    textButtons->addWidget(sendButton);
    right->addLayout(textButtons);
    columns->addLayout(right, 3);

    connect(removeOne, &QPushButton::clicked, this, [this] { removeCurrent(); });
    connect(clearAll, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(addNumbers, &QPushButton::clicked, this, [this] { addTyped(); });
    connect(message_, &QPlainTextEdit::textChanged, this, [this] { capText(); });
    connect(pickText, &QPushButton::clicked, this, [this] {
        const Id id = app_.screens->pick(u"selectsms"_s).toInt();
        // A cancelled pick gives id 0, and an id that is not in the table gives null; both leave
        // the message as it is. A text that is found replaces the whole message and passes through
        // capText() by way of textChanged.
        if (const Sms* s = id ? app_.sms.find(id) : nullptr) message_->setPlainText(s->smsDetail);
    });
    connect(editTexts, &QPushButton::clicked, this, [this] { app_.screens->open(u"sms"_s); });
    connect(addSign, &QPushButton::clicked, this, [this] {
        // insertPlainText() writes at the cursor, so the cursor goes to the end first; otherwise
        // the signature could land inside the message or replace a selection. The insertion fires
        // textChanged, so a signature that runs past the cap is cut.
        message_->moveCursor(QTextCursor::End);
        message_->insertPlainText(u"【"_s + app_.settings.smsSign + u"】"_s);
    });
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });
    resize(900, 600);
}

bool SendSmsForm::init() {
    // send() dereferences gate_ without a check, so a gateway that cannot be bound has to end
    // init() here.
    gate_ = bindSmsGate(app_.path(u"SmsGate"_s));
    if (!gate_) {
        app_.messages->error(u"错误"_s, u"短信模块加载失败，请重新安装软件!"_s);
        return false;
    }
    if (!OperationForm::init()) return false;
    numbers_ = smsNumbers(initial_);
    grid_->reload();
    grid_->goFirst();
    recount();
    return true;
}

void SendSmsForm::recount() {
    count_->setText(u"合计："_s + QString::number(validCount(numbers_)) + u"条有效号码"_s);
}

void SendSmsForm::addTyped() {
    // Typed numbers are added behind the existing ones, without comparing them with those already
    // listed. One that fails the check is added too, marked invalid, and does not enter the count.
    for (const QString& tel : splitTypedNumbers(numberBox_->text()))
        numbers_.push_back(SmsNumber{tel, validSmsNumber(tel), QString()});
    grid_->reload();
    recount();
    grid_->setFocus();
}

void SendSmsForm::removeCurrent() {
    const int slot = grid_->currentSlot();
    if (slot < 0) return;
    if (!app_.messages->ask(kTitle, u"确定删除号码:"_s + numbers_[size_t(slot)].tel.trimmed() + u"?"_s))
        return;
    numbers_.erase(numbers_.begin() + slot);
    grid_->reload();
    recount();
}

void SendSmsForm::removeAll() {
    if (numbers_.empty()) return;
    if (!app_.messages->ask(kTitle, u"确定清除列表中的所有号码?"_s)) return;
    numbers_.clear();
    grid_->reload();
    recount();
}

void SendSmsForm::capText() {
    const QString text = message_->toPlainText();
    if (text.size() > kSmsCap) {
        // setPlainText() would emit textChanged and enter this method again; the blocker prevents
        // that. The part count is therefore set below, from the text read afresh after the cut.
        const QSignalBlocker quiet(message_);
        message_->setPlainText(text.left(kSmsCap));
        message_->moveCursor(QTextCursor::End);
    }
    parts_->setText(smsCountText(message_->toPlainText()));
}

bool SendSmsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == message_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        static const QList<int> editing = {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Left,
                                           Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down};
        // At the cap, a key that would insert text is swallowed by returning true. The listed
        // editing keys still pass so that the text can be shortened or moved through, and so do
        // keys without text, such as Shift.
        if (message_->toPlainText().size() >= kSmsCap && !editing.contains(key->key()) &&
            !key->text().isEmpty()) {
            capText();
            return true;
        }
    }
    return OperationForm::eventFilter(watched, event);
}

void SendSmsForm::warn(const QString& text) {
    app_.messages->show(MessageIcon::Warning, kTitle, text);
}

void SendSmsForm::send() {
    // The gateway's calls run their own event loop; a second press meanwhile must not start a second send.
    if (sending_) return;
    sending_ = true;
    // Resets the flag on every way out, including the early returns below; otherwise one refused
    // attempt would block sending for as long as the form is open.
    const auto done = qScopeGuard([this] { sending_ = false; });
    const QString logPath = smsLogPath(app_.programFolder, app_.clock->now());
    const QString account = app_.settings.smsName;
    const QString password = app_.settings.smsPassword;
    // The account, password and message are copied once, so the text that was checked is the text
    // that is sent, even if the box changes while the gateway's calls process events.
    const QString text = message_->toPlainText();
    // The text and the service address are checked before the login, so a message that is refused
    // never reaches the gateway.
    if (const Verdict refused = checkSmsText(text)) {
        warn(refused->message);
        return;
    }
    const auto address = smsServiceAddress(app_.programFolder);
    if (!address) {
        warn(address.error().text);
        return;
    }
    if (const Verdict refused = smsLogin(*gate_, *address, account, password)) {
        warn(refused->message);
        return;
    }
    if (!app_.messages->ask(kTitle, u"如果号码过多,可能需要一段时间,请耐心等待.\r确定发送短信?"_s)) return;
    // Clears the states of an earlier run so that they cannot be mistaken for results of this one.
    // This happens before the check for valid numbers, so the old states go even when nothing is
    // sent.
    for (SmsNumber& n : numbers_) n.status.clear();
    grid_->reload();
    if (validCount(numbers_) == 0) {
        warn(u"请添加要发送的号码!"_s);
        return;
    }
    // The callback shows the text of the batch in the wait display. The reload after the call
    // brings the new states into the grid.
    const SmsSendOutcome outcome =
        sendSmsBatches(*gate_, account, password, text, numbers_, logPath, *app_.clock,
                       [this](const QString& batch) { showWait(app_, batch); });
    clearwait(app_);
    grid_->reload();
    recount();
    // A negative code means refusal; zero or above is reported as success. The log error is tested
    // separately, since the log can fail whether or not the sending did.
    if (outcome.refusedCode < 0)
        warn(smsErrorText(outcome.refusedCode, outcome.reason));
    else
        app_.messages->show(MessageIcon::Information, kTitle, u"短信发送成功!"_s);
    if (!outcome.logError.isEmpty())
        warn(u"发送记录无法写入文件 "_s + logPath + u"："_s + outcome.logError +
             u"。列表中的发送状态是准确的。"_s);
}

}  // namespace tamsel
