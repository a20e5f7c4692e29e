// The mechanical commands of a recompute pass: the reset, the scheduling, the
// option-rule run and the closing untick walk; and the order in which each
// trigger runs the stages of a pass.
#include <array>
#include <initializer_list>

#include "options/option_dialog.h"
#include "slots/slot_support.h"

namespace quotaris {

namespace {

enum class Stage {
    RebuildPriceTable,       // the parameters window's table from the slots
    Reset,                   // resetPass
    ValueRules,              // value rules of slots 1-30
    TickRules,               // yes/no rules of slots 1-30
    StartRestoreAndTotals,   // the restore and totals steps started here
    Schedule,                // scheduleRestoreAndTotals
    OptionSlotsRules,        // runOptionSlotsRules
    DialogOptionRules,       // options 1-15 of the ticked option's dialog
    FirstDesignOptionRules,  // options 1-15 of the dialogs of slots 1-20
    Untick,                  // runUntickCommand
};

using Order = std::initializer_list<Stage>;
using P = TForm1::PassTrigger;

struct NamedOrder {
    P trigger;
    Order stages;
};

// Each trigger's stages, in the order they run.
const std::array<NamedOrder, 5> kPassOrders{{
    {P::ValueChoice,
     {Stage::Reset, Stage::ValueRules, Stage::TickRules, Stage::StartRestoreAndTotals, Stage::OptionSlotsRules}},
    {P::YesNoSlot1To20, {Stage::Reset, Stage::TickRules, Stage::ValueRules, Stage::Schedule}},
    // No scheduling: the slot's yes/no step starts the restore and the totals.
    {P::YesNoSlot21To30, {Stage::RebuildPriceTable, Stage::Reset, Stage::TickRules, Stage::ValueRules}},
    {P::OptionTick, {Stage::Reset, Stage::DialogOptionRules, Stage::ValueRules, Stage::Untick, Stage::Schedule}},
    // Neither the untick nor the scheduling follows the option rules here.
    {P::Load, {Stage::Reset, Stage::TickRules, Stage::ValueRules, Stage::FirstDesignOptionRules}},
}};

}  // namespace

void TForm1::runRecomputePass(PassTrigger trigger, OptionDialog* dialog) {
    for (const NamedOrder& order : kPassOrders) {
        if (order.trigger != trigger) continue;
        for (Stage stage : order.stages) {
            switch (stage) {
            case Stage::RebuildPriceTable: windows().Form2->rebuildPriceTable(); break;
            case Stage::Reset: resetPass(); break;
            case Stage::ValueRules:
                for (int j = 1; j <= kSlots; ++j) runValueRules(j);
                break;
            case Stage::TickRules:
                for (int j = 1; j <= kSlots; ++j) runTickRules(j);
                break;
            case Stage::StartRestoreAndTotals:
                step(Step::Restore).start();
                step(Step::Totals).start();
                break;
            case Stage::Schedule: scheduleRestoreAndTotals(); break;
            case Stage::OptionSlotsRules: runOptionSlotsRules(); break;
            case Stage::DialogOptionRules: dialog->runAllOptionRules(); break;
            case Stage::FirstDesignOptionRules:
                for (int k = 1; k <= kListSlots; ++k) dialogWindow(k).runAllOptionRules();
                break;
            case Stage::Untick: runUntickCommand(); break;
            }
        }
        return;
    }
}

void TForm1::Button31Click() {
    const TForm3& lists = *windows().Form3;
    for (int k = 1; k <= kSlots; ++k) {
        SavedSelection[k] = ComboBox(k).text();
        ComboBox(k).Items.assignItems(lists.valueList(k).Lines);
    }
    for (int k = 1; k <= kSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) dialogWindow(k).option(j).Enabled = true;
    for (int k = 1; k <= kSlots; ++k) CheckBox(k).Enabled = true;
}

void TForm1::Button32Click() { untickDisabledBoxes(); }

void TForm1::Button33Click() {
    for (int k = 1; k <= kSlots; ++k) {
        if (!chooseButton(k).Visible) continue;
        dialogWindow(k).runAllOptionRules();
    }
}

void TForm1::Button34Click() {
    step(Step::Restore).start();
    step(Step::Totals).start();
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
            for (int j = 1; j <= kOptions; ++j) untickWalk_.push_back(&dialogWindow(k).option(j));
    }
    return untickWalk_;
}

}  // namespace quotaris
