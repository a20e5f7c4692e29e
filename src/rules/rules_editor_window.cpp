/*
 * Builds the rules editor and runs its commands on the grid that holds the rules, one a row: A's
 * name, A's value, "<>", B's name, B's value. The refresh, also run at each activation, reads the
 * main window's slots into box 1 and their option captions into one hidden memo per slot. Choosing
 * A then fills A's values and the candidates for B, and choosing B fills B's values; both draw
 * option values from the memos, so they depend on an earlier refresh. Writing and deleting both
 * end by dropping blank rows.
 */
#include "rules/rules_editor_window.h"

#include <algorithm>

#include "options/option_dialog.h"
#include "shell/main_window.h"

namespace quotaris {

namespace {

// Holds nothing but characters up to the blank (spaces, tabs, line breaks).
bool blankText(const std::string& s) {
    // The cast matters where char is signed: a byte from 0x80 up, as in UTF-8 Cyrillic, would be
    // negative and pass as a blank. Empty text counts as blank, since all_of holds for an empty
    // range.
    return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) <= 0x20; });
}

bool blankRow(const ui::StringGrid& g, int r) {
    for (int c = 0; c < 6; ++c)
        if (!blankText(g.cell(c, r))) return false;
    return true;
}

// Items visited last to first; blank ones go, the others stay untrimmed.
void removeBlankItems(ui::ComboBox& box) {
    for (int i = box.Items.count() - 1; i >= 0; --i)
        if (blankText(box.Items[i])) box.Items.remove(i);
}

// Deletes, for each line of names in turn, every candidate that contains it.
// An empty name is contained in nothing.
void removeContaining(ui::StringList& candidates, const ui::StringList& names) {
    for (int n = 0; n < names.count(); ++n) {
        const std::string& name = names[n];
        if (name.empty()) continue;
        // From the last item down, so that a removal shifts only items already tested. Containment
        // is by substring: the name "Ток" also removes a candidate "Ток КЗ".
        for (int i = candidates.count() - 1; i >= 0; --i)
            if (candidates[i].find(name) != std::string::npos) candidates.remove(i);
    }
}

}  // namespace

TForm4::TForm4(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form4") {
    setCaption("Настройка правил");
    setClientWidth(931);
    setClientHeight(707);
    Color = ui::kWindowColor;

    auto& band = make<ui::Panel>(nullptr, "Panel1", 0, 0, 931, 325);
    band.Align = ui::Align::Top;
    band.Color = ui::kWindowColor;
    auto arial = [](ui::Control& c) {
        c.font.name = "Arial";
        c.font.height = 13;
    };
    auto label = [&](const std::string& name, int l, int t, const std::string& caption) -> ui::Label& {
        auto& c = add<ui::Label>(&band, name);
        arial(c);
        c.Left = l;
        c.Top = t;
        c.setCaption(caption);
        return c;
    };
    auto button = [&](const std::string& name, int l, int t, int w, int h, const std::string& caption) {
        auto& c = make<ui::SpeedButton>(&band, name, l, t, w, h);
        arial(c);
        c.setCaption(caption);
    };
    auto box = [&](const std::string& name, int l, int t) {
        auto& c = make<ui::ComboBox>(&band, name, l, t, 300, 21);
        arial(c);
        c.DropDownCount = 20;
    };
    auto& heading = add<ui::Label>(&band, "Label3");
    arial(heading);
    heading.font.bold = true;
    heading.Left = 17;
    heading.Top = 16;
    heading.setCaption("Настройка несовместимости параметров");
    button("SpeedButton3", 17, 54, 96, 22, "Обновить");
    label("Label4", 17, 98, "Параметр");
    box("ComboBox1", 17, 120);
    box("ComboBox2", 318, 120);
    label("Label2", 17, 150, "несовместим с");
    box("ComboBox3", 17, 172);
    box("ComboBox4", 318, 172);
    button("SpeedButton1", 17, 212, 121, 25, "Записать правило");
    button("SpeedButton2", 17, 243, 121, 25, "Удалить правило");
    label("Label1", 18, 298, "Список правил");

    auto& strip = make<ui::Panel>(nullptr, "Panel2", 0, 325, 17, 382);
    strip.Align = ui::Align::Left;
    strip.Color = ui::kWindowColor;
    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 17, 325, 914, 382);
    grid.Align = ui::Align::Client;
    grid.setColCount(6);
    grid.setRowCount(1);
    grid.FixedRows = 0;
    grid.FixedCols = 0;
    grid.TopRow = 0;
    grid.RangeSelect = true;
    grid.DefaultRowHeight = 24;

    hiddenEdit("Edit1", "Невозможно добавить");
    // Memo2 to Memo31 keep the option captions of slots 1 to 30, as slot K uses memo K + 1; Memo32
    // and Memo33 are working lists of ComboBox1Change().
    for (int m = 2; m <= 33; ++m) add<ui::Memo>(nullptr, "Memo" + std::to_string(m)).Visible = false;
    indexControls();
    realign();

    OnActivate = [this] { FormActivate(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    SpeedButton(2).OnClick = [this] { SpeedButton2Click(); };
    SpeedButton(3).OnClick = [this] { SpeedButton3Click(); };
    ComboBox(1).OnChange = [this] { ComboBox1Change(); };
    ComboBox(3).OnChange = [this] { ComboBox3Change(); };
    grid.OnMouseWheelDown = [this](bool& handled) { StringGrid1MouseWheelDown(handled); };
    grid.OnMouseWheelUp = [this](bool& handled) { StringGrid1MouseWheelUp(handled); };
    grid.OnSelectCell = [this](int c, int r, bool& can) { StringGrid1SelectCell(c, r, can); };
}

void TForm4::FormActivate() { SpeedButton(3).click(); }

void TForm4::DeleteARow(ui::StringGrid& grid, int row) { grid.deleteRow(row); }

void TForm4::removeBlankRows() {
    ui::StringGrid& g = ruleTable();
    // Bottom up, because a deletion moves the rows below it. The last remaining row stays even
    // when blank, as a grid of one row keeps it.
    for (int r = g.rowCount() - 1; r >= 0; --r)
        if (blankRow(g, r)) DeleteARow(g, r);
}

void TForm4::SpeedButton1Click() {
    const std::string a = ComboBox(1).text(), av = ComboBox(2).text();
    const std::string b = ComboBox(3).text(), bv = ComboBox(4).text();
    ui::StringGrid& g = ruleTable();
    // Rules are compared by their four texts, whole and exact; column 2 is left out, being "<>" in
    // each rule written here. A rule found already present is not written again, and no message is
    // shown for it.
    int equal = 0;
    for (int r = 0, n = g.rowCount(); r < n; ++r)
        if (g.cell(0, r) == a && g.cell(1, r) == av && g.cell(3, r) == b && g.cell(4, r) == bv) ++equal;
    const bool sameSides = a == b && av == bv;
    if (!sameSides && equal == 0) {
        // The first row whose columns 0 to 4 are empty takes the rule; without one, a row is
        // added. With three filled rows target becomes 3 and the row count 4.
        int target = -1;
        for (int r = 0; r < g.rowCount() && target < 0; ++r) {
            bool empty = true;
            for (int c = 0; c <= 4; ++c) empty = empty && g.cell(c, r).empty();
            if (empty) target = r;
        }
        if (target < 0) {
            target = g.rowCount();
            g.setRowCount(target + 1);
        }
        auto stored = [](const std::string& s) { return s.empty() ? std::string(" ") : s; };
        g.setCell(0, target, stored(a));
        g.setCell(1, target, stored(av));
        g.setCell(2, target, "<>");
        g.setCell(3, target, stored(b));
        g.setCell(4, target, stored(bv));
    }
    removeBlankRows();
    // Only the refusal of a rule whose two sides are equal is reported; its text comes from Edit1,
    // which the message catalog lists in three languages.
    if (sameSides) {
        application().Title = windows().Form1->message(TForm1::Message::ErrorTitle).text();
        application().showMessage(Edit(1).text());
    }
}

void TForm4::SpeedButton2Click() {
    ui::StringGrid& g = ruleTable();
    // Cells are emptied first and rows deleted only afterwards, so the selection's bounds name the
    // same rows through the whole loop. With rows 2 to 4 selected, eighteen cells are emptied
    // before any row moves.
    for (int r = g.selectionBottom(); r >= g.selectionTop(); --r)
        for (int c = 0; c < 6; ++c) g.setCell(c, r, "");
    removeBlankRows();
}

void TForm4::StringGrid1MouseWheelDown(bool& handled) {
    ++ruleTable().TopRow;
    handled = true;
}

void TForm4::StringGrid1MouseWheelUp(bool& handled) {
    ui::StringGrid& g = ruleTable();
    if (g.TopRow > 0) --g.TopRow;
    handled = true;
}

void TForm4::StringGrid1SelectCell(int, int, bool&) { ruleTable().RowSelect = true; }

void TForm4::SpeedButton3Click() {
    for (int b = 1; b <= 4; ++b) ComboBox(b).clear();
    const TForm1& main = *windows().Form1;
    for (int k = 1; k <= kSlots; ++k)
        if (main.nameEdit(k).Visible) ComboBox(1).Items.add(main.nameEdit(k).text());
    // The lists are emptied for every slot first, so a slot whose choose button is no longer shown
    // ends with no captions rather than those of an earlier refresh.
    for (int k = 1; k <= kSlots; ++k) optionCaptionList(k).Lines.clear();
    for (int k = 1; k <= kSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) {
            if (!main.chooseButton(k).Visible) continue;
            const ui::CheckBox& option = main.dialogWindow(k).option(j);
            if (option.Visible && !option.caption().empty()) optionCaptionList(k).Lines.add(option.caption());
        }
}

// The kind tests in order: list, option dialog, yes/no; each passing one
// replaces the values, so the last wins.
void TForm4::fillValuesOfSlotsNamed(const std::string& name, ui::ComboBox& box) const {
    const TForm1& main = *windows().Form1;
    // Several slots may bear the same name; each match with a passing test replaces the values
    // again, so the highest-numbered such slot decides. Option captions are those of the last
    // refresh, not the dialog's present ones.
    for (int k = 1; k <= kSlots; ++k) {
        if (main.nameEdit(k).text() != name) continue;
        if (main.valueBox(k).Visible) box.Items.assignItems(main.valueBox(k).Items);
        if (main.chooseButton(k).Visible) box.Items.assignItems(optionCaptionList(k).Lines);
        if (main.yesNoBox(k).Visible) box.Items.assign({main.tickMark().text()});
    }
}

void TForm4::ComboBox1Change() {
    const std::string a = ComboBox(1).text();
    for (int b = 2; b <= 4; ++b) ComboBox(b).clear();
    const TForm1& main = *windows().Form1;
    ui::StringList& candidates = ComboBox(3).Items;
    for (int k = 1; k <= kSlots; ++k)
        if (main.nameEdit(k).Visible) candidates.add(main.nameEdit(k).text());
    fillValuesOfSlotsNamed(a, ComboBox(2));
    removeBlankItems(ComboBox(2));

    ui::StringList& optionSlotNames = Memo(32).Lines;
    ui::StringList& tickSlotNames = Memo(33).Lines;
    optionSlotNames.clear();
    for (int k = 1; k <= kSlots; ++k)
        if (main.chooseButton(k).Visible) optionSlotNames.add(main.nameEdit(k).text());
    tickSlotNames.clear();
    for (int k = 1; k <= kSlots; ++k)
        if (main.yesNoBox(k).Visible) tickSlotNames.add(main.nameEdit(k).text());

    // With an option slot as A, the names of option slots and yes/no slots are removed as B. The
    // first removal takes A's own name too, since A is among the option slot names, so A has to be
    // put back after it.
    for (int k = 1; k <= kSlots; ++k) {
        if (main.nameEdit(k).text() != a || !main.chooseButton(k).Visible) continue;
        removeContaining(candidates, optionSlotNames);
        // A's own name back as the K-th entry; a shorter list takes it at its end.
        if (candidates.count() >= k - 1) candidates.insert(k - 1, a);
        else candidates.add(a);
        removeContaining(candidates, tickSlotNames);
    }
    // With a yes/no slot as A, option slots leave the candidates but other yes/no slots stay. An A
    // that shows neither a choose button nor a yes/no box passes both loops by and keeps every
    // visible name as a candidate.
    for (int k = 1; k <= kSlots; ++k)
        if (main.nameEdit(k).text() == a && main.yesNoBox(k).Visible) removeContaining(candidates, optionSlotNames);
}

void TForm4::ComboBox3Change() {
    ComboBox(4).clear();
    fillValuesOfSlotsNamed(ComboBox(3).text(), ComboBox(4));
    removeBlankItems(ComboBox(4));
}

TForm28::TForm28(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form28") {
    setCaption("Настройка правил");
    setBounds(0, 0, 400, 200);
    indexControls();
}

}  // namespace quotaris
