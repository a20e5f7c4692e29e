// The quotation in the web preview (offscreen): printed to a PDF whose text
// holds every value in order, a large document, and the preview dialog as a
// person sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QScrollBar>
#include <QEventLoop>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "headless.h"
#include "options/option_dialog_a.h"
#include "print/print_form_window.h"
#include "preview_pages.h"
#include "qt/services_qt.h"
#include "qt/web_preview.h"
#ifdef QUOTARIS_QT_PDF_WIDGETS
#include "qt/browser_pdf.h"
#include "qt/preview_window.h"
#endif
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell/main_window.h"

namespace {

void ensureQtApp() {
    static int argc = 1;
    static char name[] = "qt_print_preview_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests may run as root, where the web engine's sandbox cannot start.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static QApplication* app = [] {
        qtfront::registerPreviewScheme();
        return new QApplication(argc, argv);
    }();
    (void)app;
}

std::string outputDir() {
    auto dir = std::filesystem::temp_directory_path() / "quotaris-print-preview";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The page printed into a PDF file, as the preview prints into its printer.
bool printToPdf(const std::string& html, const QString& path) {
    if (!qtfront::loadPreviewDocument(html, 60000)) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return qtfront::printPreviewDocument(&printer, 60000);
}

// The PDF's text in content order, each run of blanks and line breaks one blank.
std::string pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(60000)) return "(pdftotext did not finish)";
    return p.readAllStandardOutput().simplified().toStdString();
}

// A project on the main window, printed through the menu command.
struct Printed : quotaris::testing::Program {
    Printed() {
        using namespace quotaris;
        advance(800);
        TForm1& m = main();
        windows->Form40->ComboBox(1).setText("English");
        TForm29& f = *windows->Form29;
        f.CheckBox(3).setChecked(true);
        f.Memo(1).Lines.assign({"Header line <b>"});
        f.Memo(3).Lines.assign({"Footer line"});
        f.Edit(6).setText("Quotation title");
        f.Edit(7).setText("Field");
        f.Edit(8).setText("Content");
        f.Edit(9).setText("Parameter");
        f.Edit(10).setText("Choice");
        m.Edit(21).Visible = true;
        m.Edit(21).setText("Customer");
        m.Edit(28).setText("Smith & Sons");
        auto slot = [&](int k, const char* name) {
            m.nameEdit(k).Visible = true;
            m.nameEdit(k).setText(name);
            m.priceEdit(k).Visible = true;
        };
        slot(1, "Span");
        m.valueBox(1).Visible = true;
        m.valueBox(1).setText("Twelve metres");
        m.quantityEdit(1).Visible = true;
        m.quantityEdit(1).setText("2");
        m.priceEdit(1).setText("1500");
        slot(2, "Cabin");
        m.yesNoBox(2).Visible = true;
        m.yesNoBox(2).setChecked(true);
        m.priceEdit(2).setText("900");
        slot(3, "Extras");
        m.chooseButton(3).Visible = true;
        auto& d = static_cast<OptionDialogA&>(m.dialogWindow(3));
        d.option(1).setChecked(true);
        d.renameBuffer(1).setText("Siren");
        m.priceEdit(3).setText("250");
        slot(4, "Note");
        m.freeTextEdit(4).Visible = true;
        m.freeTextEdit(4).setText("Typed <b> stays text");
        m.Edit(138).setText("3");
        m.sumText().setText("7950");
        m.articleCode().setText("SPAN12CAB");
        m.N3->click();
    }
    std::string document() const { return preview.documents.at(0); }
    // The quotation printed again, the note's free text set to text.
    std::string withFreeText(const std::string& text) {
        main().freeTextEdit(4).setText(text);
        main().N3->click();
        return preview.documents.back();
    }
};

// "word0 word1 ..." to about bytes long: one word a line in the document's
// narrow column.
std::string wordsOf(std::size_t bytes) {
    std::string words;
    for (int i = 0; words.size() < bytes; ++i) words += "word" + std::to_string(i) + " ";
    return words;
}

// A server on this machine that counts who connects to it.
struct RemoteServer {
    QTcpServer server;
    int connections = 0;
    RemoteServer() {
        if (!server.listen(QHostAddress::LocalHost)) return;
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                s->close();
            }
        });
    }
    bool listening() const { return server.isListening(); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(server.serverPort()); }
};

// The system's browser, when there is one, makes the preview's pages.
bool haveBrowser() {
#ifdef QUOTARIS_QT_PDF_WIDGETS
    qtfront::BrowserPdf::useSystemProgram();
    return !qtfront::BrowserPdf::program().isEmpty();
#else
    return false;
#endif
}

// Every value of the printed project, in the order the quotation holds them.
void expectEveryValueInOrder(const std::string& text) {
    const std::vector<std::string> inOrder = {
        "Header line <b>", "Quotation title", "Field", "Content", "Customer", "Smith & Sons", "Parameter",
        "Choice", "Цена, RUB", "Span", "Twelve metres - 2 pcs.", "1500", "Cabin", "900", "Extras", "Siren",
        "250", "Note", "Typed <b> stays text", "Quantity: 3", "Sum: 7950 RUB", "Product ID: SPAN12CAB",
        "Footer line"};
    std::size_t at = 0;
    for (const std::string& piece : inOrder) {
        std::size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing after position " << at << ": " << piece << "\n" << text;
        at = found + piece.size();
    }
}

TEST(PrintPreview, PdfHoldsEveryValueInOrder) {
    ensureQtApp();
    ASSERT_TRUE(qtfront::webPreviewAvailable());
    Printed p;
    const QString pdf = QString::fromStdString(outputDir() + "/quotation.pdf");
    ASSERT_TRUE(printToPdf(p.document(), pdf));
    expectEveryValueInOrder(pdfText(pdf));
}

TEST(PrintPreview, LargeDocumentRendersWhole) {
    ensureQtApp();
    Printed p;
    quotaris::TForm1& m = p.main();
    std::string big;
    big.reserve(3u << 20);
    for (int i = 0; big.size() < (3u << 20); ++i) big += "word" + std::to_string(i) + " ";
    m.freeTextEdit(4).setText("BEGIN " + big + " END-OF-TEXT");
    m.N3->click();
    const std::string doc = p.preview.documents.back();
    ASSERT_GT(doc.size(), 3u << 20);
    // Laid out whole: the page's text runs from the first to the last piece.
    ASSERT_TRUE(qtfront::loadPreviewDocument(doc, 60000));
    const std::string text = qtfront::loadedDocumentText(60000);
    EXPECT_GT(text.size(), 3u << 20);
    EXPECT_NE(text.find("BEGIN"), std::string::npos);
    EXPECT_NE(text.find("END-OF-TEXT"), std::string::npos);
    EXPECT_NE(text.find("Footer line"), std::string::npos);
}

TEST(PrintPreview, DialogShowsTheQuotation) {
    ensureQtApp();
    Printed p;
    qtfront::QtPrintPreviewService service;
    QImage shot;
    service.onShown = [&](QDialog& dlg) {
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        shot = dlg.grab().toImage();
        dlg.reject();
    };
    QElapsedTimer clock;
    clock.start();
    service.preview(p.document());
    EXPECT_LT(clock.elapsed(), 120000);
    ASSERT_FALSE(shot.isNull());
    const std::string path = outputDir() + "/preview.png";
    shot.save(QString::fromStdString(path));
    // The page shows dark text somewhere on white.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (qGray(shot.pixel(x, y)) < 60) ++dark;
    EXPECT_GT(dark, 50) << path;
}

// Long free texts still reach a shown preview with its pages drawn: ten
// megabytes typed as one run, and of words (many lines, thousands of pages).
// The built-in engine pages words in time that grows with their square, so
// the ten megabytes of words are for the system's browser. The bounds are
// generous; the speed is in the benchmark.
TEST(PrintPreview, LongFreeTextStillPreviews) {
    ensureQtApp();
    struct Case {
        const char* what;
        std::string text;
        bool browserOnly;
    };
    const std::vector<Case> cases = {{"10 MB in one run", std::string(10u << 20, 'x'), false},
                                     {"100 KB of words", wordsOf(100000), false},
                                     {"10 MB of words", wordsOf(10u << 20), true}};
    const bool browser = haveBrowser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.browserOnly && !browser) continue;
        Printed p;
        const std::string doc = p.withFreeText(c.text);
        ASSERT_GT(doc.size(), c.text.size());
        qtfront::QtPrintPreviewService service;
        int pages = 0;
        service.onShown = [&](QDialog& dlg) {
            pages = quotaris::testing::shownPageCount(dlg);
            dlg.reject();
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(service.preview(doc));
        EXPECT_LT(clock.elapsed(), 600000);
        EXPECT_GE(pages, 1);
        std::printf("%s: shown in %lld ms, %d pages\n", c.what, static_cast<long long>(clock.elapsed()), pages);
    }
}

#ifdef QUOTARIS_QT_PDF_WIDGETS
// Waits, the loop turning, until done() holds or ms have passed.
template <class Done>
bool waitFor(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 60) ++dark;
    return dark;
}

// Who makes the window's pages: the system's browser when there is one, and
// the built-in engine; the window tests run with each.
struct PageMaker {
    const char* what;
    bool browser;
};

std::vector<PageMaker> pageMakers() {
    std::vector<PageMaker> makers = {{"built-in engine", false}};
    qtfront::BrowserPdf::useSystemProgram();
    if (!qtfront::BrowserPdf::program().isEmpty()) makers.push_back({"system browser", true});
    return makers;
}

// Uses one maker while it lives, then the system's browser again.
struct UsingMaker {
    explicit UsingMaker(const PageMaker& m) {
        if (m.browser)
            qtfront::BrowserPdf::useSystemProgram();
        else
            qtfront::BrowserPdf::setProgram({});
    }
    ~UsingMaker() { qtfront::BrowserPdf::useSystemProgram(); }
};

// A free text of words in the document's narrow column makes many pages:
// the first is shown, the last is reached by scrolling and by the last-page
// command and holds the end of the quotation, and printing through the window
// gives the whole document to a PDF file.
void manyPagesOfWordsAreShownAndPrintedWhole() {
    ensureQtApp();
    Printed p;
    const std::string doc = p.withFreeText("FIRSTWORD " + wordsOf(30000) + "LASTWORD");
    const QString file = QString::fromStdString(outputDir() + "/many-pages.pdf");
    QFile::remove(file);
    qtfront::QtPrintPreviewService service;
    int pages = 0, shownDark = 0, lastByScroll = -1, lastByCommand = -1;
    bool printFailed = true;
    std::string lastPageText;
    service.onShown = [&](QDialog& dlg) {
        auto& window = dynamic_cast<qtfront::PreviewWindow&>(dlg);
        pages = window.pageCount();
        shownDark = darkPixels(window.view()->viewport()->grab().toImage());
        window.grab().save(QString::fromStdString(outputDir() + "/many-pages-first.png"));
        QScrollBar* bar = window.view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        waitFor([&] { return window.currentPage() == pages - 1; }, 5000);
        lastByScroll = window.currentPage();
        // Drawn once in view: the end of the quotation on the last page.
        waitFor([&] { return darkPixels(window.view()->viewport()->grab().toImage()) > 50; }, 5000);
        window.grab().save(QString::fromStdString(outputDir() + "/many-pages-last.png"));
        window.goToPage(0);
        window.goToPage(pages + 10);  // past the end stays on the last page
        lastByCommand = window.currentPage();
        for (int page = std::max(0, pages - 3); page < pages; ++page)
            lastPageText += window.view()->document()->getAllText(page).text().toStdString() + "\n";
        // Printing: no printer here, so the window asks for a PDF file.
        QTimer::singleShot(0, [&] {
            waitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
            if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                chooser->selectFile(file);
                static_cast<QDialog*>(chooser)->accept();
            }
        });
        window.printer().setOutputFormat(QPrinter::PdfFormat);
        window.printDocument();
        printFailed = window.failed();
    };
    EXPECT_NO_THROW(service.preview(doc));
    EXPECT_GT(pages, 20);
    EXPECT_GT(shownDark, 50);
    EXPECT_EQ(lastByScroll, pages - 1);
    EXPECT_EQ(lastByCommand, pages - 1);
    // The last pages end the text and the quotation.
    const std::size_t lastWord = lastPageText.find("LASTWORD");
    EXPECT_NE(lastWord, std::string::npos) << lastPageText;
    EXPECT_NE(lastPageText.find("Footer line", lastWord), std::string::npos) << lastPageText;
    EXPECT_FALSE(printFailed);
    // The file holds every page, from the first word to the footer.
    const std::string text = pdfText(file);
    const std::size_t first = text.find("FIRSTWORD"), last = text.find("LASTWORD");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    EXPECT_NE(text.find("word1000 "), std::string::npos);
    EXPECT_NE(text.find("Footer line", last), std::string::npos);
    QProcess info;
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    const auto count = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(count.hasMatch());
    EXPECT_EQ(count.captured(1).toInt(), pages);
}

TEST(PrintPreview, ManyPagesOfWordsAreShownAndPrintedWhole) {
    for (const PageMaker& m : pageMakers()) {
        SCOPED_TRACE(m.what);
        UsingMaker use(m);
        manyPagesOfWordsAreShownAndPrintedWhole();
    }
}

// A new page layout gives new pages: turned to landscape, the pages are wider
// than high, and more of them, the text's column being as narrow as before.
void landscapeGivesNewPages() {
    ensureQtApp();
    Printed p;
    const std::string doc = p.withFreeText(wordsOf(6000));
    qtfront::QtPrintPreviewService service;
    int portraitPages = 0, landscapePages = 0;
    QSizeF landscapeSize;
    service.onShown = [&](QDialog& dlg) {
        auto& window = dynamic_cast<qtfront::PreviewWindow&>(dlg);
        portraitPages = window.pageCount();
        window.setOrientation(QPageLayout::Landscape);
        if (waitFor([&] { return window.pagesReady(); }, 60000)) {
            landscapePages = window.pageCount();
            landscapeSize = window.view()->document()->pagePointSize(0);
        }
        dlg.reject();
    };
    EXPECT_NO_THROW(service.preview(doc));
    EXPECT_GT(portraitPages, 1);
    EXPECT_GE(landscapePages, 1);
    EXPECT_GT(landscapePages, portraitPages);
    EXPECT_GT(landscapeSize.width(), landscapeSize.height());
}

TEST(PrintPreview, LandscapeGivesNewPages) {
    for (const PageMaker& m : pageMakers()) {
        SCOPED_TRACE(m.what);
        UsingMaker use(m);
        landscapeGivesNewPages();
    }
}

// Closed before its pages came, the preview ends at once and quietly, and the
// next one is not held up by the pages that were being made.
void closedBeforeThePagesCame() {
    ensureQtApp();
    Printed p;
    const std::string longDoc = p.withFreeText(wordsOf(300000));
    qtfront::QtPrintPreviewService service;
    bool shown = false;
    service.onShown = [&](QDialog&) { shown = true; };
    // The window is up at once, its pages still to come.
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = dynamic_cast<qtfront::PreviewWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || closed) return;
        closed = true;
        EXPECT_FALSE(window->pagesReady());
        window->reject();
    });
    poll.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(service.preview(longDoc));
    poll.stop();
    EXPECT_TRUE(closed);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(shown);
    int pages = 0;
    service.onShown = [&](QDialog& dlg) {
        pages = quotaris::testing::shownPageCount(dlg);
        dlg.reject();
    };
    clock.restart();
    EXPECT_NO_THROW(service.preview(p.document()));
    EXPECT_EQ(pages, 1);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(PrintPreview, ClosedBeforeThePagesCame) {
    for (const PageMaker& m : pageMakers()) {
        SCOPED_TRACE(m.what);
        UsingMaker use(m);
        closedBeforeThePagesCame();
    }
}


QString savedPdf(const QByteArray& pdf, const char* name) {
    const QString path = QString::fromStdString(outputDir() + "/" + name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(pdf) != pdf.size()) return {};
    return path;
}

// The page count and the first page's size in points, as the PDF tells them.
struct Sheets {
    int pages = 0;
    QSizeF points;
};

Sheets sheetsOf(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(60000)) return {};
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    Sheets s;
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(out);
    if (pages.hasMatch()) s.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
    if (size.hasMatch()) s.points = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return s;
}

// The folders of the browsers this test started: each runs with its profile
// in the folder of its document.
std::vector<std::string> browserFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string status((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t name = status.rfind(')');
        if (name == std::string::npos) continue;
        std::istringstream fields(status.substr(name + 1));
        std::string state;
        long parent = 0;
        fields >> state >> parent;
        if (parent != static_cast<long>(::getpid())) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string mark = "--user-data-dir=";
        const std::size_t at = line.find(mark);
        if (at == std::string::npos || line.find("quotaris-print-", at) == std::string::npos) continue;
        std::string dir = line.substr(at + mark.size());
        dir = dir.substr(0, dir.find('\0'));
        folders.push_back(std::filesystem::path(dir).parent_path().string());
    }
    return folders;
}

// The sheet the page layout asks for, every value in order on it (the
// Cyrillic column title too: the text is read as UTF-8 whatever character set
// the document names), and no folder left behind.
TEST(BrowserPdf, EveryValueInOrderOnTheSheetAsked) {
    ensureQtApp();
    if (!haveBrowser()) GTEST_SKIP() << "this system has no browser to make PDFs";
    Printed p;
    struct Case {
        const char* what;
        QPageLayout layout;
        QSizeF points;
    };
    const QMarginsF margins(10, 10, 10, 10);
    const std::vector<Case> cases = {
        {"A4 upright", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter),
         {595.3, 841.9}},
        {"Letter turned", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, margins, QPageLayout::Millimeter),
         {792, 612}},
        {"A5 upright", QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, margins, QPageLayout::Millimeter),
         {419.5, 595.3}},
    };
    // The folders the browsers ran with, seen while they ran.
    std::set<std::string> folders;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const std::string& f : browserFolders()) folders.insert(f);
    });
    watch.start(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray pdf = qtfront::makeBrowserPdf(p.document(), c.layout, 120000);
        ASSERT_FALSE(pdf.isEmpty());
        const QString path = savedPdf(pdf, "browser.pdf");
        const Sheets sheets = sheetsOf(path);
        EXPECT_EQ(sheets.pages, 1);
        EXPECT_NEAR(sheets.points.width(), c.points.width(), 1.5);
        EXPECT_NEAR(sheets.points.height(), c.points.height(), 1.5);
        expectEveryValueInOrder(pdfText(path));
    }
    watch.stop();
    EXPECT_TRUE(browserFolders().empty());
    // Each browser's folder goes once its helpers are gone, and stays gone.
    EXPECT_FALSE(folders.empty());
    auto anyLeft = [&] {
        for (const std::string& f : folders)
            if (std::filesystem::exists(f)) return true;
        return false;
    };
    EXPECT_TRUE(waitFor([&] { return !anyLeft(); }, 5000));
    waitFor([] { return false; }, 1000);
    for (const std::string& f : folders) EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

// Wider margins leave less of each sheet to the text: more sheets.
TEST(BrowserPdf, MarginsAreKept) {
    ensureQtApp();
    if (!haveBrowser()) GTEST_SKIP() << "this system has no browser to make PDFs";
    Printed p;
    const std::string doc = p.withFreeText(wordsOf(6000));
    auto pages = [&](double mm) {
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(mm, mm, mm, mm),
                                 QPageLayout::Millimeter);
        return sheetsOf(savedPdf(qtfront::makeBrowserPdf(doc, layout, 120000), "margins.pdf")).pages;
    };
    const int narrow = pages(5), wide = pages(60);
    EXPECT_GT(narrow, 1);
    EXPECT_GT(wide, narrow);
}

// The browser runs no script of the document and fetches nothing beyond it.
TEST(BrowserPdf, NoScriptAndNoRemoteRequest) {
    ensureQtApp();
    if (!haveBrowser()) GTEST_SKIP() << "this system has no browser to make PDFs";
    RemoteServer server;
    ASSERT_TRUE(server.listening());
    const std::string remote = server.address();
    const std::string html = "<html><head><link rel=\"stylesheet\" href=\"" + remote + "/s.css\"></head><body>" +
                             "<img src=\"" + remote + "/x.png\"><iframe src=\"" + remote + "/f\"></iframe>" +
                             "<p id=\"p\">as written</p><script>fetch('" + remote + "/js');" +
                             "document.getElementById('p').textContent = 'script ran';</script></body></html>";
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    const QByteArray pdf = qtfront::makeBrowserPdf(html, layout, 120000);
    ASSERT_FALSE(pdf.isEmpty());
    const std::string text = pdfText(savedPdf(pdf, "local.pdf"));
    EXPECT_NE(text.find("as written"), std::string::npos) << text;
    EXPECT_EQ(text.find("script ran"), std::string::npos) << text;
    EXPECT_EQ(server.connections, 0);
}

// A browser that is missing or ends at once makes no PDF, and says so soon;
// the preview then draws its pages with the built-in engine.
TEST(BrowserPdf, NoUsableBrowserFallsBackToTheEngine) {
    ensureQtApp();
    Printed p;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    for (const char* program : {"/nonexistent/browser", "/bin/false", "/bin/true"}) {
        SCOPED_TRACE(program);
        qtfront::BrowserPdf::setProgram(program);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(qtfront::makeBrowserPdf(p.document(), layout, 60000).isEmpty());
        EXPECT_LT(clock.elapsed(), 30000);
        qtfront::QtPrintPreviewService service;
        int pages = 0;
        service.onShown = [&](QDialog& dlg) {
            pages = quotaris::testing::shownPageCount(dlg);
            dlg.reject();
        };
        EXPECT_NO_THROW(service.preview(p.document()));
        EXPECT_EQ(pages, 1);
    }
    qtfront::BrowserPdf::useSystemProgram();
}

// Dropped half-way, the browser ends and its folder, the document's copy
// with it, is gone; the answer never comes.
TEST(BrowserPdf, CancelEndsTheBrowserAndLeavesNothing) {
    ensureQtApp();
    if (!haveBrowser()) GTEST_SKIP() << "this system has no browser to make PDFs";
    Printed p;
    const std::string doc = p.withFreeText(wordsOf(300000));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    qtfront::BrowserPdf maker;
    bool answered = false;
    maker.start(doc, layout, [&](const QByteArray&) { answered = true; });
    std::vector<std::string> running;
    ASSERT_TRUE(waitFor([&] { return !(running = browserFolders()).empty(); }, 30000));
    ASSERT_EQ(running.size(), 1u);
    const std::string folder = running[0];
    // Only its owner may look into the folder.
    const auto perms = std::filesystem::status(folder).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "quotation.html"));
    maker.cancel();
    EXPECT_TRUE(browserFolders().empty());
    // The folder goes once the browser's helpers are gone, and stays gone.
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(folder); }, 5000));
    waitFor([] { return false; }, 1000);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(answered);
}
#endif

// The page fetches nothing beyond the document: a picture or style sheet
// naming a server is never asked for.
TEST(PrintPreview, NoRemoteRequest) {
    ensureQtApp();
    RemoteServer server;
    ASSERT_TRUE(server.listening());
    const std::string remote = server.address();
    const std::string html = "<html><head><script>fetch('" + remote + "/js')</script><link rel=\"stylesheet\" href=\"" + remote + "/s.css\"></head><body>" +
                             "<img src=\"" + remote + "/x.png\"><iframe src=\"" + remote + "/f\"></iframe>" +
                             "<p>local text</p></body></html>";
    ASSERT_TRUE(qtfront::loadPreviewDocument(html, 60000));
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(server.connections, 0);
    EXPECT_NE(qtfront::loadedDocumentText(60000).find("local text"), std::string::npos);
}

TEST(PrintPreview, ScriptsDoNotRun) {
    ensureQtApp();
    const std::string html =
        "<html><body><p id=\"p\">as written</p>"
        "<script>document.getElementById('p').textContent = 'script ran';</script></body></html>";
    ASSERT_TRUE(qtfront::loadPreviewDocument(html, 60000));
    const std::string text = qtfront::loadedDocumentText(60000);
    EXPECT_NE(text.find("as written"), std::string::npos) << text;
    EXPECT_EQ(text.find("script ran"), std::string::npos) << text;
}

TEST(PrintPreview, FailedLoadIsReported) {
    ensureQtApp();
    // A page that never finishes within no time at all fails the load.
    EXPECT_FALSE(qtfront::loadPreviewDocument("<html><body>x</body></html>", 0));
}

}  // namespace
