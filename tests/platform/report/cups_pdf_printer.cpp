/*
 * Runs a private cupsd in a temporary folder, collects the PDF files that its queue writes and
 * reads them back with the poppler tools. Starting goes in a fixed order: settings, daemon,
 * socket, CUPS_SERVER, then the queue, since lpadmin needs a daemon that answers. What fails
 * before the socket appears yields no printer and the tests are skipped; what fails after it is
 * kept in setupProblem_ and makes them fail. The suite shares one printer, which remembers the
 * files it has handed out. The PDF readers are free functions that work on text printed by pdfinfo
 * and pdftotext.
 */
#include "cups_pdf_printer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace tamsel::testing {

namespace {

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// Gives empty text when the program does not start or takes over a minute. The exit code is not
// looked at, so callers must take empty output as the sign of failure, as waitForPdf does.
QString capture(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

std::unique_ptr<CupsPdfPrinter> CupsPdfPrinter::start(QString& why) {
    // Only these folders are searched; they are often not on an ordinary user's PATH.
    const QString cupsd = QStandardPaths::findExecutable(u"cupsd"_s, {u"/usr/sbin"_s, u"/sbin"_s});
    if (cupsd.isEmpty()) {
        why = u"cupsd is not installed"_s;
        return nullptr;
    }
    std::unique_ptr<CupsPdfPrinter> cups(new CupsPdfPrinter);
    if (!cups->dir_.isValid()) {
        why = u"no temporary folder"_s;
        return nullptr;
    }
    const QDir root(cups->dir_.path());
    for (const QString& sub : {u"conf/ppd"_s, u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"out"_s})
        root.mkpath(sub);
    // Filters run as the daemon's unprivileged user and must reach the spool.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The list begins with the temporary folder itself. QTemporaryDir makes it for its owner
    // alone, and another user could not pass through it to the folders below.
    for (const QString& sub :
         {QString(), u"conf"_s, u"conf/ppd"_s, u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"out"_s})
        QFile::setPermissions(root.filePath(sub), open);

    const QString socket = cups->path(u"cups.sock"_s);
    // No login is asked for and every operation is allowed, so lpadmin can add the queue without a
    // password prompt.
    writeFile(cups->path(u"conf/cupsd.conf"_s),
              uR"(Listen %1
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
)"_s.arg(socket));
    // Whatever the daemon writes goes below the temporary folder, while filters, backends and data
    // files still come from the installed CUPS.
    writeFile(cups->path(u"conf/cups-files.conf"_s),
              uR"(ServerRoot %1/conf
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/spool
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
)"_s.arg(cups->dir_.path()));
    // The PDF backend reads its settings from one fixed place; a private mount namespace shows it ours.
    writeFile(cups->path(u"cups-pdf.conf"_s),
              uR"(Out %1/out
AnonDirName %1/out
Spool %1/spool/cups-pdf
Log %1/log
UserUMask 0022
LogType 3
)"_s.arg(cups->dir_.path()));

    const QString conf = cups->path(u"conf/cupsd.conf"_s), files = cups->path(u"conf/cups-files.conf"_s);
    // A bind mount needs an existing file to cover, and a new mount namespace needs rights that
    // the user may lack. Running the harmless program true in one finds that out beforehand.
    const bool privateMounts =
        QFile::exists(u"/etc/cups/cups-pdf.conf"_s) &&
        QProcess::execute(u"unshare"_s, {u"-m"_s, u"--propagation"_s, u"private"_s, u"true"_s}) == 0;
    if (privateMounts) {
        // The second sh becomes $0, so the four paths after it are $1 to $4. With exec, cupsd
        // takes the place of the shell and terminate() reaches the daemon itself. Private
        // propagation keeps the mount from showing outside the namespace.
        cups->daemon_.start(
            u"unshare"_s, {u"-m"_s, u"--propagation"_s, u"private"_s, u"sh"_s, u"-c"_s,
                           uR"(mount --bind "$1" /etc/cups/cups-pdf.conf && exec "$2" -f -c "$3" -s "$4")"_s,
                           u"sh"_s, cups->path(u"cups-pdf.conf"_s), cupsd, conf, files});
    } else {
        // With -f cupsd stays in the foreground; otherwise it would detach and daemon_ would lose
        // hold of it.
        cups->daemon_.start(cupsd, {u"-f"_s, u"-c"_s, conf, u"-s"_s, files});
    }
    if (!cups->daemon_.waitForStarted(10000)) {
        why = u"cupsd could not be started: "_s + cups->daemon_.errorString();
        return nullptr;
    }
    const QDeadlineTimer deadline(15000);
    while (!QFile::exists(socket) && cups->daemon_.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(50);
    // The socket file alone decides, however the wait ended.
    if (!QFile::exists(socket)) {
        why = u"cupsd did not come up: "_s + QString::fromUtf8(cups->daemon_.readAllStandardError()) +
              cups->logs();
        return nullptr;
    }
    // CUPS clients read this variable, both in this process and in programs it starts, so print
    // jobs go to the private daemon from here on.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());

    const QString ppd = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;
    if (!QFile::exists(ppd)) cups->setupProblem_ = u"the CUPS-PDF driver is not installed"_s;
    QString out;
    // Skipped when the driver is missing, so that the first cause stays in setupProblem_.
    if (cups->setupProblem_.isEmpty() &&
        !cups->run(u"lpadmin"_s,
                   {u"-h"_s, socket, u"-p"_s, cups->queue(), u"-E"_s, u"-v"_s, u"cups-pdf:/"_s, u"-P"_s, ppd,
                    // The backend takes PostScript; of the ways there, only this one keeps the text of
                    // embedded CJK fonts for pdftotext to find.
                    u"-o"_s, u"pdftops-renderer-default=pdftocairo"_s},
                   &out)) {
        // The daemon runs: a queue that cannot be made is a failure of the test, not a reason to skip.
        cups->setupProblem_ = u"lpadmin failed: "_s + out;
    }
    return cups;
}

// The daemon must be gone before the members are destroyed, because dir_ then deletes the folder
// it writes to. It gets ten seconds to end by itself before it is killed. Early returns in start
// come through here as well, also with a daemon that never ran.
CupsPdfPrinter::~CupsPdfPrinter() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(10000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    qunsetenv("CUPS_SERVER");
}

bool CupsPdfPrinter::run(const QString& program, const QStringList& args, QString* output) const {
    QProcess p;
    // lpadmin reports errors on the error channel; merged, they reach the output that ends up in
    // setupProblem_.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(30000);
    if (output) *output = QString::fromUtf8(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Each file is returned once, so one call per print job yields the jobs one by one. The deadline
// is checked between passes over the folder, and a call may therefore run somewhat longer than
// timeoutMs.
std::optional<QString> CupsPdfPrinter::waitForPdf(int timeoutMs) {
    const QDir out(path(u"out"_s));
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // QDir::Time puts the newest first; reversed, the oldest unseen file comes first.
        for (const QString& name : out.entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed)) {
            if (seen_.contains(name)) continue;
            const QString file = out.filePath(name);
            // The backend writes the file in steps; it is done when its size holds and poppler reads it.
            const qint64 size = QFileInfo(file).size();
            QThread::msleep(300);
            // A new QFileInfo is needed for the second size, as an existing one may answer from
            // its cache. A file that fails here is not marked as seen and is tried again in the
            // next pass.
            if (size > 0 && size == QFileInfo(file).size() && !pdfInfo(file).isEmpty()) {
                seen_ << name;
                return file;
            }
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}

QString CupsPdfPrinter::logs() const {
    QString all = setupProblem_;
    const QDir log(path(u"log"_s));
    for (const QString& name : log.entryList(QDir::Files)) {
        QFile f(log.filePath(name));
        // The last 4000 bytes of each log are enough for the recent errors and keep the message
        // readable.
        if (f.open(QIODevice::ReadOnly))
            all += u"\n== "_s + name + u'\n' + QString::fromUtf8(f.readAll().right(4000));
    }
    return all;
}

QString pdfText(const QString& pdf) {
    return capture(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
}

QString pdfInfo(const QString& pdf) {
    return capture(u"pdfinfo"_s, {pdf});
}

int pdfPages(const QString& info) {
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pdfSheet(const QString& info) {
    const auto size = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
    if (!size.hasMatch()) return {};
    const bool turned = info.contains(QRegularExpression(u"Page rot:\\s+(90|270)"_s));
    // A sheet stored as 842 x 595 with a rotation of 90 is read as 595 x 842. A rotation of 0 or
    // 180 leaves the sides as they are.
    return {size.captured(turned ? 2 : 1).toDouble(), size.captured(turned ? 1 : 2).toDouble()};
}

std::vector<PdfPage> pdfWords(const QString& pdf) {
    std::vector<PdfPage> pages;
    const QString html = capture(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // The rotation is asked for once and applied to every sheet, so the pages are taken to be
    // turned alike.
    const bool turned = pdfInfo(pdf).contains(QRegularExpression(u"Page rot:\\s+(90|270)"_s));
    // One pattern finds page and word tags in document order. Groups 1 and 2 are filled for a
    // page, 3 to 7 for a word, so an empty group 1 means a word.
    static const QRegularExpression tag(
        uR"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"_s);
    for (auto m = tag.globalMatch(html); m.hasNext();) {
        const auto found = m.next();
        if (!found.captured(1).isEmpty()) {
            // The words stand as the sheet is read; its size is as stored, turned when the PDF turns it.
            QSizeF sheet(found.captured(1).toDouble(), found.captured(2).toDouble());
            if (turned) sheet.transpose();
            pages.push_back({sheet, {}});
            continue;
        }
        // A word belongs to the page tag before it; without one, back() would be called on an
        // empty list.
        if (pages.empty()) continue;
        const QPointF from(found.captured(3).toDouble(), found.captured(4).toDouble());
        const QPointF to(found.captured(5).toDouble(), found.captured(6).toDouble());
        QString text = found.captured(7);
        text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
        // The ampersand comes last: the text &lt; arrives as &amp;lt; and would turn into < if
        // &amp; were replaced first.
        text.replace(u"&amp;"_s, u"&"_s);
        pages.back().words.push_back({QRectF(from, to), text});
    }
    return pages;
}

QString PdfPage::text() const {
    QString all;
    for (const PdfWord& w : words) all += w.text;
    return squeezed(all);
}

QString squeezed(const QString& text) {
    // Normalizing comes before removing blanks, because it turns the wide ideographic space into
    // an ordinary one, which the pattern then matches.
    QString t = text.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(u"\\s"_s));
    // 戶 becomes 户 as well, so a search text that may hold one of these characters has to be
    // squeezed too.
    return t.replace(u'\u2EDA', u'页')
        .replace(u'\u2ECB', u'车')
        .replace(u'\u2ED3', u'长')
        .replace(u'\u2EDD', u'食')
        .replace(u'\u2EC6', u'角')
        .replace(u'\u6236', u'户');
}

void CupsPdfTest::SetUpTestSuite() {
    QString why;
    // The pointer is released into a static member, and TearDownTestSuite has to delete it: that
    // is what stops the daemon.
    cups_ = CupsPdfPrinter::start(why).release();
    if (!cups_) why_ = why;
}

void CupsPdfTest::TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
}

void CupsPdfTest::SetUp() {
    // The skip returns at once, so the check below never uses a null printer.
    if (!cups_) GTEST_SKIP() << "no CUPS daemon of our own: " << why_.toStdString();
    ASSERT_TRUE(cups_->setupProblem().isEmpty()) << cups_->logs().toStdString();
}

}  // namespace tamsel::testing
