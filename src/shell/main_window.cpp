/*
 * Builds the main window in code and gives it its start-up state. The constructor creates the
 * controls, indexes them, binds the handlers and then runs FormCreate, which applies the edition's
 * caption and visibility and lays everything out. Controls are found by numbered names, and
 * slotBinding maps a slot to the numbers of its controls. Many positions in the definition are
 * provisional: the layout methods derive the final ones from neighbouring controls, so their order
 * matters. The remaining handlers scroll the two areas and open or adjust the option dialogs.
 */
#include "shell/main_window.h"

#include <set>

#include "options/option_dialog.h"
#include "shell/paths.h"

namespace quotaris {

namespace {

constexpr int kSlotFont = 13;
// Height for the slot area itself and for the text of the slots after kListSlots; the earlier
// slots use kSlotFont.
constexpr int kSlotAreaFont = 27;

// Sets the weight as well as the height, so a call without the last argument turns bold off.
void setFont(ui::Control& c, int height, bool bold = false) {
    c.font.height = height;
    c.font.bold = bold;
}

}  // namespace

// Binding and layout both reach into controls made by defineWindow, so that call has to stay
// first.
TForm1::TForm1(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form1") {
    defineWindow();
    indexControls();
    bindHandlers();
    FormCreate();
}

// The window definition: every control with the properties it is created with.
void TForm1::defineWindow() {
    setCaption(kProgramName);
    Position = ui::FormPosition::ScreenCenter;
    Color = ui::kWindowColor;
    Width = 850;
    Height = 910;

    auto& menu = add<ui::MainMenu>(nullptr, "MainMenu1");
    Menu = &menu;
    File1 = &add<ui::MenuItem>(&menu, "File1");
    File1->setCaption("Файл");
    auto item = [&](ui::Control* parent, const char* name, const char* caption) {
        auto& m = add<ui::MenuItem>(parent, name);
        m.setCaption(caption);
        return &m;
    };
    // The built-in captions are Russian; applyLanguage rewrites the menu in its MainMenu step.
    N2 = item(File1, "N2", "Новый проект");
    Open = item(File1, "Open", "Открыть проект");
    N1 = item(File1, "N1", "Сохранить проект");
    N3 = item(File1, "N3", "Печать");
    N8 = item(File1, "N8", "Настройки");
    // A menu item in spite of its name, which is why the loop that creates the hidden edits leaves
    // out number 56.
    Edit56 = item(&menu, "Edit56", "Режим редактирования");

    // Collects the numbers of the speed buttons created through the helper below. The later fill
    // loop creates the numbers not found here, so a button added by another route would be created
    // twice.
    std::set<int> placedButtons;
    auto speed = [&](ui::Control* parent, int n, int l, int t, int w, int h, const std::string& caption = {}) {
        auto& b = add<ui::SpeedButton>(parent, "SpeedButton" + std::to_string(n));
        b.setBounds(l, t, w, h);
        b.setCaption(caption);
        placedButtons.insert(n);
        return &b;
    };

    // Edit toolbar, shown in edit mode.
    ToolBar1 = &add<ui::ToolBar>(nullptr, "ToolBar1");
    ToolBar1->Align = ui::Align::Top;
    ToolBar1->Height = 22;
    ToolBar1->Visible = false;
    // The widths 99, 120, 134 and 148 equal those the Russian language switch sets. The left edges
    // are all 0 until arrange() runs, which must follow any change of width, as it does in
    // applyLanguage.
    speed(ToolBar1, 4, 0, 0, 99, 22, "Параметры");
    speed(ToolBar1, 183, 0, 0, 120, 22, "Настройка правил");
    speed(ToolBar1, 5, 0, 0, 134, 22, "Сохранить изменения");
    speed(ToolBar1, 78, 0, 0, 148, 22, "Закрыть редактирование");
    ToolBar1->arrange();

    // Top area: product title and information rows.
    auto& top = add<ui::ScrollBox>(nullptr, "ScrollBox1");
    top.Align = ui::Align::Top;
    top.Height = 277;
    top.Color = ui::kWindowColor;
    auto& title = add<ui::Label>(&top, "Label8");
    setFont(title, 15);
    title.setBounds(24, 15, 0, 0);
    title.setCaption("Наименование изделия");
    // Hidden button 20 is the anchor of the title row: layOutFrame puts button 81, Label8 and
    // Edit80 on its position. Buttons 79 and 80 serve the information and parameter headings in
    // the same way.
    speed(&top, 20, 24, 15, 23, 22)->Visible = false;
    speed(&top, 81, 0, 0, 23, 22)->Visible = false;
    auto& titleEdit = add<ui::Edit>(&top, "Edit80");
    titleEdit.setBounds(24, 15, 297, 24);
    titleEdit.Visible = false;
    auto& infoHeading = add<ui::Label>(&top, "Label7");
    infoHeading.setBounds(24, 61, 0, 0);
    infoHeading.setCaption("Информация о проекте, заказчике и т.д.");
    speed(&top, 79, 24, 61, 23, 22)->Visible = false;
    speed(&top, 82, 0, 0, 23, 22)->Visible = false;
    auto& infoEdit = add<ui::Edit>(&top, "Edit58");
    infoEdit.setBounds(24, 61, 321, 24);
    infoEdit.Visible = false;
    auto& infoCount = add<ui::Label>(&top, "Label15");
    infoCount.setCaption("1/7");
    infoCount.Visible = false;
    // Row i takes Edit 20+i for the name and Edit 27+i for the value, 24 pixels below the row
    // before. Row 3, for example, has Edit23 and Edit30 at top 89 + 48 = 137. Just the first row
    // starts visible.
    for (int i = 1; i <= 7; ++i) {
        // The definition places rows 5 and 7 a few pixels off; the layout straightens them.
        int drift = (i == 5 || i == 7) ? 3 : 0;
        auto& name = add<ui::Edit>(&top, "Edit" + std::to_string(20 + i));
        name.setBounds(24, 89 + 24 * (i - 1), 177, 24);
        name.ReadOnly = true;
        name.Visible = i == 1;
        auto& value = add<ui::Edit>(&top, "Edit" + std::to_string(27 + i));
        value.setBounds(205 + drift, 89 + 24 * (i - 1) + drift, 321, 24);
        value.Visible = i == 1;
        // The first row gets neither of these buttons, and layOutInfoRows skips it in the same
        // way.
        if (i >= 2) {
            speed(&top, 27 + i, 0, 0, 105, 22, "Добавить поле")->Visible = false;
            speed(&top, 20 + i, 0, 0, 23, 22)->Visible = false;
        }
    }

    // Bottom panel: overall quantity, sum, article.
    auto& bottom = add<ui::Panel>(nullptr, "Panel1");
    bottom.Align = ui::Align::Bottom;
    bottom.Height = 157;
    bottom.Color = ui::kWindowColor;
    auto boldLabel = [&](ui::Control* parent, const char* name, const char* caption) {
        auto& l = add<ui::Label>(parent, name);
        setFont(l, 13, true);
        l.setCaption(caption);
        return &l;
    };
    // The controls of this panel are created at 0, 0; placeBottomPanel gives them their places
    // from the widths of the labels.
    boldLabel(&bottom, "Label9", "Количество:");
    auto& qty = add<ui::Edit>(&bottom, "Edit138");
    qty.setBounds(0, 0, 50, 24);
    qty.Border = false;
    qty.MaxLength = 4;  // typing only; any characters
    setFont(qty, 13);
    qty.setText("1");
    boldLabel(&bottom, "Label4", "СУММА:");
    auto& sumCopy = add<ui::Edit>(&bottom, "Edit139");
    sumCopy.Visible = false;
    sumCopy.setBounds(0, 0, 121, 24);
    boldLabel(&bottom, "Label5", "0");
    boldLabel(&bottom, "Label10", "RUB");
    boldLabel(&bottom, "Label1", "Артикул:");
    auto& article = add<ui::Edit>(&bottom, "Edit35");
    article.setBounds(0, 0, 758, 24);
    article.ReadOnly = true;
    article.Border = false;
    setFont(article, 13);

    // Slot area.
    auto& area = add<ui::ScrollBox>(nullptr, "ScrollBox2");
    area.Align = ui::Align::Client;
    area.Color = ui::kWindowColor;
    setFont(area, kSlotAreaFont);
    auto& paramHeading = add<ui::Label>(&area, "Label6");
    paramHeading.setBounds(25, 8, 0, 0);
    paramHeading.setCaption("Параметры");
    speed(&area, 80, 25, 8, 23, 22)->Visible = false;
    speed(&area, 251, 0, 0, 23, 22)->Visible = false;
    auto& paramEdit = add<ui::Edit>(&area, "Edit57");
    paramEdit.setBounds(25, 8, 297, 24);
    paramEdit.Visible = false;
    setFont(paramEdit, kSlotFont);
    auto& rowCount = add<ui::Label>(&area, "Label14");
    setFont(rowCount, 11);
    rowCount.setCaption("1/20");
    rowCount.Visible = false;
    auto& priceHead = add<ui::Panel>(&area, "Panel2");
    // The panel starts above the area's top edge: with top -16 and height 46 it ends at 30, just
    // over the first slot row at 36. Its labels at 22 therefore appear at 6. The left edge is set
    // later by layOutHeadings.
    priceHead.setBounds(0, -16, 95, 46);
    priceHead.Color = ui::kWindowColor;
    auto* priceCaption = boldLabel(&priceHead, "Label3", "Цена,");
    priceCaption->Left = 4;
    priceCaption->Top = 22;
    auto* currency = boldLabel(&priceHead, "Label2", "RUB");
    // Reads the caption's right edge, so the price caption must already have its text and left
    // position.
    currency->Left = priceCaption->right() + 4;
    currency->Top = 22;
    auto& qtyHead = add<ui::Panel>(&area, "Panel3");
    // Same vertical offset as the price heading; layOutSlotRows moves it over the quantity column.
    qtyHead.setBounds(0, -16, 57, 46);
    qtyHead.Color = ui::kWindowColor;
    auto* qtyCaption = boldLabel(&qtyHead, "Label11", "Кол-во");
    qtyCaption->Left = 0;
    qtyCaption->Top = 22;

    // One pass creates the full set of controls for a slot, whatever kind it will show. The slots
    // up to kListSlots get smaller rows with quantity controls; the rest get taller rows without
    // them.
    for (int k = 1; k <= kSlots; ++k) {
        const SlotBinding& b = slotBinding(k);
        bool first = k <= kListSlots;
        // Three blocks of rows: slots 1 to 20 start at 36 with a step of 24, slots 21 to 25 at 530
        // and the rest at 671, both with a step of 27. Slot 2 is at 60, slot 20 at 492 and slot 25
        // at 638.
        int rowTop = first ? 36 + 24 * (k - 1) : (k <= 25 ? 530 + 27 * (k - 21) : 671 + 27 * (k - 26));
        int rowHeight = first ? 24 : 40;
        int textFont = first ? kSlotFont : kSlotAreaFont;
        // Only the first slot's row is visible at the start.
        bool shown = k == 1;

        auto& name = add<ui::Edit>(&area, "Edit" + std::to_string(b.nameEdit));
        name.setBounds(first ? 25 : 24, rowTop, first ? 297 : 121, rowHeight);
        name.ReadOnly = first;
        name.Visible = shown;
        setFont(name, textFont);

        auto& combo = add<ui::ComboBox>(&area, "ComboBox" + std::to_string(b.combo));
        combo.setBounds(0, rowTop, first ? 201 : 145, 24);
        combo.IgnoreWheel = true;
        combo.DropDownCount = 20;
        combo.Visible = shown;
        setFont(combo, textFont);

        auto& box = add<ui::CheckBox>(&area, "CheckBox" + std::to_string(b.checkBox));
        box.setBounds(0, rowTop, first ? 20 : 97, 17);
        box.Visible = false;
        if (!first) box.setCaption("CheckBox" + std::to_string(k));

        // The choose button, check box, free text and list of a slot are alternatives in the same
        // column; layOutSlotRows stacks them at the list's position. The list is the one shown at
        // first, so code that shows another has to hide it.
        auto* choose = speed(&area, b.chooseButton, 0, rowTop, 65, 22, "Выбрать");
        choose->Visible = false;
        setFont(*choose, kSlotFont);

        auto& freeText = add<ui::Edit>(&area, "Edit" + std::to_string(b.freeTextEdit));
        freeText.setBounds(0, rowTop, first ? 201 : 121, rowHeight);
        freeText.Visible = false;
        setFont(freeText, textFont);
        if (!first) freeText.setText("Edit" + std::to_string(b.freeTextEdit));

        auto& price = add<ui::Edit>(&area, "Edit" + std::to_string(b.priceEdit));
        if (first) {
            price.setBounds(0, rowTop, 95, 24);
            price.ReadOnly = true;
            price.Visible = shown;
        } else {
            // These provisional places stay in force, because layOutSlotRows moves the price edits
            // of slots 1 to 20 only.
            price.setBounds(k <= 25 ? 357 : 356, rowTop, k <= 25 ? 81 : 121, 40);
            price.Visible = false;
        }
        setFont(price, textFont);

        for (int n : {b.editListButton, b.toYesNo, b.toOption, b.toFreeText, b.toList})
            speed(&area, n, 0, rowTop, 23, 22)->Visible = false;
        // A number of 0 means the slot has no such button. layOutSlotRows looks the buttons up
        // without this test, the delete button for slots 1 to 20 and the add button for 2 to 30,
        // so those bindings must not be 0.
        if (b.deleteButton) speed(&area, b.deleteButton, 0, rowTop, 23, 22)->Visible = false;
        if (b.addButton) {
            auto* addRow = speed(&area, b.addButton, 0, rowTop, first ? 130 : 119, 22, "Добавить параметр");
            addRow->Visible = false;
            setFont(*addRow, first ? 12 : kSlotFont);
        }
        if (first) {
            auto* minus = speed(&area, b.minusButton, 0, rowTop, 23, 22, "-");
            minus->Visible = shown;
            auto& quantity = add<ui::Edit>(&area, "Edit" + std::to_string(b.quantityEdit));
            quantity.setBounds(0, rowTop, 35, 24);
            quantity.Centered = true;
            // Four digits at most, so typing can reach 9999.
            quantity.MaxLength = 4;
            quantity.NumbersOnly = true;
            quantity.Visible = shown;
            setFont(quantity, kSlotFont);
            quantity.setText("1");
            auto* plus = speed(&area, b.plusButton, 0, rowTop, 23, 22, "+");
            plus->Visible = shown;
            // Provisional: FormCreate makes both buttons flat again before the window's layout.
            minus->Flat = plus->Flat = false;
        }
    }

    // Viewer start panel.
    auto& start = add<ui::Panel>(nullptr, "Panel4");
    // Stays hidden unless FormCreate finds the Viewer edition; showProjectRegions hides it again
    // when a project is opened.
    start.setBounds(10, 20, 499, 194);
    start.Color = ui::kWindowColor;
    start.Visible = false;
    auto& startLabel = add<ui::Label>(&start, "Label13");
    setFont(startLabel, 33);
    startLabel.setBounds(8, 22, 0, 0);
    startLabel.setCaption("Quotaris Viewer");
    speed(&start, 292, 10, 93, 161, 22, "Открыть файл");

    // Speed buttons the layout never places still exist as the definition has them.
    for (int n = 1; n <= 292; ++n)
        if (!placedButtons.count(n)) speed(nullptr, n, 0, 0, 23, 22)->Visible = false;

    // Hidden command buttons.
    for (int n = 1; n <= 75; ++n) add<ui::Button>(nullptr, "Button" + std::to_string(n)).Visible = false;

    // Hidden edits acting as variables and message texts.
    for (int n = 1; n <= 156; ++n) {
        // Edits that the areas above have already created keep their definition; only the free
        // numbers are filled in.
        if (findControl("Edit" + std::to_string(n)) || n == 56) continue;
        add<ui::Edit>(nullptr, "Edit" + std::to_string(n)).Visible = false;
    }
    get<ui::Edit>("Edit102").setText("V");
    // Edition markers, fixed when the program is built.
    get<ui::Edit>("Edit117").setText(windows().edition.product);
    get<ui::Edit>("Edit140").setText(windows().edition.client);

    // Comes after the loop that creates the hidden edits, since message texts live in such edits.
    defineMessageTexts();

    WebBrowser1 = &add<ui::WebBrowser>(nullptr, "WebBrowser1");

    // Deferred steps (one-shot unless told otherwise) with their delays.
    struct TimerDef {
        int number, interval;
        bool enabled;
    };
    // Number, delay and initial state. Timer 1 is the only one running from the start; the others
    // wait until code starts them.
    std::vector<TimerDef> timers = {{1, 500, true},   {2, 10, false},    {3, 200, false},  {37, 300, false},
                                    {38, 500, false}, {39, 100, false},  {40, 100, false}, {42, 300, false},
                                    {44, 200, false}, {45, 5000, false}, {46, 100, false}};
    // Each slot has a timer of its own, so one slot's delayed step does not restart another's.
    for (int k = 1; k <= kSlots; ++k) timers.push_back({slotBinding(k).yesNoTimer, 200, false});
    for (const TimerDef& t : timers) {
        auto& timer = add<ui::Timer>(nullptr, "Timer" + std::to_string(t.number));
        timer.setInterval(t.interval);
        timer.setEnabled(t.enabled);
    }
}

// Runs before FormCreate and needs the finished definition, since it looks up buttons, scroll
// boxes and slot controls.
void TForm1::bindHandlers() {
    bindLanguageSwitches();
    bindShellCommands();
    bindSlotEvents();
    bindProjectSteps();
    bindEditMode();
    // The slot number is captured by value because the loop variable is gone by the time a click
    // arrives.
    for (int k = 1; k <= kSlots; ++k) chooseButton(k).OnClick = [this, k] { chooseClick(k); };
    Button(72).OnClick = [this] { Button72Click(); };
    for (int box = 1; box <= 2; ++box) {
        // The handler's bool argument is left untouched; the box number and the direction are
        // passed on to ScrollBoxWheel.
        ScrollBox(box).OnMouseWheelDown = [this, box](bool&) { ScrollBoxWheel(box, true); };
        ScrollBox(box).OnMouseWheelUp = [this, box](bool&) { ScrollBoxWheel(box, false); };
    }
}

std::string TForm1::ReadSystemLanguageName(ui::Application& app) {
    std::string name = app.system().languageName();
    // The platform fills a buffer of 100 characters.
    std::string out;
    std::size_t chars = 0;
    // The limit counts characters, not bytes, and the index moves by whole UTF-8 sequences so that
    // a letter is not cut in half. "Русский" counts as 7 although it takes 14 bytes. A name of up
    // to 100 characters comes back unchanged.
    for (std::size_t i = 0; i < name.size() && chars < 100;) {
        std::size_t len = ui::utf8CharLength(static_cast<unsigned char>(name[i]));
        out += name.substr(i, len);
        i += len;
        ++chars;
    }
    return out;
}

void TForm1::FormCreate() {
    systemLanguageName().setText(ReadSystemLanguageName(application()));
    ensureProgramFolder(application());

    // Leaves just the start panel until a project is opened; showProjectRegions brings the three
    // regions back. Calling it twice has the same effect as once.
    auto hideForViewer = [this] {
        Edit56->Visible = false;
        Panel(1).Visible = false;
        ScrollBox(1).Visible = false;
        ScrollBox(2).Visible = false;
        Panel(4).Visible = true;
    };
    // The checks run from general to special, so a client edition's caption replaces the one set
    // just before. When neither edition matches, the caption from defineWindow stays.
    if (isMaker()) setCaption("Quotaris Maker");
    if (isViewer()) {
        setCaption("Quotaris Viewer");
        hideForViewer();
    }
    if (isMaker() && isClientEdition()) setCaption("Quotaris Maker special for QVX");
    if (isViewer() && isClientEdition()) {
        setCaption("Quotaris Viewer special for QVX");
        hideForViewer();
    }

    // Comes before layOutHeadings, which reads the positions of Label6 and Label7 set here.
    layOutFrame();
    for (int k = 1; k <= kListSlots; ++k) {
        SpeedButton(slot(k).minusButton).Flat = true;
        SpeedButton(slot(k).plusButton).Flat = true;
    }
    Height = 910;
    Width = 850;
    // Follows the size and visibility changes, so the regions aligned to the window's edges are
    // placed for the final state.
    realign();
    for (int k = 1; k <= kSlots; ++k) ComboBox(k).Items.strictDelimiter = true;
    WebBrowser1->Visible = false;
    for (int k = 1; k <= kSlots; ++k) ComboBox(k).ItemHeight = 18;
    for (int n = 36; n <= 55; ++n) find<ui::Edit>("edit" + std::to_string(n))->Centered = true;
    for (int n = 81; n <= 95; ++n) find<ui::Edit>("edit" + std::to_string(n))->Centered = true;
    layOutInfoRows();
    layOutSlotRows();
    // Must be last: it reads the right edges of the first list and of Edit28, which the two calls
    // before it have just moved.
    layOutHeadings();
}

// Moves the heading labels, their edits and the second buttons onto the anchor buttons 20, 79 and
// 80. Label and edit of a heading thus share one spot, and showing one calls for hiding the other.
void TForm1::layOutFrame() {
    Panel(4).Left = 10;
    Panel(4).Top = 20;
    layOutBottomPanel();
    // Copies the position and leaves the size alone.
    auto place = [](ui::Control& c, const ui::Control& at) {
        c.Left = at.Left;
        c.Top = at.Top;
    };
    place(SpeedButton(81), SpeedButton(20));
    place(SpeedButton(82), SpeedButton(79));
    place(SpeedButton(251), SpeedButton(80));
    place(Label(8), SpeedButton(20));
    place(Edit(80), SpeedButton(20));
    place(Label(7), SpeedButton(79));
    place(Edit(58), SpeedButton(79));
    place(Label(6), SpeedButton(80));
    place(Edit(57), SpeedButton(80));
}

// The start-up layout: the quantity label is placed and the sum row counts as shown. A language
// switch goes through relayOutBottomPanel instead, which passes the current state.
void TForm1::layOutBottomPanel() { placeBottomPanel(true, true); }

// Every position hangs on the quantity label and on the labels' right edges, so call this after
// captions change. With the label at 15, the sum row is at 50 and the article at 85; without the
// sum row the article moves up to 50.
void TForm1::placeBottomPanel(bool placeQuantityLabel, bool sumRowShown) {
    ui::Label &quantity = Label(9), &sum = Label(4), &article = Label(1), &total = Label(5);
    // When this is skipped the label keeps its present place, and the other controls still line up
    // with it.
    if (placeQuantityLabel) {
        quantity.Top = 15;
        quantity.Left = Label(6).Left;
    }
    Edit(138).Top = quantity.Top;
    Edit(138).Left = quantity.right() + 10;
    sum.Top = quantity.Top + 35;
    sum.Left = quantity.Left;
    sumText().Top = total.Top = sum.Top;
    sumText().Left = total.Left = sum.right() + 10;
    // Without prices the sum row is hidden and the article takes its place.
    article.Top = (sumRowShown ? sum.Top : quantity.Top) + 35;
    article.Left = quantity.Left;
    articleCode().Top = article.Top;
    articleCode().Left = article.right() + 10;
    Label(10).Top = total.Top;
    // The currency follows the right edge of the total, so its place fits the total shown at the
    // time of the call.
    Label(10).Left = total.right() + 5;
}

// Takes the name edits as fixed and hangs the rest on them. With a name at 24 and 177 wide, the
// value starts at 201 and the button on the left at 1. This also removes the offsets given to rows
// 5 and 7.
void TForm1::layOutInfoRows() {
    for (int i = 1; i <= 7; ++i) {
        ui::Edit& name = Edit(20 + i);
        if (i >= 2) {
            // The add button takes the same spot as the value edit of its row, so the two are not
            // meant to be seen together.
            SpeedButton(27 + i).Left = name.right();
            SpeedButton(27 + i).Top = name.Top;
        }
        Edit(27 + i).Left = name.right();
        Edit(27 + i).Top = name.Top;
        if (i >= 2) {
            SpeedButton(20 + i).Left = name.Left - 23;
            SpeedButton(20 + i).Top = name.Top;
        }
    }
}

void TForm1::layOutSlotRows() {
    // Each rule runs for every slot before the next rule starts.
    auto each = [this](int from, int to, auto&& rule) {
        // The order of the rules below matters, because many of them read a position that an
        // earlier rule has set.
        for (int k = from; k <= to; ++k) rule(k, slot(k));
    };
    auto at = [](ui::Control& c, int left, int top) {
        c.Left = left;
        c.Top = top;
    };
    // Start of the chain from left to right. In slot 1 the name ends at 25 + 297 = 322, the list
    // at 523, the minus button at 546, the quantity at 581 and the plus button at 604, where the
    // price begins.
    each(1, 30, [&](int k, const SlotBinding& b) { at(ComboBox(k), Edit(b.nameEdit).right(), Edit(b.nameEdit).Top); });
    each(1, 20, [&](int, const SlotBinding& b) {
        at(SpeedButton(b.deleteButton), Edit(b.nameEdit).Left - 23, Edit(b.nameEdit).Top);
    });
    each(1, 30, [&](int k, const SlotBinding&) { at(CheckBox(k), ComboBox(k).Left + 7, ComboBox(k).Top + 3); });
    each(1, 30,
         [&](int k, const SlotBinding& b) { at(SpeedButton(b.chooseButton), ComboBox(k).Left + 4, ComboBox(k).Top); });
    // Lands exactly at the choose button's right edge: that button starts 4 pixels into the list
    // and is 65 wide, so in slot 1 this one is at 322 + 65 + 4 = 391.
    each(1, 30, [&](int k, const SlotBinding& b) {
        at(SpeedButton(b.toFreeText), ComboBox(k).Left + SpeedButton(b.chooseButton).Width + 4, ComboBox(k).Top);
    });
    each(1, 30, [&](int k, const SlotBinding& b) { at(Edit(b.freeTextEdit), ComboBox(k).Left, ComboBox(k).Top); });
    each(1, 30, [&](int k, const SlotBinding& b) {
        at(SpeedButton(b.toList), Edit(b.freeTextEdit).right(), ComboBox(k).Top);
    });
    // The edit list button begins at the list's right edge, the place the minus button also gets
    // in slots 1 to 20. The two sets of buttons overlap, so a row can show one set at a time.
    each(1, 30,
         [&](int k, const SlotBinding& b) { at(SpeedButton(b.editListButton), ComboBox(k).right(), ComboBox(k).Top); });
    each(1, 30, [&](int, const SlotBinding& b) {
        ui::Control& list = SpeedButton(b.editListButton);
        at(SpeedButton(b.toYesNo), list.right(), list.Top);
    });
    each(1, 30, [&](int k, const SlotBinding& b) {
        at(SpeedButton(b.toOption), CheckBox(k).Left + 20, SpeedButton(b.editListButton).Top);
    });
    each(1, 20,
         [&](int k, const SlotBinding& b) { at(SpeedButton(b.minusButton), ComboBox(k).right(), ComboBox(k).Top); });
    each(1, 20, [&](int, const SlotBinding& b) {
        ui::Control& minus = SpeedButton(b.minusButton);
        at(Edit(b.quantityEdit), minus.right(), minus.Top);
    });
    // Needs the first slot's quantity edit in its final place, hence its position between the
    // rules.
    at(Panel(3), Edit(slot(1).quantityEdit).Left - 5, Panel(2).Top);
    each(1, 20, [&](int, const SlotBinding& b) {
        at(SpeedButton(b.plusButton), Edit(b.quantityEdit).right(), SpeedButton(b.minusButton).Top);
    });
    each(1, 20, [&](int k, const SlotBinding& b) {
        at(Edit(b.priceEdit), SpeedButton(b.plusButton).right(), ComboBox(k).Top);
    });
    // Slot 1 is left out. From slot 2 on, the add button covers the place of the slot's own list,
    // so it has to be hidden once that row is shown.
    each(2, 30, [&](int k, const SlotBinding& b) { at(SpeedButton(b.addButton), ComboBox(k).Left, ComboBox(k).Top); });
}

// The two row counters are aligned by their right edges, so their widths must match their captions
// by now. Label15, for example, ends where the first value edit ends, at 201 + 321 = 522.
void TForm1::layOutHeadings() {
    Label(14).Left = ComboBox(1).right() - Label(14).Width;
    Label(14).Top = Label(6).Top + 5;
    Label(15).Left = Edit(28).right() - Label(15).Width;
    Label(15).Top = Label(7).Top + 5;
    Panel(2).Left = Edit(36).Left;
}

// Goes through the dialogs of the list slots three times: first it moves the row counter 4 pixels
// below the heading, then it sets the font, and finally it repaints them.
void TForm1::Button72Click() {
    auto dialogs = [this](auto&& step) {
        // Entries are addressed by slot number from 1 and dereferenced at once, so these dialogs
        // must exist before the button is used.
        for (int k = 1; k <= kListSlots; ++k) step(*windows().dialogA[static_cast<std::size_t>(k)]);
    };
    dialogs([](OptionDialogA& d) {
        d.rowCountLabel().Left = d.headingLabel().Left;
        d.rowCountLabel().Top = d.headingLabel().Top + d.headingLabel().Height + 4;
    });
    dialogs([](OptionDialogA& d) {
        d.rowCountLabel().font.setSizePt(9);
        // The label is refitted after the font change, since its old size belonged to the previous
        // font.
        d.rowCountLabel().fitToCaption();
    });
    dialogs([](OptionDialogA& d) { d.repaint(); });
}

// One wheel event moves the area by 15, with positive values scrolling down.
void TForm1::ScrollBoxWheel(int box, bool down) { ScrollBox(box).scrollBy(down ? 15 : -15); }

// Bound for all slots, so it uses the general lookup instead of dialogA, which Button72Click reads
// just up to kListSlots.
void TForm1::chooseClick(int k) { windows().optionDialog(k).showForm(); }

}  // namespace quotaris
