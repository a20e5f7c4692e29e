// The rules editor: the rule table, the write and delete commands, the refresh
// and the candidate lists of a rule's four boxes.
#pragma once

#include <string>

#include "shell/window.h"

namespace quotaris {

class TForm4 : public Window {
public:
    TForm4(ui::Application& app, WindowSet& windows);
    // The rules: one a row, no header, at least one row.
    ui::StringGrid& ruleTable() const { return StringGrid(1); }
    // Slot K's option captions as the last refresh found them.
    ui::Memo& optionCaptionList(int k) const { return Memo(k + 1); }
    // A rule's four boxes: 1 parameter A, 2 its value, 3 parameter B, 4 its value.
    ui::ComboBox& ruleBox(int i) const { return ComboBox(i); }
    ui::SpeedButton& writeRuleButton() const { return SpeedButton(1); }  // "Записать правило"

    void FormActivate();
    void SpeedButton1Click();  // write a rule
    void SpeedButton2Click();  // delete the selected rules
    void SpeedButton3Click();  // refresh
    void ComboBox1Change();    // parameter A chosen
    void ComboBox3Change();    // parameter B chosen
    void StringGrid1MouseWheelDown(bool& handled);
    void StringGrid1MouseWheelUp(bool& handled);
    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    // Deletes a row; a grid of one row keeps it.
    static void DeleteARow(ui::StringGrid& grid, int row);

private:
    void removeBlankRows();
    // Fills box with the values slot K offers a rule, by the kind tests of slot
    // K in order; the last passing test wins.
    void fillValuesOfSlotsNamed(const std::string& name, ui::ComboBox& box) const;
};

// The single-rule window, never shown.
class TForm28 : public Window {
public:
    TForm28(ui::Application& app, WindowSet& windows);
};

}  // namespace quotaris
