#include "app/startup.h"

#include "accounts/controls/bug.h"
#include "admin/forms/screen.h"
#include "app/begin_view.h"
#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "core/backup.h"
#include "core/book_check.h"
#include "core/procedures.h"
#include "framework/look.h"
#include "framework/pictures.h"
#include "framework/qt_services.h"
#include "framework/screen_registry.h"
#include "framework/system_hook.h"
#include "framework/xp_form.h"
#include "platform/report/notice_board.h"
#include "platform/report/spooler.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The splash stays above every window; a message of the start would open under it, so it steps aside first.
class StartMessages : public Messages {
  public:
    explicit StartMessages(Messages& shown) : shown_(shown) {}
    bool show(MessageIcon icon, const QString& title, const QString& text, MessageButtons buttons) override {
        if (splash) splash->hide();
        return shown_.show(icon, title, text, buttons);
    }
    QPointer<BeginView> splash;

  private:
    Messages& shown_;
};

// Opens the book. A lock that another computer left (the folder carried over on a USB disk) is taken away
// once the office confirms that nobody there uses the book; declined tells whether the office said no.
Result<void> openBook(AppContext& app, Messages& messages, bool& declined) {
    const QString path = app.path(u"Data.sdb"_s);
    auto opened = app.conn.open(path);
    if (opened) return opened;
    const QString host = Connection::foreignHolder(path);
    // Asked only when that computer's lock is what refused the book.
    if (host.isEmpty() || !opened.error().text.contains(host)) return opened;
    if (!messages.show(MessageIcon::Question, u"数据库正在使用"_s,
                       u"数据库正被计算机“"_s + host +
                           u"”上的本程序使用，也可能是那台计算机上的程序曾意外退出，留下了使用标记。\n\n"
                           u"如果确认计算机“"_s +
                           host + u"”上没有人在使用本程序，请选择“是”继续；选择“否”将退出程序。"_s,
                       MessageButtons::YesNoDefaultNo)) {
        declined = true;
        return opened;
    }
    if (!Connection::releaseForeignLock(path)) return opened;
    return app.conn.open(path);
}

// Opens the book for this run's work: one that cannot be written takes no save, not even the start's own
// settings, and is refused as a book that cannot be opened is.
Result<void> openWritableBook(AppContext& app, Messages& messages, bool& declined) {
    auto opened = openBook(app, messages, declined);
    if (!opened) return opened;
    auto writable = app.conn.writable();
    if (!writable) app.conn.close();
    return writable;
}

}  // namespace

int runTamsel(QApplication& qapp, const QString& folder, const StartedHook& started) {
    // Every relative path hangs from the program folder.
    QDir::setCurrent(folder);
    applyLook(qapp);

    AppContext app(folder);
    QtMessages shown;
    StartMessages messages(shown);
    SystemClock clock;
    QtFilePicker files;
    app.messages = &messages;
    app.clock = &clock;
    app.files = &files;

    // The installation's own files.
    if (!app.local.open(folder)) {
        messages.error(u"错误"_s, u"系统发生错误，请重新安装软件！"_s);
        return 1;
    }

    // From the first window on, so that a message belongs to the window of the work it tells of.
    WorkWatch watch;
    MainWindow window(app);
    // An error that nothing handled is told with what this run knows, for as long as the window lives.
    auto* guarded = dynamic_cast<GuardedApplication*>(&qapp);
    if (guarded)
        guarded->onUnhandled = [&app, &window](const QString& number, const QString& message) {
            controls::reportUnhandledError(app, window.windowTitle(), number, message);
        };
    const auto unguard = qScopeGuard([guarded] {
        if (guarded) guarded->onUnhandled = nullptr;
    });
    window.setWindowIcon(picture(u"logo"_s));
    ScreenRegistry registry(app, &window);
    registerScreens(registry);
    app.screens = &registry;
    WaitNoticeLabel wait(&window);
    app.wait = &wait;
    KeyedStore layouts(app.path(u"Layout.ini"_s));
    app.layouts = &layouts;

    QPointer<BeginView> splash = new BeginView(app.version, &window);
    messages.splash = splash;
    app.themeType = -1;  // the desktop's style is not asked before it is wanted

    // The book is opened, and its check begun, within the splash's half second, which is otherwise idle.
    bool declined = false;
    if (auto opened = openWritableBook(app, messages, declined); !opened) {
        if (declined) return 1;
        messages.error(u"严重错误"_s,
                       u"无法正常访问数据库!程序不能继续!\n"_s + dataErrorText(opened.error()));
        return 1;
    }
    // Holding the book's lock, this run alone may clear what a killed backup or restore left beside it.
    clearWorkFiles(app.conn.path());
    // The whole book, its pages and its indexes, is checked during the wait and while the start reads it;
    // writes wait for the verdict.
    BookCheck check(app.conn);
    if (splash) splash->waitForEnd();
    if (!openData(app, &check)) {
        messages.error(u"错误"_s, u"数据升级失败！"_s);
        return 1;
    }
    auto settings = screenSettings(app.store, folder);
    if (!settings) {
        dataErr(app, settings.error());
        return 1;
    }
    app.settings = *settings;
    app.seleNodeKey.clear();
    app.userId = -1;
    app.userName = u"未登录"_s;

    // Who is working. An unreadable password is not "no password".
    auto password = app.store.readValue(u"admin"_s, QString());
    if (!password) {
        dataErr(app, password.error());
        return 1;
    }
    if (password->isEmpty()) {
        app.userId = 0;
        app.userName = u"admin(系统管理员)"_s;
    } else if (registry.isRegistered(u"login"_s)) {
        if (splash) splash->hide();  // above every window, it would hide the login form
        registry.open(u"login"_s);
    }
    if (app.userId < 0) return 0;

    // The receipts' paper on the first printer; its notices never hold up the start.
    auto* notices = new NoticeBoard(&window);
    addPaperSize(app.path(u"PaperForms.json"_s), u"Tamsel收费单"_s, 240, 93,
                 [notices](const QString& text) { notices->post(text); });

    SystemHook hook(app, &window);
    auto* screen = new Screen(app, &window);
    window.setCentralWidget(screen);
    app.screen = screen;
    screen->init();
    if (splash) splash->startFade();
    // Without a window manager nothing would maximise the window; give it the screen first.
    if (const QScreen* screenArea = QGuiApplication::primaryScreen())
        window.setGeometry(screenArea->availableGeometry());
    window.showMaximized();
    window.installExitRoute();
    if (started) started(app, window);
    return QApplication::exec();
}

}  // namespace tamsel
