// The program's window set: every window is created once, in a fixed order
// with the main window first, and lives until the program ends. Windows reach
// each other only through this set.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/application.h"

namespace quotaris {

// Edition markers fixed when the program is built.
struct Edition {
    std::string product = "2";    // "1" Maker, "2" Viewer
    std::string client = "жрд-";  // the client edition is on only for "жрд"
};

Edition makerEdition();
Edition viewerEdition();

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class OptionDialog;
class OptionDialogA;
class OptionDialogB;
class TForm26;
class TForm27;
class TForm28;
class TForm29;
class TForm40;
class TForm45;
class TForm46;
class TForm47;

struct WindowSet {
    ui::Application& app;
    Edition edition;

    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    std::array<OptionDialogA*, 21> dialogA{};  // by slot 1..20 (TForm6, Tform7..Tform25)
    std::array<OptionDialogB*, 31> dialogB{};  // by slot 21..30 (TForm30..TForm39)
    TForm26* Form26 = nullptr;
    TForm27* Form27 = nullptr;
    TForm29* Form29 = nullptr;
    TForm40* Form40 = nullptr;
    TForm28* Form28 = nullptr;
    TForm45* Form45 = nullptr;
    TForm46* Form46 = nullptr;
    TForm47* Form47 = nullptr;

    // The option dialog window of slot 1..30; another number raises std::out_of_range.
    OptionDialog& optionDialog(int slot) const;
};

// Creates the 42 windows in order; the main window's creation handler runs
// while the others do not exist yet.
std::unique_ptr<WindowSet> createWindowSet(ui::Application& app, const Edition& edition);

}  // namespace quotaris
