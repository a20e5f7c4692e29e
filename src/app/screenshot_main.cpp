// Development tool: starts an edition, waits for the start-up step, saves a
// picture of the main window and quits.
//   quotaris-screenshot FILE.png [maker|viewer] [WINDOW]
// WINDOW names another window to show and grab (for example Form40).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program.h"
#include "app/screenshot_steps.h"
#include "qt/screenshot.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.png [maker|viewer] [WINDOW]\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    // Only the exact word "viewer" picks that edition; a misspelling such as "Viewer" starts the
    // maker.
    bool viewer = argc > 2 && std::strcmp(argv[2], "viewer") == 0;
    std::string window = argc > 3 ? argv[3] : "";
    // The timers below write these two by reference, which holds because runProgram returns only
    // after its message loop has ended.
    int status = 0;
    bool unknownWindow = false;
    int rc = quotaris::runProgram(
        viewer ? quotaris::viewerEdition() : quotaris::makerEdition(), "quotaris-screenshot",
        [&](quotaris::WindowSet& w) {
            // This callback runs before the message loop starts, so the 1500 ms count down inside
            // the loop, past the start-up step.
            QTimer::singleShot(1500, [&w, out, window, &status, &unknownWindow] {
                ui::Form* form = window.empty() ? w.Form1 : nullptr;
                for (const auto& f : w.app.forms())
                    if (!window.empty() && f->name() == window) form = f.get();
                if (!form) {
                    unknownWindow = true;
                    // The loop ends with 0 here because the flag carries the failure: main turns
                    // it into exit code 2.
                    QCoreApplication::exit(0);
                    return;
                }
                if (const char* steps = std::getenv("QUOTARIS_SCREENSHOT_STEPS"))
                    w.app.dispatch([&w, s = std::string(steps)] { quotaris::runScreenshotSteps(w, s); });
                if (form != w.Form1) {
                    w.app.dispatch([form] { form->showForm(); });
                }
                // The grab waits another 300 ms in the loop, about 1800 ms after the start, so
                // that the window can be painted first.
                QTimer::singleShot(300, [form, out, &status] {
                    if (!qtfront::grabWindow(*form, out)) status = 1;
                    QCoreApplication::exit(0);
                });
            });
        });
    if (unknownWindow) {
        std::fprintf(stderr, "%s: no window named %s\n", argv[0], window.c_str());
        return 2;
    }
    if (!rc && status) std::fprintf(stderr, "%s: could not save %s\n", argv[0], out.c_str());
    // A failed run outranks a failed save: rc 0 with status 1 gives 1, while any other rc is
    // returned as it is.
    return rc ? rc : status;
}
