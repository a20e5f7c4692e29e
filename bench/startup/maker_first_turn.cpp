// The Maker started as a person starts it, ending at its first loop turn: the
// other half of the start-up comparison.
#include <QCoreApplication>
#include <QTimer>

#include "app/program.h"

int main() {
    return quotaris::runProgram(quotaris::makerEdition(), "quotaris-maker",
                                [](quotaris::WindowSet&) { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
}
