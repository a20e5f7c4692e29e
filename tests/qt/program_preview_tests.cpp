// The preview as the programs reach it: the web page library loaded at the
// first preview, in a process that started without the web engine, and
// several such programs previewing at the same moment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "preview_pages.h"
#include "qt_loop.h"
#include "qt_warnings.h"
#include "qt/services_qt.h"
#include "qt/web_preview_loader.h"

namespace {

const char* const kRootNote = "Running as root: the print preview's web engine runs without its sandbox.";

void ensureApp() {
    static int argc = 1;
    static char name[] = "program_preview_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        static quotaris::testing::FailOnQtWarnings failOnWarnings;  // to the end of the process
        qtfront::prepareWebPreview();
        return new QApplication(argc, argv);  // lives to the end of the process
    }();
    (void)app;
}

TEST(ProgramPreview, TheLibraryLoadedAtTheFirstPreviewShowsTheQuotation) {
    ensureApp();
    ASSERT_TRUE(qtfront::webPreviewModuleAvailable());
    qtfront::QtPrintPreviewService service;
    int pages = 0;
    service.onShown = [&](QDialog& dlg) {
        pages = quotaris::testing::shownPageCount(dlg);
        dlg.reject();
    };
    const std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>Шкаф 1500</p></body></html>";
    quotaris::testing::ModalWatchdog watchdog(180000);
    EXPECT_NO_THROW(service.preview(html));
    EXPECT_EQ(pages, 1);
    EXPECT_NO_THROW(service.preview(html));  // again, with the library already loaded
    EXPECT_EQ(pages, 1);
}

// Four programs previewing at once each show their page and end; none waits
// for ever. They run as a person starts them, with no word about the web
// engine's sandbox: run as root, each says once that it does without.
TEST(ProgramPreview, FourProgramsPreviewingAtOnceEachShowTheirPage) {
    ensureApp();
    constexpr int kPrograms = 4;
    constexpr int kBoundMs = 240000;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QTWEBENGINE_DISABLE_SANDBOX");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < kPrograms; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=ProgramPreview.TheLibraryLoadedAtTheFirstPreviewShowsTheQuotation"});
        programs.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kPrograms; ++i) {
        SCOPED_TRACE("program " + std::to_string(i + 1));
        QProcess& p = *programs[static_cast<std::size_t>(i)];
        const bool ended = p.waitForFinished(static_cast<int>(std::max<qint64>(1000, kBoundMs - clock.elapsed())));
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        }
        const std::string out = p.readAllStandardOutput().toStdString();
        const std::string err = p.readAllStandardError().toStdString();
        EXPECT_TRUE(ended) << "still running after " << kBoundMs << " ms\n" << out << err;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out << err;
        EXPECT_EQ(p.exitCode(), 0) << out << err;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out << err;
        std::size_t notes = 0;
        for (std::size_t at = err.find(kRootNote); at != std::string::npos; at = err.find(kRootNote, at + 1)) ++notes;
        EXPECT_EQ(notes, ::geteuid() == 0 ? 1u : 0u) << err;
    }
}

}  // namespace
