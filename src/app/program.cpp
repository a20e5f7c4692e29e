#include "app/program.h"

#include <QApplication>

#include <cstdio>

#include "qt/frontend.h"
#include "qt/interface_text.h"
#include "qt/services_qt.h"
#include "qt/web_preview_loader.h"
#include "shell/main_window.h"

namespace quotaris {

int runProgram(const Edition& edition, const char* programName, const std::function<void(WindowSet&)>& afterStart) {
    // The program reads no command line: Qt gets only the program's name.
    int argc = 1;
    char name[64];
    std::snprintf(name, sizeof name, "%s", programName);
    char* argv[] = {name, nullptr};
    qtfront::prepareWebPreview();
    QApplication qapp(argc, argv);
    qtfront::substituteFonts();

    qtfront::QtServices services;
    ui::Application app(services.services());
    // The platform's own default title until code sets one: the program's name.
    app.Title = "Quotaris";
    std::unique_ptr<WindowSet> windows = createWindowSet(app, edition);
    qtfront::FrontEnd frontEnd(app);
    services.setFrontEnd(&frontEnd);
    frontEnd.start();
    if (afterStart) afterStart(*windows);
    int rc = qapp.exec();
    // Nothing may reach the front end once it is gone.
    services.setFrontEnd(nullptr);
    app.OnIdle = nullptr;
    return rc;
}

}  // namespace quotaris
