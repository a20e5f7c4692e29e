// Which control of the main window (and of the neighbouring windows) holds
// which part of parameter slot K. Regular numbers follow a formula; the
// irregular ones are listed in the table behind slotBinding().
#pragma once

#include <string>

namespace quotaris {

constexpr int kSlots = 30;
constexpr int kListSlots = 20;  // slots 1-20 are defined in edit mode

struct SlotBinding {
    int slot;
    int nameEdit;                               // Edit
    int combo;                                  // ComboBox
    int checkBox;                               // CheckBox
    int chooseButton;                           // SpeedButton "Выбрать"
    int freeTextEdit;                           // Edit
    int priceEdit;                              // Edit
    int quantityEdit;                           // Edit, 0 for slots 21-30
    int minusButton;                            // SpeedButton, 0 for slots 21-30
    int plusButton;                             // SpeedButton, 0 for slots 21-30
    int deleteButton;                           // SpeedButton, 0 for slots 21-30
    int addButton;                              // SpeedButton, 0 for slot 1
    int editListButton;                         // SpeedButton
    int toYesNo, toOption, toFreeText, toList;  // SpeedButton kind switches
    int valueRuleButton;                        // Button: value rules of the slot
    int tickRuleButton;                         // Button: yes/no rules of the slot
    int yesNoTimer;                             // Timer: the slot's yes/no step
    int memo;                                   // TForm3.Memo: the full value list
    int yesNoKeyEdit;                           // TForm2.Edit: "(K) V"
    std::string dialogName;                     // the slot's option dialog window
};

// Slot 1..30.
const SlotBinding& slotBinding(int slot);

}  // namespace quotaris
