// Development tool: starts an edition, waits for the start-up step, saves a
// picture of the main window and quits.
//   quotaris-screenshot FILE.png [maker|viewer]
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "qt/screenshot.h"
#include "shell/tform1.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.png [maker|viewer]\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    bool viewer = argc > 2 && std::strcmp(argv[2], "viewer") == 0;
    int status = 0;
    int rc = quotaris::runProgram(viewer ? quotaris::viewerEdition() : quotaris::makerEdition(),
                                  "quotaris-screenshot", [&](quotaris::WindowSet& w) {
                                      QTimer::singleShot(1500, [&w, out, &status] {
                                          if (!qtfront::grabWindow(*w.Form1, out)) status = 1;
                                          QCoreApplication::exit(0);
                                      });
                                  });
    return rc ? rc : status;
}
