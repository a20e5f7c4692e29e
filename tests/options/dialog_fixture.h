// Option slots with their first-design dialogs, rules and price rows, set up as
// the author would have them.
#pragma once

#include <string>
#include <vector>

#include "rules/rules_editor_window.h"
#include "slot_fixture.h"

namespace quotaris::testing {

struct Rule {
    std::string nameA, valueA, nameB, valueB;
};

class DialogWorld : public SlotWorld {
public:
    OptionDialogA& dialog(int slot) const { return *p.windows->dialogA[static_cast<std::size_t>(slot)]; }
    ui::StringGrid& rules() const { return p.windows->Form4->ruleTable(); }

    void setRules(const std::vector<Rule>& list) {
        rules().setRowCount(list.empty() ? 1 : static_cast<int>(list.size()));
        for (int c = 0; c < 6; ++c) rules().setCell(c, 0, "");
        for (std::size_t r = 0; r < list.size(); ++r) {
            int row = static_cast<int>(r);
            rules().setCell(0, row, list[r].nameA);
            rules().setCell(1, row, list[r].valueA);
            rules().setCell(2, row, "-");
            rules().setCell(3, row, list[r].nameB);
            rules().setCell(4, row, list[r].valueB);
        }
    }

    // Slot S as an option slot whose dialog has the given rows present.
    OptionDialogA& optionDialog(int slot, const std::string& name, const std::vector<std::string>& captions) {
        optionSlot(slot, name);
        OptionDialogA& d = dialog(slot);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            int row = static_cast<int>(i) + 1;
            d.CheckBox(row).setCaption(captions[i]);
            d.renameBuffer(row).setText(captions[i]);
            d.CheckBox(row).Visible = true;
            d.priceBox(row).Visible = true;
        }
        return d;
    }

    // The person opens the dialog with its "Выбрать" button.
    OptionDialogA& open(int slot) {
        main().chooseButton(slot).userClick();
        return dialog(slot);
    }

    // Ticks or unticks as the person does, with the window shown.
    void click(int slot, int row) {
        OptionDialogA& d = dialog(slot);
        if (!d.Visible) open(slot);
        d.CheckBox(row).userClick();
    }

    // Past the per-option step (200 ms) and one refresh (100 ms).
    void settle() { p.advance(350); }
};

class DialogTest : public ::testing::Test, public DialogWorld {};

}  // namespace quotaris::testing
