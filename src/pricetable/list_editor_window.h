// The list editor: holds the thirty full value lists.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm3 : public Window {
public:
    TForm3(ui::Application& app, WindowSet& windows);
    ui::Memo& valueList(int slot) const { return Memo(slot); }
    // The name of the slot whose list is shown.
    ui::Edit& slotNameText() const { return Edit(1); }
    ui::SpeedButton& applyButton() const { return SpeedButton(1); }  // "Применить"

    // --- Opening and applying the lists
    void FormActivate();
    void SpeedButton1Click();  // "Применить"
    void Timer1Timer();        // the window back after a refused line
    ui::Timer& reshowStep() const { return Timer(1); }
};

}  // namespace quotaris
