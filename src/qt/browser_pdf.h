// A document's PDF made by the system's web browser, run headless and told
// what to do over a pair of pipes. Its layout pages a long text in time that
// grows with the text; the built-in web engine's grows with the text's square
// (a hundred pages of words take it seconds, ten thousand take it hours).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPageLayout>
#include <QString>

class QProcess;
class QSocketNotifier;
class QTemporaryDir;

namespace qtfront {

class BrowserPdf : public QObject {
public:
    // The browser program, or empty when this system has none.
    static QString program();
    // Another program in its place, or none when empty (tests).
    static void setProgram(const QString& path);
    // Back to the one the system has.
    static void useSystemProgram();

    explicit BrowserPdf(QObject* parent = nullptr);
    ~BrowserPdf() override;

    // Starts making the PDF of html for layout. done gets the PDF, or nothing
    // when none could be made, once, from the event loop; never after cancel().
    void start(const std::string& html, const QPageLayout& layout, std::function<void(const QByteArray&)> done);
    // Drops the work: the browser ends and done is not called.
    void cancel();

private:
    using Reply = std::function<void(const QJsonObject& result)>;
    void send(const QString& method, const QJsonObject& params, bool inPage, Reply reply);
    void readMessages();
    void handle(const QJsonObject& message);
    void attached(const QString& session);
    void print();
    void readStream(const QString& handle);
    void finish(const QByteArray& pdf);
    void stopBrowser();

    std::unique_ptr<QTemporaryDir> dir_;
    QProcess* process_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    int toBrowser_ = -1, fromBrowser_ = -1;
    long long group_ = 0;  // the browser's process group
    QByteArray incoming_;
    int nextId_ = 0;
    int generation_ = 0;
    std::map<int, Reply> replies_;
    QString session_, documentUrl_;
    QPageLayout layout_;
    QByteArray pdf_;
    bool loaded_ = false;
    std::function<void(const QByteArray&)> done_;
};

// The PDF of html for layout, waiting at most timeoutMs; empty when none came.
QByteArray makeBrowserPdf(const std::string& html, const QPageLayout& layout, int timeoutMs);

}  // namespace qtfront
