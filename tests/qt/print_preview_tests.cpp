// The quotation in the web preview (offscreen): printed to a PDF whose text
// holds every value in order, a large document, and the preview dialog as a
// person sees it.
#include <gtest/gtest-spi.h>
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "qt_loop.h"
#include "qt_warnings.h"
#include "qt/services_qt.h"
#include "qt/preview_window.h"
#include "qt/web_preview.h"
#include "qt/web_preview_loader.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell/main_window.h"

namespace {

using quotaris::testing::pump;
using quotaris::testing::waitUntil;

// A preview still open this long after it was asked for waits for an answer
// the test never gives.
constexpr int kStuckMs = 300000;

void ensureQtApp() {
    static int argc = 1;
    static char name[] = "qt_print_preview_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        static quotaris::testing::FailOnQtWarnings failOnWarnings;  // to the end of the process
        qtfront::prepareWebPreview();
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// This run's own folder for what the tests write: runs at the same moment
// (several builds on one machine) never meet in a file. Kept for a look when
// a test failed.
struct OutputFolder {
    std::filesystem::path path = quotaris::testing::freshTempFolder("print-preview-" + std::to_string(::getpid()));
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder() {
        std::error_code ignored;
        if (!::testing::UnitTest::GetInstance()->Failed()) std::filesystem::remove_all(path, ignored);
    }
};

std::string outputDir() {
    static OutputFolder folder;
    return folder.path.string();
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

// "word0 word1 ..." to about bytes long.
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

// Every value of the printed project, in the order the quotation holds them.
void expectEveryValueInOrder(const std::string& text) {
    const std::vector<std::string> inOrder = {"Header line <b>",
                                              "Quotation title",
                                              "Field",
                                              "Content",
                                              "Customer",
                                              "Smith & Sons",
                                              "Parameter",
                                              "Choice",
                                              "Цена, RUB",
                                              "Span",
                                              "Twelve metres - 2 pcs.",
                                              "1500",
                                              "Cabin",
                                              "900",
                                              "Extras",
                                              "Siren",
                                              "250",
                                              "Note",
                                              "Typed <b> stays text",
                                              "Quantity: 3",
                                              "Sum: 7950 RUB",
                                              "Product ID: SPAN12CAB",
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

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 60) ++dark;
    return dark;
}

TEST(PrintPreview, DialogShowsTheQuotation) {
    ensureQtApp();
    Printed p;
    qtfront::QtPrintPreviewService service;
    QImage shot;
    QRect window, screen;
    service.onShown = [&](QDialog& dlg) {
        pump(500);
        shot = dlg.grab().toImage();
        window = dlg.frameGeometry();
        screen = dlg.screen()->availableGeometry();
        dlg.reject();
    };
    QElapsedTimer clock;
    clock.start();
    quotaris::testing::ModalWatchdog watchdog(kStuckMs);
    service.preview(p.document());
    EXPECT_LT(clock.elapsed(), 120000);
    ASSERT_FALSE(shot.isNull());
    const std::string path = outputDir() + "/preview.png";
    shot.save(QString::fromStdString(path));
    // The page shows dark text somewhere on white.
    EXPECT_GT(darkPixels(shot), 50) << path;
    // The window fits whole into the screen's free area (smaller here than
    // the size it asks for).
    EXPECT_TRUE(screen.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                         << window.height() << " on " << screen.width() << "x" << screen.height();
}

// Long free texts still reach a shown preview with its pages drawn: a
// megabyte typed as one run, and 100 KB of words (many lines and pages). The
// bounds are generous; the speed, and the longer texts, are in the benchmark.
TEST(PrintPreview, LongFreeTextStillPreviews) {
    ensureQtApp();
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {{"1 MB in one run", std::string(1u << 20, 'x')},
                                     {"100 KB of words", wordsOf(100000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        quotaris::testing::ModalWatchdog watchdog(600000);
        EXPECT_NO_THROW(service.preview(doc));
        EXPECT_LT(clock.elapsed(), 600000);
        EXPECT_GE(pages, 1);
        std::printf("%s: shown in %lld ms, %d pages\n", c.what, static_cast<long long>(clock.elapsed()), pages);
    }
}

// Answers a save dialog as a person does: the file's name typed into its
// field, then Save. (Its own selectFile leaves the field alone once the
// field has the focus, and Save then only opens the folder.)
void answerWith(QFileDialog& chooser, const QString& file) {
    if (auto* field = chooser.findChild<QLineEdit*>("fileNameEdit")) field->setText(file);
    else chooser.selectFile(file);
    static_cast<QDialog&>(chooser).accept();
}

// A long free text of words makes many pages: the first is shown, the last
// is reached by scrolling and by the last-page command and holds the end of
// the quotation, and printing through the window gives the whole document to
// a PDF file.
TEST(PrintPreview, ManyPagesOfWordsAreShownAndPrintedWhole) {
    ensureQtApp();
    Printed p;
    const std::string doc = p.withFreeText("FIRSTWORD " + wordsOf(100000) + "LASTWORD");
    const QString file = QString::fromStdString(outputDir() + "/many-pages.pdf");
    QFile::remove(file);
    qtfront::QtPrintPreviewService service;
    int pages = 0, shownDark = 0, lastByScroll = -1, lastByCommand = -1, asked = 0;
    bool printFailed = true;
    std::string lastPageText;
    service.onShown = [&](QDialog& dlg) {
        auto& window = dynamic_cast<qtfront::PreviewWindow&>(dlg);
        pages = window.pageCount();
        shownDark = darkPixels(window.view()->viewport()->grab().toImage());
        window.grab().save(QString::fromStdString(outputDir() + "/many-pages-first.png"));
        QScrollBar* bar = window.view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        waitUntil([&] { return window.currentPage() == pages - 1; }, 5000);
        lastByScroll = window.currentPage();
        // Drawn once in view: the end of the quotation on the last page.
        waitUntil([&] { return darkPixels(window.view()->viewport()->grab().toImage()) > 50; }, 5000);
        window.grab().save(QString::fromStdString(outputDir() + "/many-pages-last.png"));
        window.goToPage(0);
        window.goToPage(pages + 10);  // past the end stays on the last page
        lastByCommand = window.currentPage();
        for (int page = std::max(0, pages - 3); page < pages; ++page)
            lastPageText += window.view()->document()->getAllText(page).text().toStdString() + "\n";
        // Printing: no printer here, so the window asks for a PDF file, and
        // is answered once the question is up, however long that takes.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible()) return;
            ++asked;
            answerWith(*chooser, file);
        });
        answer.start(20);
        window.printer().setOutputFormat(QPrinter::PdfFormat);
        window.printDocument();
        printFailed = window.failed();
    };
    quotaris::testing::ModalWatchdog watchdog(kStuckMs);
    EXPECT_NO_THROW(service.preview(doc));
    EXPECT_EQ(asked, 1);
    EXPECT_GT(pages, 10);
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

// What stalled a run: asked where to print, the test named a file another
// run had just written, and the question whether to replace it waited for a
// person, over the save dialog and the window. Left waiting like that, every
// window is closed and the test fails saying what was open.
void leaveTheReplaceQuestionOpen() {
    const QString file = QString::fromStdString(outputDir() + "/already-there.pdf");
    {
        QFile there(file);
        ASSERT_TRUE(there.open(QIODevice::WriteOnly));
    }
    QDialog window;
    QTimer::singleShot(0, &window, [&] {
        QFileDialog chooser(&window);
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        QTimer::singleShot(0, &chooser, [&] { answerWith(chooser, file); });
        chooser.exec();
    });
    quotaris::testing::ModalWatchdog watchdog(500);
    window.exec();
}

TEST(PrintPreview, WindowsLeftWaitingAreClosedAndFailTheTest) {
    ensureQtApp();
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(leaveTheReplaceQuestionOpen(), "already-there.pdf already exists");
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A new page layout gives new pages: turned to landscape, the pages are wider
// than high, and their number is another.
TEST(PrintPreview, LandscapeGivesNewPages) {
    ensureQtApp();
    Printed p;
    const std::string doc = p.withFreeText(wordsOf(30000));
    qtfront::QtPrintPreviewService service;
    int portraitPages = 0, landscapePages = 0;
    QSizeF landscapeSize;
    service.onShown = [&](QDialog& dlg) {
        auto& window = dynamic_cast<qtfront::PreviewWindow&>(dlg);
        portraitPages = window.pageCount();
        window.setOrientation(QPageLayout::Landscape);
        if (waitUntil([&] { return window.pagesReady(); }, 60000)) {
            landscapePages = window.pageCount();
            landscapeSize = window.view()->document()->pagePointSize(0);
        }
        dlg.reject();
    };
    quotaris::testing::ModalWatchdog watchdog(kStuckMs);
    EXPECT_NO_THROW(service.preview(doc));
    EXPECT_GT(portraitPages, 1);
    EXPECT_GE(landscapePages, 1);
    EXPECT_NE(landscapePages, portraitPages);
    EXPECT_GT(landscapeSize.width(), landscapeSize.height());
}

// The renderers of this process's web pages: the engine's helpers that its
// helper processes started.
std::vector<pid_t> rendererProcesses() {
    auto parentOf = [](const std::string& pid) -> long {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string status((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t name = status.rfind(')');
        if (name == std::string::npos) return -1;
        std::istringstream fields(status.substr(name + 1));
        std::string state;
        long parent = -1;
        fields >> state >> parent;
        return parent;
    };
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (line.find("QtWebEngineProcess") == std::string::npos) continue;
        const long parent = parentOf(pid);
        if (parent > 1 && parentOf(std::to_string(parent)) == static_cast<long>(::getpid()))
            found.push_back(static_cast<pid_t>(std::stol(pid)));
    }
    return found;
}

// While its pages are made, the preview says so in the texts it was given,
// with a Cancel; the program's loop keeps turning. Cancel ends the work at
// once and quietly, and the next preview is not held up by it.
TEST(PrintPreview, PreparingShowsItselfWithACancelThatEndsTheWork) {
    ensureQtApp();
    Printed p;
    const std::string longDoc = p.withFreeText(wordsOf(1u << 20));
    qtfront::QtPrintPreviewService service;
    quotaris::testing::ModalWatchdog watchdog(kStuckMs);
    bool shown = false;
    service.onShown = [&](QDialog&) { shown = true; };
    QString title, said;
    bool preparing = false, cancelShown = false;
    int beats = 0, beatsWhilePreparing = -1;
    QElapsedTimer sinceUp;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++beats;
        auto* window = dynamic_cast<qtfront::PreviewWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || beatsWhilePreparing >= 0) return;
        if (!sinceUp.isValid()) {
            sinceUp.start();
            beats = 0;
        }
        if (sinceUp.elapsed() < 500) return;
        beatsWhilePreparing = beats;
        window->grab().save(QString::fromStdString(outputDir() + "/preparing.png"));
        title = window->windowTitle();
        preparing = window->preparing() && !window->pagesReady();
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && label->text() != " / 0 ") said = label->text();
        QPushButton* cancel = nullptr;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible()) cancel = b;
        cancelShown = cancel != nullptr;
        if (cancel) cancel->click();
        else window->cancel();
    });
    poll.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(service.preview(longDoc, {"Предварительный просмотр", "Подготовка страниц…"}));
    poll.stop();
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(shown);
    EXPECT_EQ(title.toStdString(), "Предварительный просмотр");
    EXPECT_TRUE(preparing);
    EXPECT_EQ(said.toStdString(), "Подготовка страниц…");
    EXPECT_TRUE(cancelShown);
    EXPECT_GE(beatsWhilePreparing, 3);  // the loop turned while the pages were made
    int pages = 0;
    service.onShown = [&](QDialog& dlg) {
        pages = quotaris::testing::shownPageCount(dlg);
        dlg.reject();
    };
    clock.restart();
    EXPECT_NO_THROW(service.preview(p.document()));
    EXPECT_EQ(pages, 1);
    EXPECT_LT(clock.elapsed(), 20000);
}

// Every wait of the window on its pages ends: on the answer, on a failed or
// missing answer within its bound, on Cancel and on closing the window. What
// was being made is dropped once when the window goes before it came, and an
// answer after that changes nothing.
TEST(PrintPreview, EveryWaitOfTheWindowEnds) {
    ensureQtApp();
    enum class Maker { Answers, AnswersNothing, NeverAnswers };
    enum class Person { Waits, Cancels, ClosesTheWindow };
    struct Case {
        const char* what;
        Maker maker;
        Person person;
        bool failed;
        int abandoned;
    };
    const Case cases[] = {
        {"pages made", Maker::Answers, Person::Waits, false, 0},
        {"no pages made", Maker::AnswersNothing, Person::Waits, true, 0},
        {"no answer within the bound", Maker::NeverAnswers, Person::Waits, true, 1},
        {"cancelled", Maker::NeverAnswers, Person::Cancels, false, 1},
        {"window closed", Maker::NeverAnswers, Person::ClosesTheWindow, false, 1},
    };
    Printed p;
    ASSERT_TRUE(qtfront::loadPreviewDocument(p.document(), 60000));
    QByteArray pdf;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = QString::fromStdString(outputDir() + "/window-case.pdf");
        printer.setOutputFileName(file);
        ASSERT_TRUE(qtfront::printPreviewDocument(&printer, 60000));
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        pdf = in.readAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int abandoned = 0;
        std::function<void(const QByteArray&)> late;
        qtfront::PreviewSource source;
        source.makePdf = [&](const QPageLayout&, std::function<void(const QByteArray&)> done) {
            late = done;
            if (c.maker == Maker::Answers) QTimer::singleShot(100, [done, &pdf] { done(pdf); });
            if (c.maker == Maker::AnswersNothing) QTimer::singleShot(100, [done] { done({}); });
        };
        source.print = [](QPrinter*) { return false; };
        source.abandon = [&] { ++abandoned; };
        source.boundMs = 1500;
        auto window = std::make_unique<qtfront::PreviewWindow>(nullptr, source);
        bool shown = false;
        window->setOnPagesShown([&] {
            shown = true;
            window->reject();
        });
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] {
            if (c.person == Person::Cancels) window->cancel();
            if (c.person == Person::ClosesTheWindow) window->close();
        });
        act.start(300);
        QTimer guard;  // the test itself never hangs
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { window->reject(); });
        guard.start(30000);
        QElapsedTimer clock;
        clock.start();
        window->exec();
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(window->failed(), c.failed);
        EXPECT_EQ(shown, c.maker == Maker::Answers);
        EXPECT_EQ(abandoned, c.abandoned);
        EXPECT_FALSE(window->isVisible());
        // An answer after the window went changes nothing.
        if (late) late(pdf);
        EXPECT_EQ(window->failed(), c.failed);
        window.reset();
        if (late) late(pdf);
    }
}

// The page's renderer ending while the pages are made ends the preview at
// once with the one message; the next preview shows its page.
TEST(PrintPreview, RendererEndingIsReportedOnce) {
    ensureQtApp();
    Printed p;
    const std::string longDoc = p.withFreeText(wordsOf(1u << 20));
    qtfront::QtPrintPreviewService service;
    quotaris::testing::ModalWatchdog watchdog(kStuckMs);
    int killed = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = dynamic_cast<qtfront::PreviewWindow*>(QApplication::activeModalWidget());
        if (!window || !window->preparing() || killed) return;
        for (pid_t pid : rendererProcesses())
            if (::kill(pid, SIGKILL) == 0) ++killed;
    });
    poll.start(100);
    QElapsedTimer clock;
    clock.start();
    int reports = 0;
    try {
        service.preview(longDoc);
    } catch (const std::runtime_error& e) {
        ++reports;
        EXPECT_STREQ(e.what(), "The quotation could not be drawn or printed.");
    }
    poll.stop();
    ASSERT_GT(killed, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_LT(clock.elapsed(), 60000);
    int pages = 0;
    service.onShown = [&](QDialog& dlg) {
        pages = quotaris::testing::shownPageCount(dlg);
        dlg.reject();
    };
    EXPECT_NO_THROW(service.preview(p.document()));
    EXPECT_EQ(pages, 1);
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

// The page's PDF for a page layout, saved as name; empty when none was made.
QString enginePdf(const std::string& html, const QPageLayout& layout, const char* name) {
    const QString path = QString::fromStdString(outputDir() + "/" + name);
    QFile::remove(path);
    if (!qtfront::loadPreviewDocument(html, 60000)) return {};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(layout);
    return qtfront::printPreviewDocument(&printer, 120000) ? path : QString();
}

// The sheet the page layout asks for, with every value in order on it (the
// Cyrillic column title too: the text is read as UTF-8 whatever character set
// the document names).
TEST(PrintPreview, EveryValueInOrderOnTheSheetAsked) {
    ensureQtApp();
    Printed p;
    struct Case {
        const char* what;
        QPageLayout layout;
        QSizeF points;
    };
    const QMarginsF margins(10, 10, 10, 10);
    const std::vector<Case> cases = {
        {"A4 upright",
         QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter),
         {595.3, 841.9}},
        {"Letter turned",
         QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, margins, QPageLayout::Millimeter),
         {792, 612}},
        {"A5 upright",
         QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, margins, QPageLayout::Millimeter),
         {419.5, 595.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = enginePdf(p.document(), c.layout, "sheet.pdf");
        ASSERT_FALSE(path.isEmpty());
        const Sheets sheets = sheetsOf(path);
        EXPECT_GE(sheets.pages, 1);
        EXPECT_NEAR(sheets.points.width(), c.points.width(), 1.5);
        EXPECT_NEAR(sheets.points.height(), c.points.height(), 1.5);
        expectEveryValueInOrder(pdfText(path));
    }
}

// Wider margins leave less of each sheet to the text: more sheets.
TEST(PrintPreview, MarginsAreKept) {
    ensureQtApp();
    Printed p;
    const std::string doc = p.withFreeText(wordsOf(30000));
    auto pages = [&](double mm) {
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(mm, mm, mm, mm),
                                 QPageLayout::Millimeter);
        return sheetsOf(enginePdf(doc, layout, "margins.pdf")).pages;
    };
    const int narrow = pages(5), wide = pages(60);
    EXPECT_GT(narrow, 1);
    EXPECT_GT(wide, narrow);
}

// Where a word stands on the first page: its left and right edges as shares
// of the page's width, and its top in points.
struct WordPlace {
    double left = -1, right = -1, top = -1;
};

WordPlace placeOf(const QString& pdf, const QString& word) {
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    if (!p.waitForFinished(60000)) return {};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto page = QRegularExpression("<page width=\"([\\d.]+)\"").match(out);
    const auto at =
        QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">" +
                           QRegularExpression::escape(word) + "</word>")
            .match(out);
    if (!page.hasMatch() || !at.hasMatch()) return {};
    const double width = page.captured(1).toDouble();
    return {at.captured(1).toDouble() / width, at.captured(3).toDouble() / width, at.captured(2).toDouble()};
}

// The quotation runs across the page at the column widths the print form
// gives: the price column's title stands at the right of the page with the
// form's widths, where a slot's name and quantity stay on one line, and moves
// left with narrower widths typed, where they wrap.
TEST(PrintPreview, QuotationRunsAcrossThePageAtTheFormsWidths) {
    ensureQtApp();
    struct Case {
        const char* what;
        const char *name, *value, *price;
        double priceFrom, priceTo;
        bool oneLine;
        const char* file;
    };
    const Case cases[] = {
        {"the form's widths", "200", "499,5", "60", 0.75, 1.0, true, "widths-form.pdf"},
        {"narrower widths typed", "100", "150", "40", 0.2, 0.5, false, "widths-narrow.pdf"},
    };
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Printed p;
        quotaris::TForm29& form = *p.windows->Form29;
        form.Edit(3).setText(c.name);
        form.Edit(4).setText(c.value);
        form.Edit(5).setText(c.price);
        p.main().N3->click();
        const QString path = enginePdf(p.preview.documents.back(), a4, c.file);
        ASSERT_FALSE(path.isEmpty());
        const WordPlace price = placeOf(path, "Цена,");
        EXPECT_GE(price.right, c.priceFrom);
        EXPECT_LE(price.right, c.priceTo);
        const WordPlace first = placeOf(path, "Twelve"), last = placeOf(path, "pcs.");
        ASSERT_GE(first.top, 0);
        ASSERT_GE(last.top, 0);
        EXPECT_EQ(first.top == last.top, c.oneLine) << first.top << " " << last.top;
    }
}

// The page fetches nothing beyond the document: a picture or style sheet
// naming a server is never asked for.
TEST(PrintPreview, NoRemoteRequest) {
    ensureQtApp();
    RemoteServer server;
    ASSERT_TRUE(server.listening());
    const std::string remote = server.address();
    const std::string html = "<html><head><script>fetch('" + remote + "/js')</script><link rel=\"stylesheet\" href=\"" +
                             remote + "/s.css\"></head><body>" + "<img src=\"" + remote + "/x.png\"><iframe src=\"" +
                             remote + "/f\"></iframe>" + "<p>local text</p></body></html>";
    ASSERT_TRUE(qtfront::loadPreviewDocument(html, 60000));
    pump(1000);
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
