// The window of the first option-dialog design as built: fifteen option rows,
// the heading and its editor, the row count, the edit toolbar with the price
// column commands, the price header, OK and the hidden texts and steps.
#include "options/option_dialog_a.h"

#include "pricetable/parameters_window.h"
#include "shell/main_window.h"
#include "slots/slot_support.h"

namespace quotaris {

namespace {
// Where the add buttons of rows 2..15 stand until the first row layout moves them.
constexpr int kAddButtonTops[kOptions + 1] = {0,   0,   97,  121, 145, 165, 193, 217,
                                              241, 265, 285, 313, 337, 361, 385, 409};

ui::Font arial(int height, bool bold = false) {
    ui::Font f;
    f.name = "Arial";
    f.height = height;
    f.bold = bold;
    return f;
}
}  // namespace

// Controls are made first and indexed second, because the Flat loops and bindHandlers reach them
// by number.
OptionDialogA::OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : OptionDialog(app, windows, std::move(binding)) {
    defineWindow();
    indexControls();
    // Flat, without a raised frame: the row buttons, the add buttons and OK.
    for (int n = 1; n <= 3 * kOptions; ++n) SpeedButton(n).Flat = true;
    // Reaches SpeedButton53 to SpeedButton66. The heading buttons 46 and 47 and the price commands
    // 48 and 52 are left out of the flat style.
    for (int i = 2; i <= kOptions; ++i) SpeedButton(51 + i).Flat = true;
    SpeedButton(49).Flat = true;
    bindHandlers();
}

// Sets starting positions and visibility only. Button16Click later derives the row columns from
// the price boxes and rename buttons, so moving a column here alone does not hold after a layout.
void OptionDialogA::defineWindow() {
    setCaption("Выбор параметров");
    Color = ui::kWindowColor;
    setBounds(0, 0, 802, 500);

    // The option boxes stand on a borderless sheet, so the rename lock can take them
    // from the person without touching their own enabled state (the rules' exclusion).
    auto& sheet = make<ui::Panel>(nullptr, "OptionSheet", 0, 0, 802, 640);
    sheet.Color = ui::kWindowColor;
    optionSheet_ = &sheet;
    for (int i = 1; i <= kOptions; ++i) {
        // Rows are 24 apart: row 1 stands at 80, row 5 at 176, row 15 at 416.
        const int top = 80 + 24 * (i - 1);
        const std::string n = std::to_string(i);
        auto& box = make<ui::CheckBox>(&sheet, "CheckBox" + n, 136, top, 600, 17);
        box.font = arial(13);
        // optionRowPresent reads this flag, so a new window counts as having exactly one row.
        box.Visible = i == 1;
        auto& buffer = make<ui::Edit>(nullptr, "Edit" + n, 161, top, 600, 21);
        buffer.Visible = false;
        auto& price = make<ui::Edit>(nullptr, "Edit" + std::to_string(32 + i), 40, top, 75, 24);
        price.font = arial(13);
        // The person cannot type a price; RecomputeOption fills the box from the price table.
        price.ReadOnly = true;
        // Edit48 to Edit62, the price copies. The sum is taken from these and not from the price
        // boxes, so a changed price counts only once it is copied.
        add<ui::Edit>(nullptr, "Edit" + std::to_string(47 + i)).Visible = false;
        add<ui::Edit>(nullptr, "Edit" + std::to_string(65 + i)).Visible = false;
        add<ui::Button>(nullptr, "Button" + n).Visible = false;
        // Numbered one above the row, 2 to 16, because Timer1 is the refresh and Timer17 updates
        // the row count.
        makeTimer("Timer" + std::to_string(i + 1), 200);
        // Start rename, delete, confirm: SpeedButton(3i-2), (3i-1), (3i).
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 2), 115, top, 23, 22).Visible = false;
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 1), 16, top, 23, 22).Visible = false;
        // Starts on the same spot as the row's check box, which is hidden while the row is being
        // renamed.
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i), 136, top, 23, 22).Visible = false;
    }
    for (int i = 2; i <= kOptions; ++i) {
        auto& addRow = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(51 + i),
                                             i == 5 || i == 10 ? 912 : 904, kAddButtonTops[i], 130, 22);
        addRow.font = arial(12);
        addRow.setCaption(" Добавить пункт");
        addRow.Visible = false;
    }

    auto& heading = makeLabel(nullptr, "Label1", 176, 40, "");
    heading.font = arial(13, true);
    heading.setCaption("Выберите пункты");
    make<ui::Edit>(nullptr, "Edit16", 176, 39, 297, 21).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton46", 151, 40, 23, 22).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton47", 151, 39, 23, 22).Visible = false;
    auto& count = makeLabel(nullptr, "Label3", 176, 60, "");
    count.font = arial(13);
    count.setCaption("1/15");
    count.Visible = false;

    // The edit toolbar; its visibility is the window's edit mode.
    ToolBar1 = &add<ui::ToolBar>(nullptr, "ToolBar1");
    ToolBar1->Align = ui::Align::Top;
    ToolBar1->setBounds(0, 0, 802, 22);
    ToolBar1->Visible = false;
    make<ui::SpeedButton>(ToolBar1, "SpeedButton52", 0, 0, 88, 22).setCaption("Скрыть цену");
    make<ui::SpeedButton>(ToolBar1, "SpeedButton48", 88, 0, 96, 22).setCaption("Показать цену");
    ToolBar1->arrange();

    // The price header; its visibility is the state of the price column.
    auto& header = make<ui::Panel>(nullptr, "Panel1", 40, 55, 75, 19);
    header.Border = false;
    auto& priceWord = makeLabel(&header, "Label2", 2, 3, "");
    priceWord.font = arial(13, true);
    priceWord.setCaption("Цена,");
    auto& currency = makeLabel(&header, "Label5", 46, 3, "");
    currency.font = arial(13, true);
    currency.setCaption("USD");

    // Left 1350 lies outside the 802 wide window. The button comes into view when Button16Click
    // aligns it with the check boxes and placeOkFor sets its height.
    auto& ok = make<ui::SpeedButton>(nullptr, "SpeedButton49", 1350, 142, 63, 22);
    ok.font = arial(13);
    ok.setCaption("OK");
    add<ui::Button>(nullptr, "Button16").Visible = false;

    // Edit17 and Edit18 hold the two refusal messages of ConfirmOptionRename: text equal to the
    // slot's name, and text equal to another option.
    hiddenEdit("Edit17", "Строка не может совпадать с именем параметра");
    hiddenEdit("Edit18", "Строки не могут содержать одинаковый текст");
    hiddenEdit("Edit63", "");
    Label70 = &add<ui::Label>(nullptr, "Label70");
    Label70->Visible = false;
    hiddenEdit("Edit32", "");
    hiddenEdit("Edit64", "");
    hiddenEdit("Edit65", "");

    makeTimer("Timer1", 100);
    makeTimer("Timer17", 100);
}

// The row number is captured by value, so each handler keeps its own row after the loop ends.
// Rules and look-ups hang on hidden buttons and timers, which lets other code trigger them by a
// click or a start.
void OptionDialogA::bindHandlers() {
    for (int i = 1; i <= kOptions; ++i) {
        CheckBox(i).OnClick = [this, i] { CheckBoxClick(i); };
        Button(i).OnClick = [this, i] { ApplyOptionRules(i); };
        optionTimer(i).OnTimer = [this, i] { RecomputeOption(i); };
        renameButton(i).OnClick = [this, i] { StartOptionRename(i); };
        confirmButton(i).OnClick = [this, i] { ConfirmOptionRename(i); };
        // Row 1 is never deleted: its delete button has no handler.
        if (i >= 2) {
            deleteButton(i).OnClick = [this, i] { DeleteOptionRow(i); };
            addButton(i).OnClick = [this, i] { AddOptionRow(i); };
        }
    }
    Timer(1).OnTimer = [this] { Timer1Timer(); };
    Timer(17).OnTimer = [this] { Timer17Timer(); };
    Edit(63).OnChange = [this] { Edit63Change(); };
    Button(16).OnClick = [this] { Button16Click(); };
    SpeedButton(48).OnClick = [this] { SpeedButton48Click(); };
    SpeedButton(52).OnClick = [this] { SpeedButton52Click(); };
    SpeedButton(46).OnClick = [this] { SpeedButton46Click(); };
    SpeedButton(47).OnClick = [this] { SpeedButton47Click(); };
    SpeedButton(49).OnClick = [this] { SpeedButton49Click(); };
    OnActivate = [this] { FormActivate(); };
}

// --- Tick and look-up

void OptionDialogA::CheckBoxClick(int i) {
    // The rules run before the look-up, since the pass can change which options are ticked or
    // enabled.
    OptionTickPass();
    // The look-up waits for the option's timer, so RecomputeOption reads the tick as the finished
    // pass left it.
    optionTimer(i).start();
}

// Looks up option j's article fragment and price by slot name and caption, then schedules the
// refresh that joins the fragments and sums the copies. It reads the box's present state, so the
// same method serves ticking and unticking.
void OptionDialogA::RecomputeOption(int j) {
    TForm1& m = mainWindow();
    const TForm2& params = *windows().Form2;
    m.takeAffixCopies();
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    ui::CheckBox& box = CheckBox(j);
    if (box.checked()) {
        const ui::StringGrid& table = params.priceTable();
        const std::string name = slotNameEdit().text();
        const std::string caption = box.caption();
        const std::string startMarker = params.blockStartText().text();
        const std::string endMarker = params.blockEndText().text();
        // The scans start at row 1. When no row matches a marker, BlockStart or BlockEnd keeps its
        // earlier value.
        const int rows = table.rowCount();
        // Four scans; in each the last matching row decides.
        for (int r = 1; r < rows; ++r)
            if (table.cell(PriceCol::Name, r) == name && table.cell(PriceCol::Value, r) == startMarker)
                BlockStart = table.cell(PriceCol::Article, r);
        for (int r = 1; r < rows; ++r)
            if (table.cell(PriceCol::Name, r) == name && table.cell(PriceCol::Value, r) == endMarker)
                BlockEnd = table.cell(PriceCol::Article, r);
        slots::takeLastMatchingRow(table, name, caption, OptionFragment[at(j)], priceBox(j));
        slots::takeLastArticlelessRow(table, name, caption, OptionFragment[at(j)], priceBox(j));
    } else {
        // An empty fragment adds nothing when joinBlock runs over the fifteen options, so an
        // unticked option needs no special case there.
        OptionFragment[at(j)].clear();
        priceBox(j).setText("");
    }
    // Rows that are not present must not leave text in the block. A row under rename still counts
    // as present and keeps its values, though its box is hidden.
    for (int k = 1; k <= kOptions; ++k) {
        if (optionRowPresent(k)) continue;
        OptionFragment[at(k)].clear();
        priceBox(k).setText("");
    }
    // Copied after both clearing steps, so the sum sees an empty price when option j is unticked
    // or its row is gone. Only j's copy is updated here.
    priceCopy(j).setText(priceBox(j).text());
    m.step(TForm1::Step::Restore).start();
    refreshStep().start();
    if (j == 7) m.runUntickCommand();
    // Without the stop the timer would fire again and repeat the look-up.
    optionTimer(j).stop();
}

bool OptionDialogA::clientBlockOrder() const { return slot() == 11 && mainWindow().isClientEdition(); }

// In the client order the end marker follows option 7 instead of closing the block. With options 2
// and 9 ticked the result is BlockStart, fragment 2, BlockEnd, fragment 9.
std::string OptionDialogA::joinBlock() const {
    if (!clientBlockOrder()) return OptionDialog::joinBlock();
    std::string block = BlockStart;
    for (int j = 1; j <= 7; ++j) block += OptionFragment[static_cast<std::size_t>(j)];
    block += BlockEnd;
    for (int j = 8; j <= kOptions; ++j) block += OptionFragment[static_cast<std::size_t>(j)];
    return block;
}

// --- Layout, price column, heading, row count, OK

void OptionDialogA::Button16Click() {
    // The order of these loops matters, as each one reads positions set by an earlier one. Price
    // boxes give the rename buttons their tops, rename buttons place the check boxes, and the
    // check boxes place the add buttons, confirm buttons and rename fields.
    for (int i = 1; i <= kOptions; ++i) renameButton(i).Top = priceBox(i).Top;
    for (int i = 1; i <= kOptions; ++i) CheckBox(i).Top = renameButton(i).Top;
    // At the built sizes, with prices shown, a rename button at 115 and 23 wide puts the box at
    // 138. With prices hidden the button stands at 40 and the box at 63.
    for (int i = 1; i <= kOptions; ++i) CheckBox(i).Left = renameButton(i).Left + renameButton(i).Width;
    for (int i = 2; i <= kOptions; ++i) {
        addButton(i).Left = CheckBox(i).Left;
        addButton(i).Top = CheckBox(i).Top;
    }
    for (int i = 1; i <= kOptions; ++i) {
        confirmButton(i).Left = CheckBox(i).Left;
        confirmButton(i).Top = CheckBox(i).Top;
    }
    for (int i = 1; i <= kOptions; ++i) {
        renameBuffer(i).Left = CheckBox(i).Left + 25;
        renameBuffer(i).Top = CheckBox(i).Top;
    }
    Edit(16).Left = CheckBox(1).Left;
    Label(1).Left = CheckBox(1).Left;
    SpeedButton(46).Left = CheckBox(1).Left - 25;
    SpeedButton(47).Left = CheckBox(1).Left - 25;
    // Delete buttons go left of the leftmost visible column: 40 - 25 = 15 beside the price boxes,
    // or 115 - 25 = 90 beside the rename buttons when the parameters window has prices switched
    // off.
    if (Panel(1).Visible && ToolBar1->Visible) {
        const bool showPrice = windows().Form2->showPriceBox().checked();
        for (int i = 2; i <= kOptions; ++i)
            deleteButton(i).Left = (showPrice ? priceBox(i).Left : renameButton(i).Left) - 25;
    }
    SpeedButton(49).Left = CheckBox(1).Left;
    // Edit33 is row 1's price box, so the header stays above the price column.
    Panel(1).Left = Edit(33).Left;
    repaint();
}

void OptionDialogA::SpeedButton48Click() {
    Panel(1).Visible = true;
    for (int i = 1; i <= kOptions; ++i)
        if (optionRowPresent(i)) priceBox(i).Visible = true;
    // Absent rows are moved too, so a row added later already stands in the right column. This
    // comes before layOutRows because the check boxes take their left edge from the rename
    // buttons.
    for (int i = 1; i <= kOptions; ++i) renameButton(i).Left = priceBox(i).Left + priceBox(i).Width;
    layOutRows();
    mainWindow().Button72Click();
}

void OptionDialogA::SpeedButton52Click() {
    for (int i = 1; i <= kOptions; ++i) priceBox(i).Visible = false;
    // 40 is the built left edge of the price boxes, so the rows close up over the hidden column.
    for (int i = 1; i <= kOptions; ++i) renameButton(i).Left = 40;
    Panel(1).Visible = false;
    layOutRows();
    mainWindow().Button72Click();
}

void OptionDialogA::SpeedButton46Click() {
    Edit(16).Visible = true;
    SpeedButton(47).Visible = true;
    // The editor is refilled from the label on each start, so text left by a cancelled edit does
    // not return.
    Edit(16).setText(Label(1).caption());
    Label(1).Visible = false;
    SpeedButton(47).Left = SpeedButton(46).Left;
    SpeedButton(46).Visible = false;
}

void OptionDialogA::SpeedButton47Click() {
    Edit(16).Visible = false;
    SpeedButton(47).Visible = false;
    SpeedButton(46).Visible = true;
    Label(1).Visible = true;
    Label(1).setCaption(Edit(16).text());
}

// Takes the highest present row, not a count. The two agree while rows are added and removed at
// the end: rows 1 to 4 give "4/15".
void OptionDialogA::Timer17Timer() {
    int n = 1;
    for (int i = 1; i <= kOptions; ++i)
        if (optionRowPresent(i)) n = i;
    Label(3).setCaption(std::to_string(n) + "/15");
    rowCountStep().stop();
}

void OptionDialogA::SpeedButton49Click() { hideForm(); }

// Puts OK level with the add button two rows below the last row n, and not above row 4's. After a
// layout, n = 3 uses row 5 at 176 and gives a height of 276; n = 15 has no row below it and uses
// 416 + 60 = 476, height 576. The result follows the add buttons' current tops.
void OptionDialogA::placeOkFor(int n) {
    int reference = n <= 2 ? addButton(4).Top : n <= 13 ? addButton(n + 2).Top : addButton(15).Top;
    int below = n == 14 ? 30 : n == 15 ? 60 : 0;
    SpeedButton(49).Top = reference + below;
    Height = reference + below + 100;
}

void OptionDialogA::FormActivate() {
    if (optionRowPresent(2)) addButton(2).Visible = false;
    for (int i = 1; i <= kOptions; ++i) priceBox(i).Centered = true;
    Label(5).setCaption(windows().Form2->currencyBox().text());
    // The rename fields overlap the option sheet, so they have to lie in front of it.
    for (int i = 1; i <= kOptions; ++i) renameBuffer(i).bringToFront();
    Edit(16).bringToFront();
    if (pricesShown())
        for (int i = 1; i <= kOptions; ++i) renameButton(i).Left = priceBox(i).Left + priceBox(i).Width;
    for (int i = 1; i <= kOptions; ++i)
        if (pricesShown() && optionRowPresent(i)) priceBox(i).Visible = true;
    repaint();
    if (!pricesShown()) {
        for (int i = 1; i <= kOptions; ++i) renameButton(i).Left = 40;
        Panel(1).Visible = false;
        // Runs the whole hide command through its button, so the layout and the main window's
        // Button72Click follow as they do after a person's click.
        SpeedButton(52).click();
    }
    if (editMode()) SpeedButton(46).Visible = true;
    int n = 1;
    for (int i = 1; i <= kOptions; ++i)
        if (optionRowPresent(i)) n = i;
    placeOkFor(n);
    // In edit mode this visits the present rows, and the last one visited decides: with four rows,
    // delete stays on row 4 and add on row 5. Outside edit mode it visits the absent rows instead;
    // row 15 then leaves no add button shown, and the loop over absent rows below hides the rename
    // and delete buttons turned on here.
    for (int i = 1; i <= kOptions; ++i) {
        if (optionRowPresent(i) != editMode()) continue;
        renameButton(i).Visible = true;
        for (int k = 2; k <= kOptions; ++k) deleteButton(k).Visible = false;
        if (i >= 2) deleteButton(i).Visible = true;
        for (int k = 2; k <= kOptions; ++k) addButton(k).Visible = k == i + 1;
    }
    if (editMode() && pricesShown()) {
        const bool showPrice = windows().Form2->showPriceBox().checked();
        for (int i = 2; i <= kOptions; ++i)
            deleteButton(i).Left = (showPrice ? priceBox(i).Left : renameButton(i).Left) - 25;
    }
    // Must come after the loop above, whose button changes it partly takes back.
    for (int i = 1; i <= kOptions; ++i) {
        if (optionRowPresent(i)) continue;
        CheckBox(i).Visible = false;
        renameButton(i).Visible = false;
        if (i >= 2) deleteButton(i).Visible = false;
        priceBox(i).Visible = false;
    }
    if (!pricesShown())
        for (int i = 1; i <= kOptions; ++i) priceBox(i).Visible = false;
    // Layout comes last, once the rename buttons have their final left edge.
    layOutRows();
}

// --- Adding and deleting rows

void OptionDialogA::AddOptionRow(int k) {
    placeOkFor(k);
    // Only the next row's add button stays, so rows are added in order. For k = 15 no button
    // matches, which ends the adding at fifteen.
    for (int i = 2; i <= kOptions; ++i) addButton(i).Visible = i == k + 1;
    // Delete moves to the new last row, which keeps the present rows without gaps.
    for (int i = 2; i <= kOptions; ++i) deleteButton(i).Visible = i == k;
    CheckBox(k).Visible = true;
    renameButton(k).Visible = true;
    deleteButton(k).Visible = true;
    rowCountStep().start();
    // A new row's price box follows the state of the price column.
    priceBox(k).Visible = pricesShown();
}

void OptionDialogA::DeleteOptionRow(int i) {
    rowCountStep().start();
    placeOkFor(i);
    for (int k = 2; k <= kOptions; ++k) addButton(k).Enabled = true;
    // Unticked before the row is hidden, so the option's own handler withdraws its rules, fragment
    // and price copy.
    CheckBox(i).setChecked(false);
    for (int k = 2; k <= kOptions; ++k) addButton(k).Visible = false;
    CheckBox(i).Visible = false;
    renameButton(i).Visible = false;
    deleteButton(i).Visible = false;
    priceBox(i).Visible = false;
    priceBox(i).setText("");
    // Deleting row 2 brings back no delete button, because row 1 cannot be removed.
    if (i >= 3) deleteButton(i - 1).Visible = true;
    addButton(i).Visible = true;
}

// --- Renaming

void OptionDialogA::setRowLock(bool locked) {
    // OK, adding, deleting and other renames are blocked while a rename is open. The confirm
    // buttons stay enabled, since they are the way to finish it.
    SpeedButton(49).Enabled = !locked;
    for (int i = 2; i <= kOptions; ++i) {
        deleteButton(i).Enabled = !locked;
        addButton(i).Enabled = !locked;
    }
    for (int i = 1; i <= kOptions; ++i) renameButton(i).Enabled = !locked;
}

// The field opens with the text it already holds; it is not refilled from the caption here. That
// is why cancelRename has to put the starting text back.
void OptionDialogA::StartOptionRename(int i) {
    setRowLock(true);
    renameStartText_ = renameBuffer(i).text();
    // Set before the box is hidden, so optionRowPresent goes on counting the row. It also disables
    // the option sheet; the rename field is not on that sheet and stays editable.
    setRenameLock(i);
    renameBuffer(i).Visible = true;
    confirmButton(i).Visible = true;
    CheckBox(i).Visible = false;
}

// Refuses a text that another option or the slot itself bears. Captions are the key of the price
// table look-up, so two equal ones would find the same rows.
void OptionDialogA::ConfirmOptionRename(int i) {
    const std::string text = renameBuffer(i).text();
    bool repeats = false;
    // Compares with the captions of all fifteen rows, including those not present, by exact text.
    for (int k = 1; k <= kOptions; ++k)
        if (k != i && CheckBox(k).caption() == text) repeats = true;
    const bool isSlotName = text == slotNameEdit().text();
    const std::string title = mainWindow().message(TForm1::Message::ErrorTitle).text();
    if (repeats) application().messages().show(ui::MessageKind::Plain, title, Edit(18).text());
    if (isSlotName) application().messages().show(ui::MessageKind::Plain, title, Edit(17).text());
    // Both messages can appear in turn. The rename then stays open with its locks, so the person
    // can correct the text.
    if (repeats || isSlotName) return;
    CheckBox(i).setCaption(text);
    renameBuffer(i).Visible = false;
    confirmButton(i).Visible = false;
    // Shown again before setRenameLock(0), so the row counts as present throughout.
    CheckBox(i).Visible = true;
    setRowLock(false);
    setRenameLock(0);
}

// Closes the heading editor and an option rename independently, as both can be open. Neither
// caption changes before its confirm, so only the option's field needs restoring.
void OptionDialogA::cancelRename() {
    if (Edit(16).Visible || SpeedButton(47).Visible) {
        Edit(16).Visible = false;
        SpeedButton(47).Visible = false;
        Label(1).Visible = true;
        // The heading's edit button returns only in edit mode.
        SpeedButton(46).Visible = editMode();
    }
    const int i = renamingRow();
    if (i == 0) return;
    renameBuffer(i).setText(renameStartText_);
    renameBuffer(i).Visible = false;
    confirmButton(i).Visible = false;
    CheckBox(i).Visible = true;
    setRowLock(false);
    setRenameLock(0);
}

}  // namespace quotaris
