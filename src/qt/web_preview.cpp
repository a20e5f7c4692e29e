#include "qt/web_preview.h"

#include <algorithm>
#include <utility>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "qt/preview_window.h"

namespace qtfront {

namespace {

const QByteArray kScheme = "quotaris";

// The document's scheme, once, before the first web engine object: the
// engine takes its schemes when it starts and none later. The library is
// loaded at the first preview, so this is the programs' first use too.
void registerDocumentScheme() {
    static bool done = false;
    if (done) return;
    done = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Serves the one document; any other address of the scheme is not found.
class DocumentHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    QByteArray document;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestUrl().path() != "quotation") {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(document);
        buffer->open(QIODevice::ReadOnly);
        // The text is UTF-8 whatever character set the document names.
        job->reply("text/html;charset=utf-8", buffer);
    }
};

// Only the document itself and its inline pictures are fetched.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QString::fromLatin1(kScheme) && scheme != "data") info.block(true);
    }
};

// Each PDF page as a picture over the printer's whole sheet, in the
// printer's page range and order.
bool drawPdfPages(QByteArray pdfBytes, QPrinter* printer) {
    QBuffer buffer(&pdfBytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() < 1) return false;
    int first = 1, last = pdf.pageCount();
    if (printer->fromPage() > 0) {
        first = std::max(first, printer->fromPage());
        last = std::min(last, printer->toPage() > 0 ? printer->toPage() : last);
    }
    if (first > last) return false;
    QPainter painter;
    if (!painter.begin(printer)) return false;
    const int deviceDpi = printer->resolution();
    // Finer than this adds nothing on paper and only costs time and memory.
    const int dpi = std::min(deviceDpi, 300);
    QRect sheet = printer->pageLayout().fullRectPixels(deviceDpi);
    if (!printer->fullPage()) sheet.translate(-printer->pageLayout().paintRectPixels(deviceDpi).topLeft());
    const bool reverse = printer->pageOrder() == QPrinter::LastPageFirst;
    for (int n = 0; n <= last - first; ++n) {
        const int index = (reverse ? last - n : first + n) - 1;
        if (n > 0 && !printer->newPage()) return false;
        const QSize size = (pdf.pagePointSize(index) * dpi / 72.0).toSize();
        const QImage image = pdf.render(index, size);
        if (image.isNull()) return false;
        painter.drawImage(sheet, image);
    }
    return painter.end();
}

// The PDF written to the printer's file as it stands: its text stays text.
[[nodiscard]] bool writePdfFile(const QByteArray& pdf, QPrinter* printer) {
    QFile out(printer->outputFileName());
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(pdf) == pdf.size();
}

// A PDF file gets the PDF's own text, a printer pictures of its pages.
bool printPdf(const QByteArray& pdf, QPrinter* printer) {
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
    return toFile ? writePdfFile(pdf, printer) : drawPdfPages(pdf, printer);
}

bool sameLayout(const QPageLayout& a, const QPageLayout& b) {
    return a.isEquivalentTo(b) && a.orientation() == b.orientation();
}

// A callback that runs at most once, whichever of its callers comes first.
template <class... Args>
std::function<void(Args...)> once(std::function<void(Args...)> f) {
    auto slot = std::make_shared<std::function<void(Args...)>>(std::move(f));
    return [slot](Args... args) {
        if (!*slot) return;
        auto g = std::move(*slot);
        *slot = nullptr;
        g(args...);
    };
}

// The hidden page, made on first use and kept for later prints. Its answers
// come from the loop; a page dropped or gone wrong answers what waits on it
// with a failure, or not at all when the one waiting dropped it.
class PreviewPage : public QObject {
public:
    explicit PreviewPage(QObject* owner) : QObject(owner) {
        profile_ = new QWebEngineProfile(this);  // off the record: nothing on disk
        profile_->setHttpCacheType(QWebEngineProfile::NoCache);
        handler_ = new DocumentHandler(this);
        profile_->installUrlSchemeHandler(kScheme, handler_);
        profile_->setUrlRequestInterceptor(new LocalOnly(this));
        makePage();
    }
    ~PreviewPage() override {
        // The views and the pages go before their profile.
        for (auto [view, page] : retired_) {
            delete view;
            delete page;
        }
        delete view_;
        delete page_;
    }
    PreviewPage(const PreviewPage&) = delete;
    PreviewPage& operator=(const PreviewPage&) = delete;

    static PreviewPage& instance() {
        static QPointer<PreviewPage> page;
        if (!page) {
            allowWebEngineAsRoot();
            registerDocumentScheme();
            // Its views are widgets: they must go while the application still
            // stands, not among its children after its own teardown.
            page = new PreviewPage(nullptr);
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                             [] { delete page.data(); });
        }
        return *page;
    }

    // Drops what the page is making: the page goes, and with it the engine's
    // work for it; a fresh page serves the next document. Nothing that waited
    // on the old page is answered. The engine takes a moment to start a
    // print, and a page that goes before then brings the engine down: such a
    // page goes once its print is under way.
    void abandon() {
        ++generation_;
        loadDone_ = nullptr;
        pdfWaiting_ = nullptr;
        pdfSerial_ = -1;
        QWebEnginePage* page = page_;
        QWebEngineView* view = view_;
        page->disconnect(this);
        retired_.emplace_back(view, page);
        const qint64 since = sincePrintRequest_.isValid() ? sincePrintRequest_.elapsed() : kPrintStartMs;
        const qint64 wait = std::max<qint64>(0, kPrintStartMs - since);
        QTimer::singleShot(wait, this, [this, page, view] {
            const auto it = std::find(retired_.begin(), retired_.end(), std::pair(view, page));
            if (it == retired_.end()) return;
            retired_.erase(it);
            delete view;
            delete page;
        });
        makePage();
    }

    // Starts loading html; done gets whether it loaded, once, from the loop.
    void startLoad(const std::string& html, std::function<void(bool)> done) {
        handler_->document = QByteArray::fromStdString(html);
        loadDone_ = once(std::move(done));
        page_->load(QUrl(QString::fromLatin1(kScheme) + ":quotation?" + QString::number(++serial_)));
    }

    // Starts making the loaded page's PDF for a page layout; done gets the
    // bytes, or nothing when the engine made none, once, from the loop. The
    // PDF is kept per document and layout: the preview and the print that
    // follows ask for it again.
    void requestPdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        if (pdfSerial_ == serial_ && sameLayout(pdfLayout_, layout)) {
            QTimer::singleShot(0, this, [pdf = pdf_, done = std::move(done)] { done(pdf); });
            return;
        }
        auto answer = once(std::move(done));
        pdfWaiting_ = answer;
        QPointer<PreviewPage> self(this);
        const int generation = generation_, serial = serial_;
        sincePrintRequest_.start();
        page_->printToPdf(
            [self, generation, serial, layout, answer](const QByteArray& pdf) {
                // A dropped page's answer is wanted by no one.
                if (!self || self->generation_ != generation) return;
                if (!pdf.isEmpty() && serial == self->serial_) {
                    self->pdf_ = pdf;
                    self->pdfSerial_ = serial;
                    self->pdfLayout_ = layout;
                }
                self->pdfWaiting_ = nullptr;
                answer(pdf);
            },
            layout);
    }

    // The same, waiting at most timeoutMs.
    bool load(const std::string& html, int timeoutMs) {
        auto wait = std::make_shared<Wait>();
        startLoad(html, [wait](bool ok) { wait->end(ok); });
        return wait->run(timeoutMs);
    }

    std::string text(int timeoutMs) {
        auto wait = std::make_shared<Wait>();
        auto result = std::make_shared<std::string>();
        page_->toPlainText([wait, result](const QString& t) {
            *result = t.toStdString();
            wait->end(true);
        });
        return wait->run(timeoutMs) ? *result : std::string();
    }

    bool print(QPrinter* printer, int timeoutMs) {
        auto wait = std::make_shared<Wait>();
        requestPdf(printer->pageLayout(), [wait](const QByteArray& pdf) { wait->end(!pdf.isEmpty()); });
        return wait->run(timeoutMs) && printPdf(pdf_, printer);
    }

private:
    // One wait on an answer: it ends on the answer or after its time, and an
    // answer after that finds no one.
    struct Wait {
        QEventLoop loop;
        bool done = false, ok = false;
        void end(bool success) {
            done = true;
            ok = success;
            loop.quit();
        }
        bool run(int timeoutMs) {
            if (!done) {
                QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
                loop.exec();
            }
            return done && ok;
        }
    };

    void makePage() {
        page_ = new QWebEnginePage(profile_, this);
        QWebEngineSettings* s = page_->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
        view_ = new QWebEngineView();
        view_->setAttribute(Qt::WA_DontShowOnScreen);
        view_->setPage(page_);
        view_->resize(800, 1000);
        connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) { loaded(ok); });
        connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] { rendererGone(); });
    }

    // Told from the loop, after the page's own handling of its load.
    void loaded(bool ok) {
        if (!loadDone_) return;
        auto done = std::move(loadDone_);
        loadDone_ = nullptr;
        const int generation = generation_;
        QTimer::singleShot(0, this, [this, generation, done, ok] {
            if (generation == generation_) done(ok);
        });
    }

    // The page's renderer ended: what waits on it fails now, and a fresh
    // page serves the next document.
    void rendererGone() {
        auto load = std::move(loadDone_);
        auto pdf = std::move(pdfWaiting_);
        abandon();
        if (load) QTimer::singleShot(0, this, [load] { load(false); });
        if (pdf) QTimer::singleShot(0, this, [pdf] { pdf({}); });
    }

    QWebEngineProfile* profile_ = nullptr;
    DocumentHandler* handler_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    int serial_ = 0;
    int generation_ = 0;
    std::function<void(bool)> loadDone_;
    std::function<void(const QByteArray&)> pdfWaiting_;
    QByteArray pdf_;
    int pdfSerial_ = -1;
    QPageLayout pdfLayout_;
    static constexpr qint64 kPrintStartMs = 500;
    QElapsedTimer sincePrintRequest_;
    // Pages dropped while their print was starting, with their views; they go
    // before the profile too.
    std::vector<std::pair<QWebEngineView*, QWebEnginePage*>> retired_;
};

// Generous bounds: the page's PDF of a long text takes the engine a time
// that grows faster than the text. A person may cancel long before.
int printTimeoutMs(std::size_t bytes) { return 60000 + static_cast<int>(std::min<std::size_t>(bytes, 20u << 20) / 5); }

// The preview window's pages from the hidden page: the document loaded once,
// then its PDF for each page layout the window asks for.
PreviewSource enginePages(const std::string& html) {
    PreviewPage& page = PreviewPage::instance();
    auto loaded = std::make_shared<bool>(false);
    const int timeout = printTimeoutMs(html.size());
    PreviewSource s;
    s.makePdf = [&page, &html, loaded](const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        if (*loaded) {
            page.requestPdf(layout, std::move(done));
            return;
        }
        page.startLoad(html, [&page, loaded, layout, done](bool ok) {
            if (!ok) {
                done({});
                return;
            }
            *loaded = true;
            page.requestPdf(layout, done);
        });
    };
    s.print = [&page, timeout](QPrinter* printer) { return page.print(printer, timeout); };
    s.abandon = [&page] { page.abandon(); };
    s.boundMs = timeout;
    return s;
}

}  // namespace

void allowWebEngineAsRoot() {
#ifdef Q_OS_UNIX
    static bool done = false;
    if (done) return;
    done = true;
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("Running as root: the print preview's web engine runs without its sandbox.\n", stderr);
#endif
}

bool webPreviewAvailable() { return true; }

bool loadPreviewDocument(const std::string& html, int timeoutMs) {
    return PreviewPage::instance().load(html, timeoutMs);
}

std::string loadedDocumentText(int timeoutMs) { return PreviewPage::instance().text(timeoutMs); }

bool printPreviewDocument(QPrinter* printer, int timeoutMs) {
    return PreviewPage::instance().print(printer, timeoutMs);
}

void showWebPreview(QWidget* parent, const std::string& html, const ui::PreviewTexts& texts,
                    const std::function<void(QDialog&)>& onShown) {
    PreviewWindow dlg(parent, enginePages(html), texts);
    fitToScreen(dlg, parent, QSize(900, 1000));
    if (onShown) dlg.setOnPagesShown([&dlg, &onShown] { onShown(dlg); });
    dlg.exec();
    if (dlg.failed()) throw std::runtime_error("The quotation could not be drawn or printed.");
}

}  // namespace qtfront

// The entry the programs look up when they load this library at their first
// preview; the web engine's libraries are then loaded, not at start-up.
extern "C" Q_DECL_EXPORT int quotarisShowWebPreview(QWidget* parent, const std::string* html,
                                                    const ui::PreviewTexts* texts,
                                                    const std::function<void(QDialog&)>* onShown, std::string* error) {
    try {
        qtfront::showWebPreview(parent, *html, *texts, *onShown);
        return 1;
    } catch (const std::exception& e) {
        *error = e.what();
        return 0;
    }
}
