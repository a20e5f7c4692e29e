/*
 * Turns an HTML text into PDF bytes by running a headless browser as a child process and
 * exchanging NUL-terminated JSON messages with it over two socket pairs. start() writes the text
 * to a temporary folder, launches the browser and asks for a page; from there each reply or event
 * triggers the next command, through attached(), print() and readStream() to finish().
 * stopBrowser() is the shared teardown for a new start, a cancel, a finish and the destructor.
 * Progress depends on a running event loop. Where QUOTARIS_BROWSER_PIPES is not defined, start()
 * only reports an empty result.
 */
#include "qt/browser_pdf.h"

#include <optional>
#include <set>

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageSize>
#include <QPointer>
#include <QProcess>
#include <QSizeF>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#define QUOTARIS_BROWSER_PIPES 1
#endif

namespace qtfront {

namespace {

// Three states: no value lets program() search the system, a path is used as it stands, and an
// empty path makes program() answer that there is no browser.
std::optional<QString>& programOverride() {
    static std::optional<QString> path;
    return path;
}

#ifdef QUOTARIS_BROWSER_PIPES
// A connected pair whose ends stand clear of the numbers the browser reads and
// writes its messages on (3 and 4), so that putting them there never
// overwrites one. A socket, not a pipe: a write after the browser went fails
// instead of ending this program.
bool makePipe(int ends[2]) {
    int raw[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, raw) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        // Takes the lowest free descriptor from 10 up and keeps close-on-exec, so the browser
        // inherits only the copies made on 3 and 4.
        ends[i] = ::fcntl(raw[i], F_DUPFD_CLOEXEC, 10);
        ::close(raw[i]);
    }
    if (ends[0] >= 0 && ends[1] >= 0) return true;
    for (int i = 0; i < 2; ++i)
        if (ends[i] >= 0) ::close(ends[i]);
    return false;
}

// send() may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished reader
// into an error return instead of a SIGPIPE.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::send(fd, p, static_cast<size_t>(left), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Folders of ended browsers not yet removed; whatever is left goes when the
// program ends.
struct Retired {
    std::set<QString> folders;
    ~Retired() {
        for (const QString& f : folders) QDir(f).removeRecursively();
    }
};

Retired& retired() {
    static Retired r;
    return r;
}

// Ends what is left of a browser (its helpers share its process group and
// write into its profile for a moment after it) and then removes its folder,
// the document and the profile with it. The window is not held up for it.
void retire(pid_t group, std::unique_ptr<QTemporaryDir> dir) {
    // A negative id signals the whole process group; its id is the browser's pid because the child
    // calls setpgid(0, 0) before it executes.
    if (group > 0) ::kill(-group, SIGKILL);
    auto* app = QCoreApplication::instance();
    // On this return the unique_ptr goes out of scope and QTemporaryDir removes the folder itself.
    if (group <= 0 || !app) return;  // the folder goes now
    // Must come before reset(), which would otherwise delete the folder while helpers may still be
    // writing into it.
    dir->setAutoRemove(false);
    const QString folder = dir->path();
    dir.reset();
    retired().folders.insert(folder);
    auto* poll = new QTimer(app);
    auto polls = std::make_shared<int>(0);
    // Signal 0 delivers nothing and only tests whether the group still exists. The timer belongs
    // to the application, so it outlives the BrowserPdf; if the application goes first, the folder
    // is still in the retired set and is removed at exit.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, polls, group, folder] {
        // Ended helpers may linger unreaped; the wait is bounded.
        if (::kill(-group, 0) == 0 && ++*polls < 60) return;
        QDir(folder).removeRecursively();
        retired().folders.erase(folder);
        poll->deleteLater();
    });
    // With 60 polls 50 ms apart, the folder is removed after about 3 seconds even if the group
    // still answers.
    poll->start(50);
}
#endif

}  // namespace

QString BrowserPdf::program() {
#ifdef QUOTARIS_BROWSER_PIPES
    if (programOverride()) return *programOverride();
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
#endif
    return {};
}

void BrowserPdf::setProgram(const QString& path) { programOverride() = path; }
void BrowserPdf::useSystemProgram() { programOverride().reset(); }

BrowserPdf::BrowserPdf(QObject* parent) : QObject(parent) {}

BrowserPdf::~BrowserPdf() { stopBrowser(); }

void BrowserPdf::start(const std::string& html, const QPageLayout& layout,
                       std::function<void(const QByteArray&)> done) {
    // An earlier run is dropped here, and its callback is replaced below without being called.
    stopBrowser();
    done_ = std::move(done);
    layout_ = layout;
    pdf_.clear();
    loaded_ = false;
    session_.clear();
#ifdef QUOTARIS_BROWSER_PIPES
    const QString browser = program();
    // The document goes to a folder only this user can enter; a mark of UTF-8
    // ahead of it keeps the character set it names from being applied to its
    // text, which is UTF-8 whatever it names.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quotaris-print-XXXXXX"));
    bool ready = !browser.isEmpty() && dir_->isValid();
    const QString file = ready ? dir_->filePath(QStringLiteral("quotation.html")) : QString();
    if (ready) {
        // The inner scope closes the file before the browser is launched. Every write is checked,
        // so a full disk gives an empty result rather than a PDF of half the text.
        QFile out(file);
        ready = out.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                out.write("\xEF\xBB\xBF", 3) == 3 &&
                out.write(html.data(), static_cast<qint64>(html.size())) == static_cast<qint64>(html.size()) &&
                out.flush();
    }
    int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
    ready = ready && makePipe(toChild);
    ready = ready && makePipe(fromChild);
    if (!ready) {
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            if (fd >= 0) ::close(fd);
        // Deferred because done is promised from the event loop, not from inside start().
        QTimer::singleShot(0, this, [this] { finish({}); });
        return;
    }
    // handle() compares this string exactly with the URL of each paused request, so it has to be
    // in the encoded form the browser reports.
    documentUrl_ = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    // This side writes to one pair and reads from the other. The reading end is made non-blocking
    // so that readMessages() can drain it until nothing is left.
    toBrowser_ = toChild[1];
    fromBrowser_ = fromChild[0];
    ::fcntl(fromBrowser_, F_SETFL, ::fcntl(fromBrowser_, F_GETFL) | O_NONBLOCK);

    process_ = new QProcess(this);
    process_->setProgram(browser);
    // The profile lies inside the temporary folder and is removed with it. The resolver rule makes
    // every host name lookup fail.
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("--remote-debugging-pipe"),
                        QStringLiteral("--user-data-dir=") + dir_->filePath(QStringLiteral("profile")),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--no-default-browser-check"),
                        QStringLiteral("--disable-extensions"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--disable-default-apps"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--disable-dev-shm-usage"),
                        QStringLiteral("--mute-audio"),
                        QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND")};
    // The browser's sandbox refuses to start for the administrator.
    if (::geteuid() == 0) args << QStringLiteral("--no-sandbox");
    args << QStringLiteral("about:blank");
    process_->setArguments(args);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    const int childIn = toChild[0], childOut = fromChild[1];
    // Runs in the child between fork and exec, so only plain system calls belong here. dup2()
    // clears close-on-exec on its copies, which keeps 3 and 4 open in the browser.
    process_->setChildProcessModifier([childIn, childOut] {
        ::dup2(childIn, 3);
        ::dup2(childOut, 4);
        // The browser goes with the program that started it; its helper
        // processes share its group, so they can be ended with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setpgid(0, 0);
    });
    // Covers a browser that ends before it delivered a result.
    QObject::connect(process_, &QProcess::finished, this, [this] {
        if (done_) finish({});
    });
    // A failed start is not followed by finished(), so it needs its own path. The signal can come
    // from within start() itself, hence the timer.
    QObject::connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && done_) QTimer::singleShot(0, this, [this] { finish({}); });
    });
    process_->start();
    // The child's ends are closed in this process right after; while they stayed open,
    // readMessages() would not see the end of the stream when the browser goes.
    group_ = static_cast<pid_t>(process_->processId());
    ::close(childIn);
    ::close(childOut);
    notifier_ = new QSocketNotifier(fromBrowser_, QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readMessages(); });

    QJsonObject target;
    target["url"] = QStringLiteral("about:blank");
    // Sent without waiting for the browser to be up: the message stays in the socket's buffer
    // until it is read.
    send("Target.createTarget", target, false, [this](const QJsonObject& r) {
        QJsonObject attach;
        attach["targetId"] = r["targetId"].toString();
        // With flatten, page messages travel over this same connection, marked with a sessionId.
        attach["flatten"] = true;
        send("Target.attachToTarget", attach, false,
             [this](const QJsonObject& a) { attached(a["sessionId"].toString()); });
    });
#else
    (void)html;
    QTimer::singleShot(0, this, [this] { finish({}); });
#endif
}

void BrowserPdf::cancel() {
    // Cleared first, so that a finish() still queued in a timer finds nothing to call.
    done_ = nullptr;
    stopBrowser();
}

void BrowserPdf::send(const QString& method, const QJsonObject& params, bool inPage, Reply reply) {
#ifdef QUOTARIS_BROWSER_PIPES
    QJsonObject message;
    // Ids keep rising across runs, so a number is not reused for a later browser.
    const int id = ++nextId_;
    message["id"] = id;
    message["method"] = method;
    if (!params.isEmpty()) message["params"] = params;
    // session_ is empty until attached() has run, so page commands are only sent from there on.
    if (inPage) message["sessionId"] = session_;
    // Stored even when reply is null: handle() can then still match an error answer to this
    // command and end the run.
    replies_[id] = std::move(reply);
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    // Deferred because send() is called from reply handlers, and finish() tears down the state
    // they are working with.
    if (toBrowser_ < 0 || !writeAll(toBrowser_, bytes)) QTimer::singleShot(0, this, [this] { finish({}); });
#else
    (void)method, (void)params, (void)inPage, (void)reply;
#endif
}

void BrowserPdf::readMessages() {
#ifdef QUOTARIS_BROWSER_PIPES
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        if (n > 0) {
            incoming_.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A closed socket stays readable, so the notifier would fire without end. Messages already
        // received are still handled below.
        if (n == 0) notifier_->setEnabled(false);  // the browser closed its end
        break;
    }
    // Each message ends with a NUL.
    qsizetype from = 0;
    // A message may arrive in pieces. With {a}, NUL, {b}, NUL, {c in the buffer, from goes 0, 4,
    // 8; the first 8 bytes are then removed and {c waits for its rest.
    for (qsizetype end; (end = incoming_.indexOf('\0', from)) >= 0; from = end + 1) {
        const QJsonDocument doc = QJsonDocument::fromJson(incoming_.mid(from, end - from));
        // stopBrowser() raises the number, and the done callback may even have started a new run,
        // so incoming_ must not be touched after a change.
        const int generation = generation_;
        if (doc.isObject()) handle(doc.object());
        // Finished or dropped: what is left belonged to that browser.
        if (generation != generation_) return;
    }
    incoming_.remove(0, from);
#endif
}

void BrowserPdf::handle(const QJsonObject& message) {
    // Answers carry the id of their command; events have none.
    if (message.contains("id")) {
        auto it = replies_.find(message["id"].toInt());
        if (it == replies_.end()) return;
        // Taken out of the map before the call, because the reply may add entries through send()
        // or clear the map through finish().
        Reply reply = std::move(it->second);
        replies_.erase(it);
        if (message.contains("error")) {
            finish({});
            return;
        }
        if (reply) reply(message["result"].toObject());
        return;
    }
    const QString method = message["method"].toString();
    const QJsonObject params = message["params"].toObject();
    // A paused request hangs until it is answered, so both branches send a command.
    if (method == "Fetch.requestPaused") {
        // Nothing is fetched but the document itself; its pictures are inline.
        QJsonObject r;
        r["requestId"] = params["requestId"].toString();
        if (params["request"].toObject()["url"].toString() == documentUrl_) {
            send("Fetch.continueRequest", r, true, nullptr);
        } else {
            r["errorReason"] = QStringLiteral("BlockedByClient");
            send("Fetch.failRequest", r, true, nullptr);
        }
    } else if (method == "Page.loadEventFired" && !loaded_ && message["sessionId"].toString() == session_) {
        // Keeps a second load event from printing again.
        loaded_ = true;
        print();
    } else if (method == "Inspector.targetCrashed" || method == "Target.detachedFromTarget") {
        // A crashed page need not end the browser process, so finished() cannot be relied on here.
        finish({});
    }
}

void BrowserPdf::attached(const QString& session) {
    // Set first, since the page commands below carry it. Scripts are disabled, requests
    // intercepted and page events enabled before navigating, so that all three already hold when
    // the document loads.
    session_ = session;
    QJsonObject off;
    off["value"] = true;
    send("Emulation.setScriptExecutionDisabled", off, true, nullptr);
    QJsonObject everything;
    everything["urlPattern"] = QStringLiteral("*");
    QJsonObject fetch;
    fetch["patterns"] = QJsonArray{everything};
    send("Fetch.enable", fetch, true, nullptr);
    send("Page.enable", {}, true, nullptr);
    QJsonObject go;
    go["url"] = documentUrl_;
    // Only a failure is handled here; on success the load event carries the work on.
    send("Page.navigate", go, true, [this](const QJsonObject& r) {
        if (!r["errorText"].toString().isEmpty()) finish({});
    });
}

void BrowserPdf::print() {
    // The sheet as the page layout gives it, in inches: its size upright, the
    // margins of the page as it is turned.
    const QSizeF sheet = layout_.pageSize().size(QPageSize::Inch);
    const QMarginsF margins = layout_.margins(QPageLayout::Inch);
    QJsonObject p;
    // The browser turns the sheet itself: A4 landscape is sent as about 8.27 by 11.69 inches with
    // landscape true, not with the sides swapped.
    p["landscape"] = layout_.orientation() == QPageLayout::Landscape;
    p["displayHeaderFooter"] = false;
    p["printBackground"] = true;
    p["paperWidth"] = sheet.width();
    p["paperHeight"] = sheet.height();
    p["marginLeft"] = margins.left();
    p["marginTop"] = margins.top();
    p["marginRight"] = margins.right();
    p["marginBottom"] = margins.bottom();
    // Asks for a stream handle, so a large PDF comes in parts instead of in one message. A reply
    // without a handle is taken as holding the data itself.
    p["transferMode"] = QStringLiteral("ReturnAsStream");
    send("Page.printToPDF", p, true, [this](const QJsonObject& r) {
        const QString stream = r["stream"].toString();
        if (stream.isEmpty()) {
            finish(QByteArray::fromBase64(r["data"].toString().toLatin1()));
            return;
        }
        readStream(stream);
    });
}

void BrowserPdf::readStream(const QString& handle) {
    QJsonObject p;
    p["handle"] = handle;
    // Asks for at most 1 MiB per read; each reply requests the next part until eof is reported.
    p["size"] = 1 << 20;
    send("IO.read", p, true, [this, handle](const QJsonObject& r) {
        const QString data = r["data"].toString();
        pdf_.append(r["base64Encoded"].toBool() ? QByteArray::fromBase64(data.toLatin1()) : data.toUtf8());
        if (!r["eof"].toBool()) {
            readStream(handle);
            return;
        }
        QJsonObject close;
        close["handle"] = handle;
        send("IO.close", close, true, nullptr);
        // finish() stops the browser at once, so the answer to IO.close is not waited for.
        finish(pdf_);
    });
}

void BrowserPdf::finish(const QByteArray& pdf) {
    // Several failures can report for the same run; only the first call gets through.
    if (!done_) return;
    // Moved out before the teardown and the call, so that the callback may call start() and set a
    // new done_.
    auto done = std::move(done_);
    done_ = nullptr;
    // A PDF begins so; anything else is not one.
    const QByteArray made = pdf.startsWith("%PDF") ? pdf : QByteArray();
    // The browser is gone before the callback runs. made holds its own reference to the bytes,
    // since pdf may be pdf_, which a new start() clears.
    stopBrowser();
    done(made);
}

void BrowserPdf::stopBrowser() {
#ifdef QUOTARIS_BROWSER_PIPES
    // Can be called repeatedly: each part is skipped when it is already gone.
    replies_.clear();
    ++generation_;
    if (notifier_) {
        // It may be the one whose signal is being handled.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (process_) {
        // Disconnected before the kill, or the finished signal would lead back into finish().
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(5000);
        }
        delete process_;
        process_ = nullptr;
    }
    for (int* fd : {&toBrowser_, &fromBrowser_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    incoming_.clear();
    // Comes after the browser itself was ended, leaving only its helpers to retire(). The move
    // leaves dir_ null, so a second call does not retire the folder again.
    if (dir_) retire(static_cast<pid_t>(group_), std::move(dir_));
    group_ = 0;
#endif
}

QByteArray makeBrowserPdf(const std::string& html, const QPageLayout& layout, int timeoutMs) {
    BrowserPdf maker;
    QEventLoop loop;
    QByteArray pdf;
    bool done = false;
    maker.start(html, layout, [&](const QByteArray& made) {
        pdf = made;
        done = true;
        loop.quit();
    });
    // The loop is the timer's context, so a timeout that is no longer needed goes with it.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // A quit() before exec() has no effect, so a result already there must skip the loop.
    if (!done) loop.exec();
    // After a timeout this drops the callback, which refers to the locals of this function.
    maker.cancel();
    return pdf;
}

}  // namespace qtfront
