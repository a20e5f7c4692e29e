// The preview as the programs reach it: the web page library loaded at the
// first preview, in a process that started without the web engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <string>

#include "preview_pages.h"
#include "qt/services_qt.h"
#include "qt/web_preview_loader.h"

namespace {

TEST(ProgramPreview, TheLibraryLoadedAtTheFirstPreviewShowsTheQuotation) {
    static int argc = 1;
    static char name[] = "program_preview_tests";
    static char* argv[] = {name, nullptr};
    qtfront::prepareWebPreview();
    static QApplication* app = new QApplication(argc, argv);  // lives to the end of the process
    (void)app;
    ASSERT_TRUE(qtfront::webPreviewModuleAvailable());
    qtfront::QtPrintPreviewService service;
    int pages = 0;
    service.onShown = [&](QDialog& dlg) {
        pages = quotaris::testing::shownPageCount(dlg);
        dlg.reject();
    };
    const std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>Шкаф 1500</p></body></html>";
    EXPECT_NO_THROW(service.preview(html));
    EXPECT_EQ(pages, 1);
    EXPECT_NO_THROW(service.preview(html));  // again, with the library already loaded
    EXPECT_EQ(pages, 1);
}

}  // namespace
