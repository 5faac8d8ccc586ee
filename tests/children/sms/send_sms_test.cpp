/*
 * Sends text messages from the form through the real gateway library to a small HTTP server run by
 * the test. A press of the send button checks the text and the address, logs in, asks for
 * confirmation, sends the numbers in batches of up to 1000 and logs the accepted ones. The fake
 * server records what arrives and lets a test script the answers, redirects and silences. Server
 * and form share one thread, so requests are served while the form waits for its reply, and a
 * finished click means a finished send.
 */
#include "children/forms/send_sms_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A gateway service on the loopback address that speaks the library's protocol: one form-encoded POST per
// call, a decimal number as the answer. `answer` decides each call; an empty answer leaves it hanging.
class FakeGateway : public QObject {
  public:
    using Fields = std::map<QString, QString>;
    FakeGateway() {
        // The handlers run in the event loop of the test's thread. A call that waited without
        // letting events run would never be answered.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Listening without a port lets the system pick a free one, which allows two gateways in
        // one test. EXPECT is used because ASSERT returns from the function and cannot stand in a
        // constructor.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    }
    // Good only while the server listens: after stop() the port reads 0, so the address has to be
    // taken before.
    QString address() const {
        return u"http://127.0.0.1:"_s + QString::number(server_.serverPort()) + u"/gate"_s;
    }
    quint16 port() const { return server_.serverPort(); }
    // Ends the listening only. A connection already accepted stays open and can still get its
    // reply.
    void stop() { server_.close(); }
    // By default the login is accepted with 1 and any other call with 0. A request without an
    // action field would make at() throw.
    std::function<QByteArray(const Fields&)> answer = [](const Fields& f) {
        return f.at(u"action"_s) == u"validateUser"_s ? QByteArray("1") : QByteArray("0");
    };
    // Where a call is sent on with a 307, empty to answer it here.
    std::function<QString(const Fields&)> redirect;
    // The parsed requests in order of arrival. A request is added before `redirect` and `answer`
    // run, so inside them calls.size() already counts the current one.
    std::vector<Fields> calls;
    std::vector<QByteArray> rawBodies;
    // Counts connections even if no request follows, which lets a test prove that an address was
    // not contacted at all.
    int connections = 0;
    QByteArray firstBytes;  // what the first connection sent first

  private:
    // A request may arrive in pieces, so this collects bytes per socket and returns until the
    // header and the full body are there. Then it records the fields and redirects, answers or
    // stays silent.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (firstBytes.isEmpty()) firstBytes = buffer;
        // A secure connection's greeting is no request of this protocol: it is closed.
        if (buffer.startsWith('\x16')) {
            buffers_.erase(socket);
            socket->abort();
            return;
        }
        // The blank line ends the header, and its four bytes belong to neither part. With the
        // header ending at 100 and a length of 50, the request is complete at 154 bytes.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        qsizetype length = 0;
        // Header names ignore case, hence the lower-casing; 15 is the length of "content-length:".
        // trimmed() removes the blank before the number and the CR that splitting at the line feed
        // leaves behind.
        for (const QByteArray& line : buffer.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length) return;
        // mid() copies the body out, which has to happen before the erase: `buffer` refers to the
        // map entry and is invalid afterwards.
        const QByteArray body = buffer.mid(end + 4, length);
        buffers_.erase(socket);
        rawBodies.push_back(body);
        Fields fields;
        // Splitting comes before decoding. An & inside a value arrives as %26 and must not be
        // taken for a separator.
        for (const QByteArray& pair : body.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            fields[QString::fromUtf8(pair.left(eq))] =
                QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)));
        }
        calls.push_back(fields);
        // A 307 tells the client to repeat the same POST, body included, at the new address. That
        // is why following it would hand on the account and password.
        if (const QString to = redirect ? redirect(fields) : QString(); !to.isEmpty()) {
            socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + to.toUtf8() +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray reply = answer(fields);
        if (reply.isEmpty()) return;  // hangs
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
        // disconnectFromHost() first sends what is still waiting to be written, so the reply is
        // not cut off.
        socket->disconnectFromHost();
    }
    QTcpServer server_;
    // One buffer for each connection, so pieces of different requests do not mix.
    std::map<QTcpSocket*, QByteArray> buffers_;
};

class SendSmsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.app().settings.smsName = u"kinder01"_s;
        book.app().settings.smsPassword = u"pa55&word"_s;
        book.app().settings.smsSign = u"阳光幼儿园"_s;
        // The form loads the library from the book's folder, so it is copied there before a form
        // opens; the last test shows what happens without it.
        const QString library = QString::fromUtf8(TAMSEL_SMSGATE);
        ASSERT_TRUE(QFile::copy(library, QDir(book.folder()).filePath(QFileInfo(library).fileName())));
        writeAddress(gateway.address());
    }
    // Replaces the whole file. Tests call this between two sends of the same open form, which
    // works because the address is read again for a send.
    void writeAddress(const QString& address) {
        QFile ini(QDir(book.folder()).filePath(u"SmsGate.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write((u"address="_s + address + u"\n"_s).toUtf8());
    }
    // Opens a form with a text that ends in a signature, as sending demands. Init is checked with
    // EXPECT because ASSERT needs a function returning void.
    std::unique_ptr<SendSmsForm> open(const QStringList& numbers) {
        auto form = std::make_unique<SendSmsForm>(book.app(), &owner, QVariantList{2, numbers});
        EXPECT_TRUE(form->init());
        form->message()->setPlainText(u"明天放假一天。【阳光幼儿园】"_s);
        return form;
    }
    // 138 and eight digits padded with zeros make eleven: numbers(1, 999) gives 13800000999.
    static QStringList numbers(int count, int from = 0) {
        QStringList out;
        for (int i = 0; i < count; ++i) out << u"138%1"_s.arg(from + i, 8, 10, QChar(u'0'));
        return out;
    }
    QStringList logFiles() const {
        return QDir(book.folder() + u"/sendsmslog"_s).entryList(QDir::Files, QDir::Name);
    }
    // A file that cannot be opened reads as empty.
    QByteArray log(const QString& name) const {
        QFile f(book.folder() + u"/sendsmslog/"_s + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Counts over the half-open range from `from` up to but excluding `to`, so neighbouring
    // batches can be given as 0 to 1000 and 1000 to 2000.
    static int countStatus(SendSmsForm& form, const QString& status, size_t from, size_t to) {
        int n = 0;
        for (size_t i = from; i < to; ++i) n += form.numbers()[i].status == status ? 1 : 0;
        return n;
    }
    // Searches for the first four characters, which are the same whether the password appears
    // plain or percent-encoded.
    void expectPasswordNowhere() {
        for (const auto& shown : book.messages.shown) EXPECT_FALSE(shown.text.contains(u"pa55"_s));
        for (const QString& name : logFiles()) EXPECT_FALSE(log(name).contains("pa55"));
    }
    void startSend(SendSmsForm& form) {
        book.messages.expect(u"确定发送短信?"_s);
        QTest::mouseClick(form.sendButton, Qt::LeftButton);
    }
    test::Book book;
    FakeGateway gateway;
    QWidget owner;
};

TEST_F(SendSmsTest, TwoThousandFiveHundredNumbersGoInThreeCallsAndAreLogged) {
    auto form = open(numbers(2500));
    EXPECT_EQ(form->countLabel()->text(), u"合计：2500条有效号码"_s);
    book.messages.expect(u"确定发送短信?"_s).expect(u"短信发送成功!"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());

    // One login and three batches. The indexing below relies on this count, hence ASSERT.
    ASSERT_EQ(gateway.calls.size(), 4u);
    EXPECT_EQ(gateway.calls[0].at(u"action"_s), u"validateUser"_s);
    EXPECT_EQ(gateway.calls[0].at(u"password"_s), u"pa55&word"_s);  // the form encoding keeps the "&"
    const int sizes[] = {1000, 1000, 500};
    for (int b = 0; b < 3; ++b) {
        const auto& call = gateway.calls[size_t(b) + 1];
        EXPECT_EQ(call.at(u"action"_s), u"sendBatchMessage"_s);
        EXPECT_EQ(call.at(u"account"_s), u"kinder01"_s);
        EXPECT_EQ(call.at(u"text"_s), u"明天放假一天。【阳光幼儿园】"_s);
        const QString batch = call.at(u"numbers"_s);
        // The last number is followed by a semicolon too, so the semicolons equal the numbers in
        // the batch.
        EXPECT_EQ(batch.count(u';'), sizes[b]);
        EXPECT_TRUE(batch.endsWith(u';'));
    }
    EXPECT_TRUE(gateway.calls[1].at(u"numbers"_s).startsWith(u"13800000000;13800000001;"_s));
    EXPECT_EQ(countStatus(*form, u"发送成功"_s, 0, 2500), 2500);

    // The log is named after the time of the send, 2026-12-29 09:30:00 by the test's clock.
    ASSERT_EQ(logFiles(), QStringList{u"20261229093000.txt"_s});
    const QList<QByteArray> lines = log(logFiles()[0]).split('\r');
    // 2500 closing CRs split the text into 2501 pieces, the last one empty.
    ASSERT_EQ(lines.size(), 2501);  // each line ends with a CR
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_FALSE(log(logFiles()[0]).contains('\n'));
    for (int i : {0, 999, 1000, 2499}) {
        const QList<QByteArray> parts = lines[i].split(';');
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0].toInt(), i + 1);
        EXPECT_EQ(QString::fromUtf8(parts[1]), numbers(1, i)[0]);
        EXPECT_TRUE(parts[2].contains("09:30:00")) << parts[2].constData();
    }
    expectPasswordNowhere();
}

TEST_F(SendSmsTest, ARefusedSecondBatchStopsTheSendAndKeepsTheFirstLogged) {
    auto form = open(numbers(2500));
    gateway.answer = [this](const FakeGateway::Fields& f) {
        if (f.at(u"action"_s) == u"validateUser"_s) return QByteArray("1");
        // The call being answered is already counted: the login is 1, the first batch 2 and the
        // second batch 3, which is the one refused.
        return gateway.calls.size() == 3 ? QByteArray("-1") : QByteArray("0");
    };
    book.messages.expect(u"确定发送短信?"_s).expect(u"发送错误,错误信息:余额不足."_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    // The third batch is not tried after the refusal, so its 500 numbers keep an empty status,
    // neither sent nor failed.
    EXPECT_EQ(gateway.calls.size(), 3u);
    EXPECT_EQ(countStatus(*form, u"发送成功"_s, 0, 1000), 1000);
    EXPECT_EQ(countStatus(*form, u"发送失败"_s, 1000, 2000), 1000);
    EXPECT_EQ(countStatus(*form, QString(), 2000, 2500), 500);
    ASSERT_EQ(logFiles().size(), 1);
    EXPECT_EQ(log(logFiles()[0]).count('\r'), 1000);
    expectPasswordNowhere();
}

TEST_F(SendSmsTest, ADeadServerAndAHangingOneEachGiveTheirMessage) {
    auto form = open(numbers(3));
    // The service goes away after the login.
    gateway.answer = [this](const FakeGateway::Fields& f) {
        if (f.at(u"action"_s) != u"validateUser"_s) return QByteArray("0");
        // The server stops listening while it answers the login. The login still succeeds, but its
        // connection is closed after the reply, and the batch finds nobody to connect to.
        gateway.stop();
        return QByteArray("1");
    };
    book.messages.expect(u"确定发送短信?"_s).expect(u"发送错误,错误信息:连接服务商失败."_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_EQ(countStatus(*form, u"发送失败"_s, 0, 3), 3);
    // No batch was accepted, so no log file is made.
    EXPECT_TRUE(logFiles().isEmpty());

    // Nobody listens at all: the login fails with the text of the gateway's code, and the code.
    book.messages.expect(u"登陆失败,错误信息:连接服务商失败.(-3)"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_EQ(countStatus(*form, u"发送失败"_s, 0, 3), 3);  // statuses change only after the question

    FakeGateway hanging;
    // The login is answered and the batch is not. The send can end only by the library's own
    // time-out.
    hanging.answer = [](const FakeGateway::Fields& f) {
        return f.at(u"action"_s) == u"validateUser"_s ? QByteArray("1") : QByteArray();
    };
    writeAddress(hanging.address());
    book.messages.expect(u"确定发送短信?"_s).expect(u"发送错误,错误信息:超时."_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_EQ(countStatus(*form, u"发送失败"_s, 0, 3), 3);
    EXPECT_TRUE(logFiles().isEmpty());
    EXPECT_TRUE(book.messages.allShown());
    expectPasswordNowhere();
}

TEST_F(SendSmsTest, RefusalsBeforeSendingChangeNoStatus) {
    // The second number has ten digits, so one of the two is valid.
    auto form = open(numbers(1) << u"1380000000"_s);
    EXPECT_EQ(form->countLabel()->text(), u"合计：1条有效号码"_s);
    // Set as a marker: a send that got past the question would overwrite it.
    form->numbers()[0].status = u"发送成功"_s;
    const struct {
        QString text;
        std::function<void()> setUp;
        QString message;
    } cases[] = {
        {u"  "_s, {}, u"短信内容不能为空!"_s},
        {u"放假【阳光】 "_s, {}, u"短信末尾必须加签名！"_s},
        {u"放假【阳光】"_s, [this] { writeAddress(QString()); }, u"SmsGate.ini"_s},
        {u"放假【阳光】"_s, [this] { writeAddress(u"http://sms.example.cn/gate"_s); }, u"SmsGate.ini"_s},
        {u"放假【阳光】"_s,
         [this] {
             // Settings carry over from case to case, so the order matters. The two cases before
             // this one spoil the address, and the three logins from here on need it restored.
             writeAddress(gateway.address());
             gateway.answer = [](const FakeGateway::Fields&) { return QByteArray("0"); };
         },
         u"登陆失败,错误信息:非法用户!"_s},
        {u"放假【阳光】"_s,
         [this] { gateway.answer = [](const FakeGateway::Fields&) { return QByteArray("7"); }; },
         u"登陆失败,错误信息:7"_s},
        {u"放假【阳光】"_s,
         [this] { gateway.answer = [](const FakeGateway::Fields&) { return QByteArray("ok"); }; },
         u"登陆失败,错误信息:其他错误.(-5)"_s},
    };
    for (const auto& c : cases) {
        if (c.setUp) c.setUp();
        form->message()->setPlainText(c.text);
        book.messages.expect(c.message);
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        EXPECT_EQ(form->numbers()[0].status, u"发送成功"_s) << c.message.toStdString();
    }
    // Logins are the only calls that arrived; no case went as far as a batch.
    for (const auto& call : gateway.calls) EXPECT_EQ(call.at(u"action"_s), u"validateUser"_s);
    EXPECT_TRUE(book.messages.allShown());
}

// The service on this machine sends the call on. To plain http elsewhere the account and password do not
// follow; to https they do. "0.0.0.0" is no loopback address by the address rule, yet a connection to it
// reaches this machine's loopback listener, so the test sees whether anything was sent there.
TEST_F(SendSmsTest, ARedirectIsFollowedOnlyWhereTheAddressRuleHolds) {
    auto form = open(numbers(2));
    FakeGateway elsewhere;
    const QString plain = u"http://0.0.0.0:"_s + QString::number(elsewhere.port()) + u"/gate"_s;
    // Here the login itself is redirected, so the message is that of a failed login.
    gateway.redirect = [&](const FakeGateway::Fields&) { return plain; };
    book.messages.expect(u"登陆失败,错误信息:短信服务把请求转到了 "_s + plain + u"，"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);

    // The login stays here; the batch is sent on.
    gateway.redirect = [&](const FakeGateway::Fields& f) {
        // An empty result means the call is answered here; the login passes and the batch is sent
        // on.
        return f.at(u"action"_s) == u"validateUser"_s ? QString() : plain;
    };
    book.messages.expect(u"确定发送短信?"_s).expect(u"发送错误,错误信息:短信服务把请求转到了 "_s + plain);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(countStatus(*form, u"发送失败"_s, 0, 2), 2);
    EXPECT_TRUE(elsewhere.calls.empty());
    // Stronger than an empty list of calls: no connection was even opened.
    EXPECT_EQ(elsewhere.connections, 0);
    EXPECT_TRUE(logFiles().isEmpty());

    // To https the call goes on: the target is asked for a secure connection, and nothing reaches it in the
    // clear (it has no certificate, so the login then fails as a connection does).
    const QString secure = u"https://127.0.0.1:"_s + QString::number(elsewhere.port()) + u"/gate"_s;
    gateway.redirect = [&](const FakeGateway::Fields&) { return secure; };
    book.messages.expect(u"登陆失败,错误信息:连接服务商失败.(-3)"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(elsewhere.connections, 1);
    // A TLS handshake record starts with byte 0x16 followed by the major version 0x03, so the
    // connection began encrypted and not with a readable request.
    EXPECT_TRUE(elsewhere.firstBytes.startsWith("\x16\x03")) << elsewhere.firstBytes.toHex().constData();
    EXPECT_FALSE(elsewhere.firstBytes.contains("pa55"));
    EXPECT_TRUE(elsewhere.calls.empty());
    expectPasswordNowhere();
}

TEST_F(SendSmsTest, AListWithoutAValidNumberStopsAfterTheQuestion) {
    auto form = open({});
    book.messages.expect(u"确定发送短信?"_s).expect(u"请添加要发送的号码!"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    auto invalid = open({u"1380000000"_s, QString()});
    // The login comes before the question, so even a declined send costs one. That makes three
    // logins for three presses.
    book.messages.expect(u"确定发送短信?"_s, false);
    QTest::mouseClick(invalid->sendButton, Qt::LeftButton);
    book.messages.expect(u"确定发送短信?"_s).expect(u"请添加要发送的号码!"_s);
    QTest::mouseClick(invalid->sendButton, Qt::LeftButton);
    EXPECT_EQ(gateway.calls.size(), 3u);  // three logins, no batch
    EXPECT_TRUE(book.messages.allShown());
}

TEST_F(SendSmsTest, InvalidNumbersAreSkippedAndDuplicatesSent) {
    auto form = open({u"13800000001"_s, u"1380000000"_s, u"13800000001"_s, QString(), u" 13800000002 "_s});
    EXPECT_EQ(form->grid()->rowBackground(1), QColor(255, 180, 180));
    EXPECT_EQ(form->grid()->rowBackground(0), QColor(Qt::white));
    book.messages.expect(u"确定发送短信?"_s).expect(u"短信发送成功!"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    // The order and the repeated number are kept, the invalid entries are gone, and the blanks
    // around the last number are trimmed.
    EXPECT_EQ(gateway.calls.back().at(u"numbers"_s), u"13800000001;13800000001;13800000002;"_s);
    EXPECT_EQ(form->numbers()[1].status, QString());
    EXPECT_EQ(form->numbers()[4].status, u"发送成功"_s);
    const QList<QByteArray> lines = log(logFiles()[0]).split('\r');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith("3;13800000002;"));
}

TEST_F(SendSmsTest, ASecondPressDuringASendDoesNothingAndEachSendHasItsLog) {
    auto form = open(numbers(2));
    gateway.answer = [&](const FakeGateway::Fields& f) {
        // Runs while the form waits for the answer to its batch, which is the moment a second
        // press could get through. The size check limits this to the first send, since the batch
        // of the second send is call 4.
        if (f.at(u"action"_s) == u"sendBatchMessage"_s && gateway.calls.size() == 2) {
            EXPECT_TRUE(form->sending());
            QTest::mouseClick(form->sendButton, Qt::LeftButton);  // no question, no second login
        }
        return f.at(u"action"_s) == u"validateUser"_s ? QByteArray("1") : QByteArray("0");
    };
    book.messages.expect(u"确定发送短信?"_s).expect(u"短信发送成功!"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    // The press inside the send would have added a login, making more than two calls.
    EXPECT_EQ(gateway.calls.size(), 2u);
    EXPECT_FALSE(form->sending());
    // The clock stands still: the second send of the same second keeps the first log.
    book.messages.expect(u"确定发送短信?"_s).expect(u"短信发送成功!"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    // Sorted by name, the hyphen comes before the dot, so the second log is listed first.
    EXPECT_EQ(logFiles(), (QStringList{u"20261229093000-2.txt"_s, u"20261229093000.txt"_s}));
    EXPECT_TRUE(book.messages.allShown());
}

TEST_F(SendSmsTest, ALogThatCannotBeWrittenIsReportedAndTheStatusesStand) {
    // With a plain file of that name in place, the folder for the logs cannot be created.
    QFile blocker(book.folder() + u"/sendsmslog"_s);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto form = open(numbers(2));
    // Why, in Chinese: the system's own "Not a directory" does not stand alone.
    book.messages.expect(u"确定发送短信?"_s).expect(u"短信发送成功!"_s).expect(u"发送记录无法写入文件"_s);
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    // The gateway accepted the batch, so the numbers stay marked as sent although the log failed.
    EXPECT_EQ(countStatus(*form, u"发送成功"_s, 0, 2), 2);
    EXPECT_TRUE(book.messages.allShown());
    const QString told = book.messages.shown.back().text;
    EXPECT_TRUE(told.contains(u"是一个文件，不是文件夹"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"Not a directory"_s)) << told.toStdString();
}

TEST_F(SendSmsTest, NumbersAreTypedRemovedAndTheTextIsCounted) {
    auto form = open({});
    // Both the ASCII and the full-width semicolon separate numbers, blanks are dropped, and the
    // empty piece between two semicolons is not listed. Four entries remain; the last two have 12
    // and 7 digits, which leaves two valid ones.
    form->numberBox()->setText(u"13800000001; 13800000002；138000000031;;1380000"_s);
    QTest::mouseClick(form->addNumbers, Qt::LeftButton);
    ASSERT_EQ(form->numbers().size(), 4u);
    EXPECT_EQ(form->numbers()[1].tel, u"13800000002"_s);
    EXPECT_EQ(form->countLabel()->text(), u"合计：2条有效号码"_s);

    form->grid()->setCurrentSlot(0);
    book.messages.expect(u"确定删除号码:13800000001?"_s);
    QTest::mouseClick(form->removeOne, Qt::LeftButton);
    EXPECT_EQ(form->countLabel()->text(), u"合计：1条有效号码"_s);
    book.messages.expect(u"确定清除列表中的所有号码?"_s, false);
    QTest::mouseClick(form->clearAll, Qt::LeftButton);
    // Four entries less the one removed; declining the question keeps the other three.
    EXPECT_EQ(form->numbers().size(), 3u);
    book.messages.expect(u"确定清除列表中的所有号码?"_s);
    QTest::mouseClick(form->clearAll, Qt::LeftButton);
    EXPECT_TRUE(form->numbers().empty());

    // The count and the cap follow the signature and a picked text too.
    form->message()->setPlainText(QString(70, u'字'));
    QTest::mouseClick(form->addSign, Qt::LeftButton);
    EXPECT_TRUE(form->message()->toPlainText().endsWith(u"【阳光幼儿园】"_s));
    // The signature is seven characters with its brackets, so 70 + 7 = 77, which passes the 70 of
    // one part and needs two.
    EXPECT_EQ(form->partLabel()->text(), u"短信内容70字/条,当前77字, 共2条"_s);
    book.app().settings.smsSign.clear();
    form->message()->setPlainText(u"通知"_s);
    QTest::mouseClick(form->addSign, Qt::LeftButton);
    // With no signature set, the empty brackets are still appended.
    EXPECT_EQ(form->message()->toPlainText(), u"通知【】"_s);

    ASSERT_TRUE(book.app().sms.append(Sms{5, QString(400, u'长')}).ok());
    // The picker hands these back one after the other: 0 means nothing was chosen and leaves the
    // text alone, 5 is the long text just added.
    book.screens.picked = {0, 5};
    QTest::mouseClick(form->pickText, Qt::LeftButton);
    EXPECT_EQ(form->message()->toPlainText(), u"通知【】"_s);
    QTest::mouseClick(form->pickText, Qt::LeftButton);
    // The picked text alone has 400 characters, so the message is cut at the cap of 350.
    EXPECT_EQ(form->message()->toPlainText().size(), 350);
    QTest::keyClick(form->message(), Qt::Key_A);
    EXPECT_EQ(form->message()->toPlainText().size(), 350);
    // At the cap a typed character is not taken, but deleting must still work, or the text could
    // not be shortened.
    QTest::keyClick(form->message(), Qt::Key_Backspace);
    EXPECT_EQ(form->message()->toPlainText().size(), 349);
}

// A fresh book has no copy of the library in its folder. Init reports this and returns false,
// which tells the caller not to show the form.
TEST_F(SendSmsTest, WithoutTheLibraryTheFormDoesNotOpen) {
    test::Book bare;
    bare.open();
    bare.app().userId = 0;
    SendSmsForm form(bare.app(), &owner, {});
    bare.messages.expect(u"短信模块加载失败，请重新安装软件!"_s);
    EXPECT_FALSE(form.init());
    EXPECT_TRUE(bare.messages.allShown());
}

}  // namespace
