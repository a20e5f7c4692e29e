#include "qt/web_preview.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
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
#ifdef QUOTARIS_QT_PDF
#include <QPdfDocument>
#endif
#ifdef QUOTARIS_QT_PDF_WIDGETS
#include "qt/browser_pdf.h"
#include "qt/preview_window.h"
#endif

namespace qtfront {

namespace {

const QByteArray kScheme = "quotaris";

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

#ifdef QUOTARIS_QT_PDF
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
bool writePdfFile(const QByteArray& pdf, QPrinter* printer) {
    QFile out(printer->outputFileName());
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(pdf) == pdf.size();
}

// A PDF file gets the PDF's own text, a printer pictures of its pages.
bool printPdf(const QByteArray& pdf, QPrinter* printer) {
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
    return toFile ? writePdfFile(pdf, printer) : drawPdfPages(pdf, printer);
}
#endif

bool sameLayout(const QPageLayout& a, const QPageLayout& b) {
    return a.isEquivalentTo(b) && a.orientation() == b.orientation();
}

// The hidden page, made on first use and kept for later prints.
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
        for (QWebEngineView* view : retired_) delete view;
        delete view_;
        delete page_;
    }

    // Drops what the page is making: the page goes, and with it the engine's
    // work for it; a fresh page serves the next document. The engine takes a
    // moment to start a print, and a page that goes before then brings the
    // engine down: such a page goes once its print is under way.
    void abandon() {
        ++generation_;
        QWebEnginePage* page = page_;
        QWebEngineView* view = view_;
        retired_.push_back(view);
        const qint64 since = sincePrintRequest_.isValid() ? sincePrintRequest_.elapsed() : kPrintStartMs;
        const qint64 wait = std::max<qint64>(0, kPrintStartMs - since);
        QTimer::singleShot(wait, this, [this, page, view] {
            retired_.erase(std::remove(retired_.begin(), retired_.end(), view), retired_.end());
            delete view;
            delete page;
        });
        makePage();
#ifdef QUOTARIS_QT_PDF
        pdfSerial_ = -1;
#endif
    }

    static PreviewPage& instance() {
        static QPointer<PreviewPage> page;
        if (!page) page = new PreviewPage(QCoreApplication::instance());
        return *page;
    }

    bool load(const std::string& html, int timeoutMs) {
        handler_->document = QByteArray::fromStdString(html);
        QEventLoop loop;
        bool ok = false, done = false;
        auto c = QObject::connect(page_, &QWebEnginePage::loadFinished, &loop, [&](bool success) {
            ok = success;
            done = true;
            loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        page_->load(QUrl(QString::fromLatin1(kScheme) + ":quotation?" + QString::number(++serial_)));
        if (!done) loop.exec();
        QObject::disconnect(c);
        return done && ok;
    }

    std::string text(int timeoutMs) {
        QEventLoop loop;
        std::string result;
        bool done = false;
        QPointer<QEventLoop> guard(&loop);
        page_->toPlainText([&result, &done, guard](const QString& t) {
            if (!guard) return;  // came after the wait ended
            result = t.toStdString();
            done = true;
            guard->quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!done) loop.exec();
        return result;
    }

    bool print(QPrinter* printer, int timeoutMs) {
#ifdef QUOTARIS_QT_PDF
        return makePdf(printer->pageLayout(), timeoutMs) && printPdf(pdf_, printer);
#else
        QEventLoop loop;
        bool ok = false, done = false;
        auto finished = [&](bool success) {
            ok = success;
            done = true;
            loop.quit();
        };
        QMetaObject::Connection c;
        const QString file = printer->outputFileName();
        if (printer->outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
            // A PDF file gets the page's own text, not pictures of its pages.
            c = QObject::connect(page_, &QWebEnginePage::pdfPrintingFinished, &loop,
                                 [&](const QString&, bool success) { finished(success); });
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            sincePrintRequest_.start();
            page_->printToPdf(file, printer->pageLayout());
        } else {
            c = QObject::connect(view_, &QWebEngineView::printFinished, &loop, finished);
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            view_->print(printer);
        }
        if (!done) loop.exec();
        QObject::disconnect(c);
        return done && ok;
#endif
    }

private:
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
    }

#ifdef QUOTARIS_QT_PDF
public:
    // Starts making the page's PDF for a page layout; done gets the bytes, or
    // nothing when the engine made none. The PDF is kept per document and
    // layout: the preview and the print that follows ask for it again.
    void requestPdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        if (pdfSerial_ == serial_ && sameLayout(pdfLayout_, layout)) {
            done(pdf_);
            return;
        }
        QPointer<PreviewPage> self(this);
        const int generation = generation_, serial = serial_;
        sincePrintRequest_.start();
        page_->printToPdf(
            [self, generation, serial, layout, done = std::move(done)](const QByteArray& pdf) {
                // A dropped page's answer is wanted by no one.
                if (!self || self->generation_ != generation) return;
                if (!pdf.isEmpty() && serial == self->serial_) {
                    self->pdf_ = pdf;
                    self->pdfSerial_ = serial;
                    self->pdfLayout_ = layout;
                }
                done(pdf);
            },
            layout);
    }

private:

    // The PDF for layout, waiting at most timeoutMs for it.
    bool makePdf(const QPageLayout& layout, int timeoutMs) {
        struct Wait {
            QEventLoop loop;
            bool done = false, made = false;
        };
        auto wait = std::make_shared<Wait>();
        requestPdf(layout, [wait](const QByteArray& pdf) {
            wait->done = true;
            wait->made = !pdf.isEmpty();
            wait->loop.quit();
        });
        if (!wait->done) {
            QTimer::singleShot(timeoutMs, &wait->loop, &QEventLoop::quit);
            wait->loop.exec();
        }
        return wait->done && wait->made;
    }

    QByteArray pdf_;
    int pdfSerial_ = -1;
    QPageLayout pdfLayout_;
#endif
    QWebEngineProfile* profile_ = nullptr;
    DocumentHandler* handler_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    int serial_ = 0;
    int generation_ = 0;
    static constexpr qint64 kPrintStartMs = 500;
    QElapsedTimer sincePrintRequest_;
    std::vector<QWebEngineView*> retired_;
};

// Generous bounds: the web engine makes the PDF of 100 KB of words in about
// 3 s, and that time grows faster than the text.
int loadTimeoutMs(std::size_t bytes) { return 60000 + static_cast<int>(bytes / 100); }
int printTimeoutMs(std::size_t bytes) { return 60000 + static_cast<int>(std::min<std::size_t>(bytes, 20u << 20) / 5); }

}  // namespace

void registerPreviewScheme() {
    static bool done = false;
    if (done) return;
    done = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    // Web pages share their drawing contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool webPreviewAvailable() { return true; }

bool loadPreviewDocument(const std::string& html, int timeoutMs) {
    return PreviewPage::instance().load(html, timeoutMs);
}

std::string loadedDocumentText(int timeoutMs) { return PreviewPage::instance().text(timeoutMs); }

bool printPreviewDocument(QPrinter* printer, int timeoutMs) {
    return PreviewPage::instance().print(printer, timeoutMs);
}

#ifdef QUOTARIS_QT_PDF_WIDGETS
namespace {

// The preview's pages from the system's browser; should it fail, from the
// built-in engine's page for the rest of this preview.
class BrowserPages {
public:
    BrowserPages(const std::string& html, int printTimeoutMs) : html_(html), printTimeoutMs_(printTimeoutMs) {}

    PreviewSource source() {
        PreviewSource s;
        s.makePdf = [this](const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
            makePdf(layout, std::move(done));
        };
        s.print = [this](QPrinter* printer) { return print(printer); };
        s.abandon = [this] {
            if (onEngine_)
                PreviewPage::instance().abandon();
            else
                maker_.cancel();
        };
        return s;
    }

private:
    void makePdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        if (onEngine_) {
            fromEngine(layout, std::move(done));
            return;
        }
        maker_.start(html_, layout, [this, layout, done](const QByteArray& pdf) {
            if (!pdf.isEmpty()) {
                pdf_ = pdf;
                pdfLayout_ = layout;
                done(pdf);
                return;
            }
            onEngine_ = true;
            // Out of the browser's answer first: loading the page waits.
            QTimer::singleShot(0, &maker_, [this, layout, done] { fromEngine(layout, done); });
        });
    }

    void fromEngine(const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        PreviewPage& page = PreviewPage::instance();
        if (!engineLoaded_ && !page.load(html_, loadTimeoutMs(html_.size()))) {
            done({});
            return;
        }
        engineLoaded_ = true;
        page.requestPdf(layout, std::move(done));
    }

    bool print(QPrinter* printer) {
        if (onEngine_) return PreviewPage::instance().print(printer, printTimeoutMs_);
        const QByteArray pdf = !pdf_.isEmpty() && sameLayout(pdfLayout_, printer->pageLayout())
                                   ? pdf_
                                   : makeBrowserPdf(html_, printer->pageLayout(), printTimeoutMs_);
        return !pdf.isEmpty() && printPdf(pdf, printer);
    }

    const std::string& html_;
    const int printTimeoutMs_;
    BrowserPdf maker_;
    QByteArray pdf_;
    QPageLayout pdfLayout_;
    bool onEngine_ = false, engineLoaded_ = false;
};

// The preview window over parent until the person closes it.
void runPreviewWindow(QWidget* parent, PreviewSource source, const std::function<void(QDialog&)>& onShown) {
    PreviewWindow dlg(parent, std::move(source));
    dlg.resize(900, 1000);
    if (onShown) dlg.setOnPagesShown([&dlg, &onShown] { onShown(dlg); });
    dlg.exec();
    if (dlg.failed()) throw std::runtime_error("The quotation could not be drawn or printed.");
}

}  // namespace
#endif

void showWebPreview(QWidget* parent, const std::string& html, const std::function<void(QDialog&)>& onShown) {
#ifdef QUOTARIS_QT_PDF_WIDGETS
    if (!BrowserPdf::program().isEmpty()) {
        BrowserPages pages(html, printTimeoutMs(html.size()));
        runPreviewWindow(parent, pages.source(), onShown);
        return;
    }
#endif
    if (!loadPreviewDocument(html, loadTimeoutMs(html.size())))
        throw std::runtime_error("The quotation could not be loaded into the print preview.");
    const int printTimeout = printTimeoutMs(html.size());
#ifdef QUOTARIS_QT_PDF_WIDGETS
    // The pages are drawn from the page's PDF only while they are in view.
    PreviewPage& page = PreviewPage::instance();
    PreviewSource source;
    source.makePdf = [&page](const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
        page.requestPdf(layout, std::move(done));
    };
    source.print = [&page, printTimeout](QPrinter* printer) { return page.print(printer, printTimeout); };
    source.abandon = [&page] { page.abandon(); };
    runPreviewWindow(parent, std::move(source), onShown);
#else
    QPrintPreviewDialog dlg(parent);
    dlg.resize(900, 1000);
    bool announced = false, drawn = true;
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* printer) {
        // Nothing may be thrown through the dialog: a failure is told once it closed.
        if (!printPreviewDocument(printer, printTimeout)) drawn = false;
        // Once the pages are drawn, from the dialog's own loop.
        if (onShown && !announced) {
            announced = true;
            QTimer::singleShot(0, &dlg, [&dlg, &onShown] { onShown(dlg); });
        }
    });
    dlg.exec();
    if (!drawn) throw std::runtime_error("The quotation could not be drawn or printed.");
#endif
}

}  // namespace qtfront

// The entry the programs look up when they load this library at their first
// preview; the web engine's libraries are then loaded, not at start-up.
extern "C" Q_DECL_EXPORT int quotarisShowWebPreview(QWidget* parent, const std::string* html,
                                                    const std::function<void(QDialog&)>* onShown,
                                                    std::string* error) {
    try {
        qtfront::showWebPreview(parent, *html, *onShown);
        return 1;
    } catch (const std::exception& e) {
        *error = e.what();
        return 0;
    }
}
