// The mechanical commands of a recompute pass: the reset, the scheduling, the
// option-rule run and the closing untick walk.
#include "options/option_dialog.h"
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::Button31Click() {
    const TForm3& lists = *windows().Form3;
    for (int k = 1; k <= kSlots; ++k) {
        SavedSelection[k] = ComboBox(k).text();
        ComboBox(k).Items.assignItems(lists.valueList(k).Lines);
    }
    for (int k = 1; k <= kSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) dialogWindow(k).CheckBox(j).Enabled = true;
    for (int k = 1; k <= kSlots; ++k) CheckBox(k).Enabled = true;
}

void TForm1::Button32Click() { Button(70).click(); }

void TForm1::Button33Click() {
    for (int k = 1; k <= kSlots; ++k) {
        if (!chooseButton(k).Visible) continue;
        for (int j = 1; j <= kOptions; ++j) dialogWindow(k).Button(j).click();
    }
}

void TForm1::Button34Click() {
    Timer(2).start();
    Timer(3).start();
}

void TForm1::Button70Click() {
    // Each untick runs its box's handler at once, which may disable later boxes;
    // the enabled state is therefore read when the box's turn comes. The walk
    // owns its position: a nested walk starts from the first box on its own.
    for (ui::CheckBox* box : untickWalk()) {
        if (!box->Enabled) box->setChecked(false);
    }
}

const std::vector<ui::CheckBox*>& TForm1::untickWalk() const {
    // The 480 boxes live as long as the windows; the order is found once.
    if (untickWalk_.empty()) {
        for (int k = 1; k <= kSlots; ++k) untickWalk_.push_back(&CheckBox(k));
        for (int k = 1; k <= kSlots; ++k)
            for (int j = 1; j <= kOptions; ++j) untickWalk_.push_back(&dialogWindow(k).CheckBox(j));
    }
    return untickWalk_;
}

}  // namespace quotaris
