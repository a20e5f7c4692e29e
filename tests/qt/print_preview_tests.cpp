// The quotation in the web preview (offscreen): printed to a PDF whose text
// holds every value in order, a large document, and the preview dialog as a
// person sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "headless.h"
#include "options/option_dialog_a.h"
#include "print/tform29.h"
#include "qt/services_qt.h"
#include "qt/web_preview.h"
#include "shell/tform27.h"
#include "shell/tform1.h"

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
        m.Edit(139).setText("7950");
        m.Edit(35).setText("SPAN12CAB");
        m.N3->click();
    }
    std::string document() const { return preview.documents.at(0); }
};

TEST(PrintPreview, PdfHoldsEveryValueInOrder) {
    ensureQtApp();
    ASSERT_TRUE(qtfront::webPreviewAvailable());
    Printed p;
    const QString pdf = QString::fromStdString(outputDir() + "/quotation.pdf");
    ASSERT_TRUE(printToPdf(p.document(), pdf));
    const std::string text = pdfText(pdf);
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
// megabytes typed as one run, and a few hundred kilobytes of words (many
// lines, many pages). The bounds are generous; the speed is in the benchmark.
TEST(PrintPreview, LongFreeTextStillPreviews) {
    ensureQtApp();
    struct Case {
        const char* what;
        std::string text;
    };
    std::string words;
    for (int i = 0; words.size() < 100000; ++i) words += "word" + std::to_string(i) + " ";
    const std::vector<Case> cases = {{"10 MB in one run", std::string(10u << 20, 'x')}, {"100 KB of words", words}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Printed p;
        p.main().freeTextEdit(4).setText(c.text);
        p.main().N3->click();
        const std::string doc = p.preview.documents.back();
        ASSERT_GT(doc.size(), c.text.size());
        qtfront::QtPrintPreviewService service;
        int pages = 0;
        service.onShown = [&](QDialog& dlg) {
            if (auto* widget = dlg.findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
            dlg.reject();
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(service.preview(doc));
        EXPECT_LT(clock.elapsed(), 300000);
        EXPECT_GE(pages, 1);
    }
}

// The page fetches nothing beyond the document: a picture or style sheet
// naming a server is never asked for.
TEST(PrintPreview, NoRemoteRequest) {
    ensureQtApp();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++connections;
            s->close();
        }
    });
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.serverPort());
    const std::string html = "<html><head><script>fetch('" + remote + "/js')</script><link rel=\"stylesheet\" href=\"" + remote + "/s.css\"></head><body>" +
                             "<img src=\"" + remote + "/x.png\"><iframe src=\"" + remote + "/f\"></iframe>" +
                             "<p>local text</p></body></html>";
    ASSERT_TRUE(qtfront::loadPreviewDocument(html, 60000));
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(connections, 0);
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
