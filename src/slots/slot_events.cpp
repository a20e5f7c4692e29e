/*
 * Connects the main window's slot controls, command buttons and step timers to their handlers,
 * taking the per-slot numbers from the slot bindings and the rest as fixed numbers.
 */
#include "shell/main_window.h"

#include "options/option_dialog.h"

namespace quotaris {

void TForm1::bindSlotEvents() {
    for (int k = 1; k <= kSlots; ++k) {
        const SlotBinding& b = slot(k);
        // Each handler copies k, so it keeps its own slot after the loop has moved on.
        ComboBox(b.combo).OnChange = [this, k] { ComboBoxChange(k); };
        CheckBox(b.checkBox).OnClick = [this, k] { CheckBoxClick(k); };
        Timer(b.yesNoTimer).OnTimer = [this, k] { YesNoStepTimer(k); };
        Button(b.valueRuleButton).OnClick = [this, k] { ApplyValueRules(k); };
        Button(b.tickRuleButton).OnClick = [this, k] { ApplyTickRules(k); };
        // Slots 21-30 have no quantity controls: their binding holds 0 there, which must not be
        // used as a control number.
        if (k > kListSlots) continue;
        Edit(b.quantityEdit).OnChange = [this, k] { RecomputeQuantityPrice(k); };
        SpeedButton(b.minusButton).OnClick = [this, k] { QuantityMinusClick(k); };
        SpeedButton(b.plusButton).OnClick = [this, k] { QuantityPlusClick(k); };
    }
    // The fixed numbers stay clear of the loop's, which takes buttons 1-30 and 35-64 and timers
    // 5-34.
    Button(31).OnClick = [this] { Button31Click(); };
    Button(32).OnClick = [this] { Button32Click(); };
    Button(33).OnClick = [this] { Button33Click(); };
    Button(34).OnClick = [this] { Button34Click(); };
    Button(70).OnClick = [this] { Button70Click(); };
    Button(65).OnClick = [this] { Button65Click(); };
    Timer(2).OnTimer = [this] { Timer2Timer(); };
    Timer(3).OnTimer = [this] { Timer3Timer(); };
    Timer(37).OnTimer = [this] { Timer37Timer(); };
    Timer(38).OnTimer = [this] { Timer38Timer(); };
    Timer(46).OnTimer = [this] { Timer46Timer(); };
    Edit(138).OnChange = [this] { Edit138Change(); };
    sumText().OnChange = [this] { Edit139Change(); };
}

OptionDialog& TForm1::dialogWindow(int k) const { return windows().optionDialog(k); }

}  // namespace quotaris
