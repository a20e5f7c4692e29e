// The option dialogs of slots 21-30: one window per slot, fifteen option rows
// whose rule handlers look their article fragment and price up at once.
#include "options/option_dialog.h"

#include "pricetable/parameters_window.h"
#include "shell/main_window.h"

namespace quotaris {

namespace {

constexpr std::array<int, kOptions + 1> kBoxTop = {0,   73,  97,  120, 144, 168, 192, 216,
                                                   240, 263, 288, 312, 336, 360, 384, 410};
// Row i's line: its price box and its add button stand on it.
constexpr int rowLine(int i) { return 72 + 24 * (i - 1); }

void arial(ui::Control& c, int px, bool bold = false) {
    c.font.name = "Arial";
    c.font.height = px;
    c.font.bold = bold;
}

}  // namespace

OptionDialogB::OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : OptionDialog(app, windows, std::move(binding)) {
    setCaption(binding_.formName.substr(1));  // "Form30" .. "Form39"
    font.name = "Tahoma";
    font.setSizePt(8);
    Color = ui::kWindowColor;
    setBounds(0, 0, 802, 500);

    // The option boxes stand on a borderless sheet the size of the window, so the
    // rename lock can take them from the person without touching their own
    // enabled state, which is the rules' exclusion.
    auto& sheet = make<ui::Panel>(nullptr, "OptionSheet", 0, 0, 802, 500);
    sheet.Color = ui::kWindowColor;
    optionSheet_ = &sheet;
    for (int i = 1; i <= kOptions; ++i) {
        const std::string n = std::to_string(i);
        const int line = rowLine(i);
        auto& box = make<ui::CheckBox>(&sheet, "CheckBox" + n, 136, kBoxTop[i], 593, 17);
        arial(box, 13);
        box.Visible = i == 1;
        auto& buffer = make<ui::Edit>(nullptr, "Edit" + n, 161, line - (i <= 3 ? 2 : 1), 577, 21);
        buffer.Visible = false;
        auto& price = make<ui::Edit>(nullptr, "Edit" + std::to_string(32 + i), 40, line, 75, 24);
        price.ReadOnly = true;
        add<ui::Edit>(nullptr, "Edit" + std::to_string(47 + i)).Visible = false;
        add<ui::Button>(nullptr, "Button" + n).Visible = false;

        const bool narrowRow = i == 12 || i == 13;
        auto& rename = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 2), narrowRow ? 107 : 112,
                                             narrowRow ? line - 1 : line, i == 15 ? 18 : 23, 22);
        rename.Visible = false;
        // Row 1's place for a remove button: row 1 is never removed, so it has no handler.
        auto& remove = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 1),
                                             i == 3 || i == 4 ? 11 : 16, i == 3 ? 116 : line, 23, 22);
        remove.Visible = false;
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i), 1152, kBoxTop[i], 23, 22).Visible = false;
    }
    for (int i = 2; i <= kOptions; ++i) {
        auto& addRow = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(51 + i), 856, rowLine(i), 130, 22);
        arial(addRow, 12);
        addRow.setCaption(" Добавить пункт");
        addRow.Visible = false;
    }

    // The headings are measured once, in the font they are drawn in.
    auto heading = [this](const std::string& name, int l, int t, const std::string& caption) {
        auto& c = add<ui::Label>(nullptr, name);
        arial(c, 13, true);
        c.Left = l;
        c.Top = t;
        c.setCaption(caption);
    };
    heading("Label1", 176, 40, "Выберите пункты");
    make<ui::Edit>(nullptr, "Edit16", 184, 48, 297, 21).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton46", 152, 40, 23, 22).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton47", 472, 42, 23, 22).Visible = false;
    heading("Label2", 42, 48, "Цена,");
    heading("Label5", 85, 48, "USD");

    // The price column's toolbar; nothing shows it, the price option clicks its buttons.
    auto& bar = add<ui::ToolBar>(nullptr, "ToolBar1");
    bar.Align = ui::Align::Top;
    bar.Height = 22;
    bar.Visible = false;
    toolBar_ = &bar;
    make<ui::SpeedButton>(&bar, "SpeedButton48", 0, 0, 96, 22).setCaption("Показать цену");
    make<ui::SpeedButton>(&bar, "SpeedButton52", 0, 0, 88, 22).setCaption("Скрыть цену");
    bar.arrange();
    auto& ok = make<ui::SpeedButton>(nullptr, "SpeedButton49", 136, 440, 63, 22);
    ok.setCaption("OK");
    ok.Visible = false;

    hiddenEdit("Edit63", "");
    // Hidden and never read for its size: measured first when the sum is written.
    add<ui::Label>(nullptr, "Label70").Visible = false;
    for (int n : {32, 64, 65}) hiddenEdit("Edit" + std::to_string(n), "");
    for (int n = 66; n <= 80; ++n) hiddenEdit("Edit" + std::to_string(n), "");
    makeTimer("Timer1", 100);
    indexControls();
    // Flat, without a raised frame: start rename, remove row and add row.
    for (int i = 1; i <= kOptions; ++i) SpeedButton(3 * i - 2).Flat = SpeedButton(3 * i - 1).Flat = true;
    for (int i = 2; i <= kOptions; ++i) SpeedButton(51 + i).Flat = true;
    bindHandlers();
}

void OptionDialogB::bindHandlers() {
    for (int i = 1; i <= kOptions; ++i) {
        // All 150 boxes run the pass, tick or untick alike.
        CheckBox(i).OnClick = [this] { OptionTickPass(); };
        Button(i).OnClick = [this, i] { ButtonClick(i); };
        renameButton(i).OnClick = [this, i] { RenameStartClick(i); };
        confirmButton(i).OnClick = [this, i] { RenameConfirmClick(i); };
        if (i == 1) continue;
        removeButton(i).OnClick = [this, i] { RemoveRowClick(i); };
        addButton(i).OnClick = [this, i] { AddRowClick(i); };
    }
    SpeedButton(46).OnClick = [this] { SpeedButton46Click(); };
    SpeedButton(47).OnClick = [this] { SpeedButton47Click(); };
    SpeedButton(48).OnClick = [this] { SpeedButton48Click(); };
    SpeedButton(52).OnClick = [this] { SpeedButton52Click(); };
    Timer(1).OnTimer = [this] { ComposeOptionBlock(); };
    Edit(63).OnChange = [this] { Edit63Change(); };
    OnActivate = [this] { FormActivate(); };
}

// Button1Click, Button2Click, .., Button15Click
void OptionDialogB::ButtonClick(int j) {
    ApplyOptionRules(j);
    lookUpOption(j);
    // Option 7's handler unticks what the rules of options 1-7 excluded.
    if (j == 7) mainWindow().runUntickCommand();
}

// --- Rows: rename, remove, add

// SpeedButton1Click, SpeedButton4Click, SpeedButton7Click, .., SpeedButton43Click
void OptionDialogB::RenameStartClick(int i) {
    ui::Edit& buffer = renameBuffer(i);
    buffer.show();
    confirmButton(i).show();
    CheckBox(i).hide();
    for (int r = 1; r <= kOptions; ++r) renameButton(r).Enabled = false;
    // The lock is the window's own: a rule's exclusion stays what it was.
    renameStartText_ = buffer.text();
    setRenameLock(i);
}

// SpeedButton3Click, SpeedButton6Click, SpeedButton9Click, .., SpeedButton45Click
void OptionDialogB::RenameConfirmClick(int i) {
    renameBuffer(i).hide();
    confirmButton(i).hide();
    CheckBox(i).setCaption(renameBuffer(i).text());
    CheckBox(i).show();
    endRenameLock();
}

void OptionDialogB::endRenameLock() {
    for (int r = 1; r <= kOptions; ++r) renameButton(r).Enabled = true;
    setRenameLock(0);
}

void OptionDialogB::cancelRename() {
    if (Edit(16).Visible) {
        Edit(16).hide();
        SpeedButton(47).hide();
        Label(1).show();
    }
    if (renamingRow() == 0) return;
    const int i = renamingRow();
    renameBuffer(i).setText(renameStartText_);
    renameBuffer(i).hide();
    confirmButton(i).hide();
    CheckBox(i).show();
    endRenameLock();
}

// SpeedButton5Click, SpeedButton8Click, SpeedButton11Click, .., SpeedButton44Click
void OptionDialogB::RemoveRowClick(int i) {
    // Unticked first, so its chain runs while the row is still present.
    CheckBox(i).setChecked(false);
    for (int r = 2; r <= kOptions; ++r) addButton(r).hide();
    CheckBox(i).hide();
    renameButton(i).hide();
    removeButton(i).hide();
    priceBox(i).hide();
    priceBox(i).setText("");
    if (i >= 3) removeButton(i - 1).show();
    addButton(i).show();
}

// SpeedButton53Click .. SpeedButton66Click
void OptionDialogB::AddRowClick(int i) {
    for (int r = 2; r <= kOptions; ++r) addButton(r).Visible = r == i + 1;
    for (int r = 2; r <= kOptions; ++r) removeButton(r).Visible = r == i;
    CheckBox(i).show();
    renameButton(i).show();
    if (pricesShown()) priceBox(i).show();
}

// --- Heading and price column

void OptionDialogB::SpeedButton46Click() {
    Edit(16).show();
    SpeedButton(47).show();
    Edit(16).setText(Label(1).caption());
    Label(1).hide();
    SpeedButton(47).Left = SpeedButton(46).Left;
    SpeedButton(46).hide();
    Edit(16).Left = Label(1).Left + 5;
    Edit(16).Top = Label(1).Top;
}

void OptionDialogB::SpeedButton47Click() {
    Edit(16).hide();
    SpeedButton(47).hide();
    SpeedButton(46).show();
    Label(1).show();
    Label(1).setCaption(Edit(16).text());
}

void OptionDialogB::SpeedButton48Click() {
    Label(2).show();
    Label(5).show();
    for (int i = 1; i <= kOptions; ++i)
        if (optionRowPresent(i)) priceBox(i).show();
    for (int i = 2; i <= kOptions; ++i) removeButton(i).Left = 16;
}

void OptionDialogB::SpeedButton52Click() {
    for (int i = 1; i <= kOptions; ++i) priceBox(i).hide();
    Label(5).hide();
    Label(2).hide();
    for (int i = 2; i <= kOptions; ++i) removeButton(i).Left = 88;
}

// --- Activation layout

void OptionDialogB::FormActivate() {
    const bool toolBar = toolBar_->Visible;
    for (int i = 1; i <= kOptions; ++i) priceBox(i).Centered = true;
    for (int i = 2; i <= kOptions; ++i) addButton(i).Left = 136;
    for (int i = 1; i <= kOptions; ++i) confirmButton(i).Left = CheckBox(i).Left;
    for (int i = 1; i <= kOptions; ++i) confirmButton(i).Top = CheckBox(i).Top;
    // The currency as the first design's windows show it.
    Label(5).setCaption(windows().Form2->currencyBox().text());
    for (int i = 1; i <= 16; ++i) Edit(i).bringToFront();
    if (!pricesShown()) {
        for (int i = 1; i <= kOptions; ++i) CheckBox(i).Left = 16;
        Label(1).Left = 16;
    } else if (!toolBar) {
        // The rows come back beside the price column, and present rows get their price boxes.
        for (int i = 1; i <= kOptions; ++i) CheckBox(i).Left = 136;
        Label(1).Left = 136;
        for (int i = 1; i <= kOptions; ++i)
            if (optionRowPresent(i)) priceBox(i).show();
    }
    if (toolBar) {
        SpeedButton(46).show();
        for (int i = 1; i <= kOptions; ++i) CheckBox(i).Left = 136;
        Label(1).Left = 176;
    }
    for (int j = 1; j <= kOptions; ++j) {
        if (optionRowPresent(j) != toolBar) continue;
        renameButton(j).show();
        for (int r = 2; r <= kOptions; ++r) removeButton(r).Visible = r == j;
        for (int r = 2; r <= kOptions; ++r) addButton(r).Visible = r == j + 1;
    }
    if (pricesShown() == toolBar)
        for (int i = 2; i <= kOptions; ++i) removeButton(i).Left = 16;
    if (!pricesShown())
        for (int i = 2; i <= kOptions; ++i) removeButton(i).Left = 88;
    for (int j = 1; j <= kOptions; ++j) {
        if (optionRowPresent(j)) continue;
        renameButton(j).hide();
        if (j >= 2) removeButton(j).hide();
        priceBox(j).hide();
    }
    if (!pricesShown())
        for (int i = 1; i <= kOptions; ++i) priceBox(i).hide();
}

// --- Look-up: the second half of Button1Click .. Button15Click

void OptionDialogB::lookUpOption(int j) {
    TForm1& main = mainWindow();
    TForm2& params = *windows().Form2;
    ui::StringGrid& table = params.priceTable();
    ui::CheckBox& box = CheckBox(j);
    main.takeAffixCopies();
    if (box.checked()) {
        const std::string& name = slotNameEdit().text();
        const std::string caption = box.caption();
        const auto [start, end, option] = main.priceRowIndex().find<3>(
            name, {&params.blockStartText().text(), &params.blockEndText().text(), &caption});
        if (start > 0) {
            table.setRow(start);
            BlockStart = table.cell(PriceCol::Article, start);
        }
        if (end > 0) {
            table.setRow(end);
            BlockEnd = table.cell(PriceCol::Article, end);
        }
        if (option > 0) {
            table.setRow(option);
            const std::string article = table.cell(PriceCol::Article, option);
            OptionFragment[j] = ui::trim(article).empty() ? std::string() : article;
            priceBox(j).setText(table.cell(PriceCol::Price, option));
        }
    }
    if (!box.checked()) {
        OptionFragment[j].clear();
        priceBox(j).setText("");
    }
    for (int i = 1; i <= kOptions; ++i) {
        if (optionRowPresent(i)) continue;
        OptionFragment[i].clear();
        priceBox(i).setText("");
    }
    priceCopy(j).setText(priceBox(j).text());
    main.step(TForm1::Step::Restore).start();
    refreshStep().start();
}

}  // namespace quotaris
