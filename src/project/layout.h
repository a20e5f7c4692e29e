// Every section and key of a project text as data: which window and control
// holds it, in which form, and where the load reads it. The writer and the
// reader walk this one table.
#pragma once

#include <string>
#include <vector>

namespace ui {
class Control;
}

namespace quotaris {

struct WindowSet;

// The window that holds a key.
enum class Holder { Main, Params, Lists, Rules, Print, Settings, Dialog };

// What of the control a key stores.
enum class Prop {
    Text,        // an edit's or drop-down's text
    Caption,     // a label's or check box's caption
    Checked,     // flag: ticked
    Shown,       // flag: visible
    RowPresent,  // flag: an option row is present (shown or being renamed)
    Lines,       // comma text of a memo's lines
    RowCount,    // number: a grid's row count
    Column,      // comma text of a grid column
    Password,    // the edit password in its stored form
    Quantity,    // a whole-number text (reported, not written, when it is not one)
    Width,       // number: window width
    Height,      // number: window height
};

struct LayoutKey {
    std::string section, key;
    Holder holder;
    int slot;  // the dialog's slot for Holder::Dialog
    std::string control;
    Prop prop;
    int column;           // the grid column for Prop::Column
    int loadRow;          // the row of the load order (1..26); 0: never read
    long loadRank;        // order of the load, ascending
    bool missingEmpties;  // a missing key empties the destination
};

constexpr int kLoadRowDialogs = 15;
constexpr int kLoadRowTicks = 22;

// Save order.
const std::vector<LayoutKey>& projectLayout();
// Keys the load reads, in load order.
const std::vector<const LayoutKey*>& projectLoadOrder();
// Sections the load reads (an opened file must hold one).
bool isReadSection(const std::string& section);
std::size_t projectSectionCount();
// The sections in save order.
const std::vector<std::string>& projectSections();

// The control of a key; null when the window has no such control.
ui::Control* layoutControl(const WindowSet& w, const LayoutKey& k);

}  // namespace quotaris
