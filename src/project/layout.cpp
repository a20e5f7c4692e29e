/*
 * Builds the table that ties each project key to a control, a property and a place in the load.
 * The order of the add calls is the save order, while a rank computed for each key gives the
 * separate load order. The table is built once, on first use; the load order holds pointers into
 * it, and the section lists are derived from these two. Since the table is never changed
 * afterwards, the pointers stay valid. layoutControl turns an entry into the live control of a
 * given window set.
 */
#include "project/layout.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "ui/text.h"

namespace quotaris {

namespace {

std::string num(int n) { return std::to_string(n); }

// Both ends are included; from greater than to gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// Keeps the order of the parts and drops no duplicates, so the order written at a call becomes the
// save order of those keys.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Rename box key of option row i, and "E236" for the heading edit (i = 16).
std::string renameKey(int i) { return "E2" + num(i <= 9 ? i : i + 20); }

class Builder {
public:
    // Its size at the time of a call also serves as the default rank inside a load row.
    std::vector<LayoutKey> keys;

    // A key read in load row `row`, in save order within its row unless rank is given.
    void add(const std::string& section, const std::string& key, Holder h, int slot, const std::string& control, Prop p,
             int row, long sub = -1, int column = 0, bool empties = false) {
        // The row weighs a million, so whatever is added must stay below that or a key would slip
        // into the next row. The largest sub, for slot 30, is a little over 30000. Row 0 marks a
        // key that is saved but not loaded, and its rank is unused.
        long rank = row == 0 ? 0 : row * 1000000L + (sub >= 0 ? sub : static_cast<long>(keys.size()));
        keys.push_back({section, key, h, slot, control, p, column, row, rank, empties});
    }
};

// Moving a line here changes the save order, and also the load order of keys in the same row that
// pass no sub. Keys of one section must stay next to each other, because projectSections merges
// only neighbours.
std::vector<LayoutKey> build() {
    Builder b;
    const auto M = Holder::Main, F2 = Holder::Params, D = Holder::Dialog;

    b.add("F2_Chb", "Chb", F2, 0, "CheckBox3", Prop::Checked, 3);
    b.add("Language", "Language", Holder::Settings, 0, "ComboBox1", Prop::Text, 0);
    b.add("form2.edit", "form2.edit1", F2, 0, "Edit1", Prop::Text, 0);
    b.add("form2.edit", "form2.edit2", F2, 0, "Edit2", Prop::Text, 0);
    // n1 is held by Edit118 and n20 by Edit137; Edit138 follows as ngl.
    for (int k = 1; k <= 20; ++k) b.add("integer_n", "n" + num(k), M, 0, "Edit" + num(117 + k), Prop::Quantity, 23);
    b.add("integer_n", "ngl", M, 0, "Edit138", Prop::Quantity, 23);
    for (int k = 1; k <= 20; ++k) b.add("ZnCombo", "ComboBox" + num(k), M, 0, "ComboBox" + num(k), Prop::Text, 26);
    for (int k = 1; k <= 20; ++k) b.add("Chb_2", "b" + num(k), M, 0, "CheckBox" + num(k), Prop::Checked, 25);
    for (int k = 1; k <= 20; ++k) b.add("panel1_" + num(k), "panel1", D, k, "Panel1", Prop::Shown, 24);
    // This is the 86th key, so its rank is 1000085 and the columns get 1000086 to 1000089: the row
    // count is read before the cells.
    b.add("StringGrid", "RowCount", F2, 0, "StringGrid1", Prop::RowCount, 1);
    for (int c = 0; c < 4; ++c) b.add("StringGrid", num(c), F2, 0, "StringGrid1", Prop::Column, 1, -1, c, true);
    b.add("StringGrid2", "RowCount", Holder::Rules, 0, "StringGrid1", Prop::RowCount, 2);
    for (int c = 0; c < 6; ++c)
        b.add("StringGrid2", num(c), Holder::Rules, 0, "StringGrid1", Prop::Column, 2, -1, c, true);
    for (int k = 1; k <= 30; ++k)
        b.add("T", "T" + num(k), Holder::Lists, 0, "Memo" + num(k), Prop::Lines, 13, -1, 0, true);
    {
        const Holder P = Holder::Print;
        b.add("Print", "Print1", P, 0, "ComboBox1", Prop::Text, 14);
        for (int i = 2; i <= 4; ++i) b.add("Print", "Print" + num(i), P, 0, "ComboBox" + num(i), Prop::Text, 14);
        // The edits are numbered four lower than the keys: Print5 is Edit1, Print15 is Edit11.
        for (int i = 5; i <= 15; ++i) b.add("Print", "Print" + num(i), P, 0, "Edit" + num(i - 4), Prop::Text, 14);
        b.add("Print", "Print16", P, 0, "Memo1", Prop::Lines, 14, -1, 0, true);
        b.add("Print", "Print17", P, 0, "Memo3", Prop::Lines, 14, -1, 0, true);
        b.add("Print", "Print18", P, 0, "CheckBox1", Prop::Checked, 14);
        b.add("Print", "Print19", P, 0, "CheckBox3", Prop::Checked, 14);
    }
    // The same check boxes appear under Chb_2 for their tick; here only their visibility is
    // stored, and it is read much earlier (row 6 against 25).
    for (int k = 1; k <= 20; ++k) b.add("Chb_1", "b" + num(k), M, 0, "CheckBox" + num(k), Prop::Shown, 6);
    for (int k = 1; k <= 20; ++k)
        for (int i = 1; i <= kOptions; ++i)
            b.add("CheckForm" + num(k + 5), "Str" + num(i), D, k, "CheckBox" + num(i), Prop::Checked, kLoadRowTicks);
    // The dialogs' rows: saved G, L, C, E2, E2_1, P; loaded C, E2, G, L, E2_1, P.
    for (int k = 1; k <= 30; ++k) {
        const std::string s = num(k);
        // Orders row 15 by dialog, then group, then option. Option 3 of dialog 2 gets 2003 in C,
        // 2023 in E2 and 2043 in G, so the whole of dialog 1 is read before dialog 2. Groups are
        // 20 apart, so an option number of 20 or more would run into the next group.
        auto sub = [k](int group, int i) { return static_cast<long>(k) * 1000 + group * 20 + i; };
        for (int i = 1; i <= kOptions; ++i)
            b.add("G_" + s, "G" + num(i), D, k, "CheckBox" + num(i), Prop::RowPresent, kLoadRowDialogs, sub(2, i));
        b.add("L_" + s, "L1", D, k, "Label2", Prop::Shown, kLoadRowDialogs, sub(3, 1));
        b.add("L_" + s, "L2", D, k, "Label5", Prop::Shown, kLoadRowDialogs, sub(3, 2));
        // The caption is read in a later row than the rest of the dialog, ordered by slot alone.
        b.add("L_" + s, "L3", D, k, "Label1", Prop::Caption, 19, k);
        for (int i = 1; i <= kOptions; ++i)
            b.add("C_" + s, "C" + num(i), D, k, "CheckBox" + num(i), Prop::Caption, kLoadRowDialogs, sub(0, i));
        // The key's number jumps after row 9: option 9 is E29, option 10 is E230.
        for (int i = 1; i <= kOptions; ++i)
            b.add("E2_" + s, renameKey(i), D, k, "Edit" + num(i), Prop::Text, kLoadRowDialogs, sub(1, i));
        b.add("E2_" + s, renameKey(16), D, k, "Edit16", Prop::Text, 21, k);
        // These three become E16, E17 and E18, in this order.
        const char* kept[] = {"Edit32", "Edit64", "Edit65"};
        for (int i = 0; i < 3; ++i)
            b.add("E2_1_" + s, "E1" + num(6 + i), D, k, kept[i], Prop::Text, kLoadRowDialogs, sub(4, i));
        for (int i = 1; i <= kOptions; ++i)
            b.add("P_" + s, "P" + num(i), D, k, "Edit" + num(32 + i), Prop::Text, kLoadRowDialogs, sub(5, i));
    }
    // Names the same panel and property as panel1 of row 24, which is read after this one.
    for (int k = 1; k <= 20; ++k) b.add("price_p1_1_" + num(k), "P3", D, k, "Panel1", Prop::Shown, 20);
    for (int n : concat({range(1, 20), range(81, 85), range(91, 95), range(21, 27), range(28, 34), range(59, 78),
                         range(105, 114)}))
        b.add("EditTxt", "Edit" + num(n) + "Txt", M, 0, "Edit" + num(n), Prop::Text, 7);
    b.add("EditTxt", "Edit80Txt", M, 0, "Edit80", Prop::Text, 4);
    b.add("EditTxt", "title", M, 0, "Label8", Prop::Caption, 4);
    b.add("Edit_p", "Edit_p1", M, 0, "Edit155", Prop::Password, 16);
    b.add("Label7.Caption", "Label7.Caption", M, 0, "Label7", Prop::Caption, 5);
    b.add("Label6.Caption", "Label6.Caption", M, 0, "Label6", Prop::Caption, 5);
    for (int n : concat({range(21, 27), range(1, 20), range(81, 85), range(91, 95), range(36, 55), range(86, 90),
                         range(96, 100), range(59, 78), range(105, 114)}))
        b.add("E3", "E3_" + num(n), M, 0, "Edit" + num(n), Prop::Shown, 8);
    b.add("F1", "EF1_1", M, 0, "Edit35", Prop::Shown, 11);
    b.add("L", "l3_1", M, 0, "Label3", Prop::Shown, 10);
    // Written but not read from here: the load takes these two captions from the Label6.Caption
    // and Label7.Caption sections.
    b.add("L", "L1", M, 0, "Label6", Prop::Caption, 0);
    b.add("L", "L2", M, 0, "Label7", Prop::Caption, 0);
    {
        // The buttons have no regular numbering, so position decides: S1 is SpeedButton77, S2 to
        // S20 are 143 to 161, and S21 to S30 are the ten listed last. The list must keep at least
        // 30 entries, since the loop below indexes it unchecked.
        std::vector<int> choose = {77};
        for (int n = 143; n <= 161; ++n) choose.push_back(n);
        for (int n : {19, 21, 28, 35, 36, 37, 65, 66, 67, 68}) choose.push_back(n);
        for (int k = 1; k <= 30; ++k)
            b.add("S", "S" + num(k), M, 0, "SpeedButton" + num(choose[static_cast<std::size_t>(k - 1)]), Prop::Shown,
                  12);
    }
    for (int k = 1; k <= 30; ++k) b.add("B", "B" + num(k), M, 0, "ComboBox" + num(k), Prop::Shown, 9);
    // An empty control name means the window itself, see layoutControl. Row 0 keeps the saved size
    // out of the load.
    b.add("N", "N17", M, 0, "", Prop::Width, 0);
    b.add("N", "N18", M, 0, "", Prop::Height, 0);
    b.add("A", "A204", F2, 0, "Edit204", Prop::Text, 17);
    b.add("A", "A205", F2, 0, "Edit205", Prop::Text, 17);
    for (const char* box : {"CheckBox16", "CheckBox17", "CheckBox1", "CheckBox2"})
        b.add("A", box, F2, 0, box, Prop::Checked, 17);
    b.add("P", "V", F2, 0, "ComboBox2", Prop::Text, 18);
    // A member of a local object is not moved implicitly; without std::move the whole table would
    // be copied.
    return std::move(b.keys);
}

}  // namespace

const std::vector<LayoutKey>& projectLayout() {
    // The table must not be copied or rebuilt by callers that keep pointers to its entries, as
    // projectLoadOrder does.
    static const std::vector<LayoutKey> layout = build();
    return layout;
}

const std::vector<const LayoutKey*>& projectLoadOrder() {
    static const std::vector<const LayoutKey*> order = [] {
        std::vector<const LayoutKey*> o;
        // Row 0 keys such as Language and N17 drop out here.
        for (const auto& k : projectLayout())
            if (k.loadRow) o.push_back(&k);
        // F2_Chb comes first in the save, but its rank of 3000000 puts it after both grids, which
        // have rows 1 and 2.
        std::stable_sort(o.begin(), o.end(),
                         [](const LayoutKey* a, const LayoutKey* b) { return a->loadRank < b->loadRank; });
        return o;
    }();
    return order;
}

// Blanks around the name and the case of ASCII letters do not matter. A section counts if at least
// one of its keys is loaded: "L" passes through l3_1 although L1 and L2 are not read, while "N"
// fails.
bool isReadSection(const std::string& section) {
    static const std::unordered_set<std::string> read = [] {
        std::unordered_set<std::string> s;
        for (const auto* k : projectLoadOrder()) s.insert(ui::lowerAscii(k->section));
        return s;
    }();
    return read.count(ui::lowerAscii(ui::trim(section))) > 0;
}

const std::vector<std::string>& projectSections() {
    static const std::vector<std::string> sections = [] {
        std::vector<std::string> s;
        // Compares with the previous section only, so a section split into two blocks would be
        // listed, and counted, twice.
        for (const auto& k : projectLayout())
            if (s.empty() || s.back() != k.section) s.push_back(k.section);
        return s;
    }();
    return sections;
}

std::size_t projectSectionCount() { return projectSections().size(); }

// The slot matters only for dialogs, where it picks one of the option dialogs.
ui::Control* layoutControl(const WindowSet& w, const LayoutKey& k) {
    ui::Form* f = nullptr;
    switch (k.holder) {
    case Holder::Main: f = w.Form1; break;
    case Holder::Params: f = w.Form2; break;
    case Holder::Lists: f = w.Form3; break;
    case Holder::Rules: f = w.Form4; break;
    case Holder::Print: f = w.Form29; break;
    case Holder::Settings: f = w.Form40; break;
    case Holder::Dialog: f = &w.optionDialog(k.slot); break;
    }
    // A window the set does not have gives null, so callers must check the result before using it.
    if (!f) return nullptr;
    if (k.control.empty()) return f;
    return f->findControl(k.control);
}

}  // namespace quotaris
