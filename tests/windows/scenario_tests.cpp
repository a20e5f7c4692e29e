// End to end: an author builds a small project through the program's own
// windows in edit mode, then a seller quotes with it and prints.
#include <array>

#include "options/option_dialog_a.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "rules/rules_editor_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell_support.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;

// A started program, its main window shown.
struct StartedWorld : SlotWorld {
    StartedWorld() {
        main().step(TForm1::Step::StartUp).start();
        testing::startUp(p);
        main().showForm();
    }
};

class Scenario : public ::testing::Test, public StartedWorld {
public:
    using World = StartedWorld;

protected:
    OptionDialogA& dialog(int k) const { return static_cast<OptionDialogA&>(main().dialogWindow(k)); }
    TForm3& lists() const { return *p.windows->Form3; }
    TForm4& rules() const { return *p.windows->Form4; }
    ui::SpeedButton& button(int n) const { return main().SpeedButton(n); }

    // The author types a cell of the price table as a person does.
    void type(const std::string& name, const std::string& value, int col, const std::string& text) {
        ui::StringGrid& t = table();
        for (int r = 1; r < t.rowCount(); ++r) {
            if (t.cell(0, r) != name || t.cell(1, r) != value) continue;
            t.userSelectCell(col, r);
            t.userEditCell(col, r, text);
            EXPECT_EQ(t.cell(col, r), text) << name << " / " << value;
            return;
        }
        ADD_FAILURE() << "no row " << name << " / " << value;
    }
    // Row K added in edit mode and named.
    void addRow(int k, const std::string& name) {
        button(main().slot(k).addButton).userClick();
        main().nameEdit(k).userSetText(name);
    }
    void rule(const std::string& a, const std::string& av, const std::string& b, const std::string& bv) {
        rules().ComboBox(1).userSetText(a);
        rules().ComboBox(2).userSetText(av);
        rules().ComboBox(3).userSetText(b);
        rules().ComboBox(4).userSetText(bv);
        rules().SpeedButton(1).userClick();
    }

    // Edit mode: a list row "Цвет", a yes/no row "Обогрев", an option row
    // "Опции" with "Сумка" and "Фонарь"; articles, prices, prefix, currency; two rules.
    void author() {
        TForm1& m = main();
        m.Edit56->userClick();  // "Редактор" > edit mode
        m.nameEdit(1).userSetText("Цвет");
        button(m.slot(1).editListButton).userClick();
        ASSERT_TRUE(lists().Visible);
        lists().valueList(1).userSetText("Красный\nСиний\n");
        lists().SpeedButton(1).userClick();  // "Применить"
        EXPECT_FALSE(lists().Visible);
        EXPECT_EQ(m.valueBox(1).Items.items(), (std::vector<std::string>{"Красный", "Синий"}));

        addRow(2, "Обогрев");
        button(m.slot(2).toYesNo).userClick();
        EXPECT_TRUE(m.yesNoBox(2).Visible);

        addRow(3, "Опции");
        button(m.slot(3).toYesNo).userClick();
        button(m.slot(3).toOption).userClick();
        m.chooseButton(3).userClick();
        OptionDialogA& d = dialog(3);
        ASSERT_TRUE(d.Visible);
        const std::vector<std::string> names = {"Сумка", "Фонарь"};
        for (int i = 1; i <= 2; ++i) {
            if (i > 1) d.addButton(i).userClick();
            d.renameButton(i).userClick();
            d.renameBuffer(i).userSetText(names[static_cast<std::size_t>(i - 1)]);
            d.confirmButton(i).userClick();
        }
        d.SpeedButton(49).userClick();  // OK
        EXPECT_FALSE(d.Visible);

        // "Параметры": the names pass the check and the table is rebuilt.
        button(4).userClick();
        ASSERT_TRUE(params().Visible);
        p.advance(200);
        // Article and price of each row, as (name, value, article, price); "" leaves a cell.
        const std::vector<std::array<std::string, 4>> typed = {
            {"Цвет", "Красный", "K", "100"},      {"Цвет", "Синий", "S", "120"}, {"Обогрев", "(2) V", "H", "30"},
            {"Опции", "-Начало блока-", "[", ""}, {"Опции", "Сумка", "B", "15"}, {"Опции", "Фонарь", "L", "7.5"},
            {"Опции", "-Конец блока-", "]", ""},
        };
        for (const auto& [name, value, article, price] : typed) {
            type(name, value, 2, article);
            if (!price.empty()) type(name, value, 3, price);
        }
        params().CheckBox(16).userClick();
        params().Edit(204).userSetText("Q-");
        params().ComboBox(2).userSetText("руб.");
        params().SpeedButton(1).userClick();  // OK
        EXPECT_FALSE(params().Visible);

        button(183).userClick();  // rules editor
        ASSERT_TRUE(rules().Visible);
        rule("Цвет", "Синий", "Обогрев", "V");
        rule("Цвет", "Синий", "Опции", "Фонарь");
        EXPECT_EQ(rules().ruleTable().rowCount(), 2);
        rules().hideForm();

        button(78).userClick();  // leave edit mode
        p.advance(500);
    }
};

TEST_F(Scenario, AuthorBuildsThenSellerQuotesExcludesAndPrints) {
    author();
    TForm1& m = main();
    EXPECT_EQ(m.Label(2).caption(), "руб.");

    pick(1, "Красный");
    m.yesNoBox(2).userClick();
    m.chooseButton(3).userClick();
    // The seller's dialog: no row editing.
    EXPECT_FALSE(dialog(3).editMode());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(dialog(3).renameButton(i).Visible) << i;
        if (i > 1) {
            EXPECT_FALSE(dialog(3).addButton(i).Visible) << i;
        }
    }
    dialog(3).CheckBox(1).userClick();
    dialog(3).CheckBox(2).userClick();
    dialog(3).SpeedButton(49).userClick();
    p.advance(1000);
    EXPECT_EQ(price(1), "100");
    EXPECT_EQ(price(2), "30");
    EXPECT_EQ(price(3), "22.5");
    EXPECT_EQ(m.articleCode().text(), "Q-KH[BL]");
    EXPECT_EQ(sum(), "152.5");

    // Синий excludes the heating and the lamp: both disabled and unticked.
    pick(1, "Синий");
    p.advance(1000);
    EXPECT_FALSE(m.yesNoBox(2).checked());
    EXPECT_FALSE(m.yesNoBox(2).Enabled);
    EXPECT_FALSE(dialog(3).CheckBox(2).Enabled);
    EXPECT_FALSE(dialog(3).CheckBox(2).checked());
    EXPECT_EQ(price(1), "120");
    EXPECT_EQ(price(2), "");
    EXPECT_EQ(price(3), "15");
    EXPECT_EQ(m.articleCode().text(), "Q-S[B]");
    EXPECT_EQ(sum(), "135");

    const std::size_t before = p.preview.documents.size();
    m.N3->userClick();  // "Файл" > "Печать"
    ASSERT_EQ(p.preview.documents.size(), before + 1);
    const std::string doc = p.preview.documents.back();
    for (const char* text : {"Q-S[B]", "135", "руб.", "Цвет", "Синий", "Опции", "Сумка"})
        EXPECT_NE(doc.find(text), std::string::npos) << text;
    EXPECT_EQ(doc.find("Фонарь"), std::string::npos);
}

// Quantities, the overall quantity, then the author comes back: a value added
// to a list, an option renamed, a rule on an option; prices carried over.
TEST_F(Scenario, QuantitiesThenTheAuthorChangesTheProjectUnderASellersChoice) {
    author();
    TForm1& m = main();
    ASSERT_TRUE(params().CheckBox(3).checked());  // quantities shown
    pick(1, "Красный");
    button(m.slot(1).plusButton).userClick();
    m.yesNoBox(2).userClick();
    p.advance(1000);
    EXPECT_EQ(m.quantityEdit(1).text(), "2");
    EXPECT_EQ(price(1), "200");
    EXPECT_EQ(price(2), "30");
    m.Edit(138).userSetText("3");
    p.advance(1000);
    EXPECT_EQ(sum(), "690");

    // Edit mode again: "Зелёный" added before "Синий"; "Сумка" renamed "Рюкзак".
    m.Edit56->userClick();
    button(m.slot(1).editListButton).userClick();
    lists().valueList(1).userSetText("Красный\nЗелёный\nСиний\n");
    lists().SpeedButton(1).userClick();
    EXPECT_EQ(m.valueBox(1).text(), "Красный");
    m.chooseButton(3).userClick();
    OptionDialogA& d = dialog(3);
    d.renameButton(1).userClick();
    d.renameBuffer(1).userSetText("Рюкзак");
    d.confirmButton(1).userClick();
    d.SpeedButton(49).userClick();
    button(4).userClick();
    p.advance(200);
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < table().rowCount(); ++r)
        rows.push_back({table().cell(1, r), table().cell(2, r), table().cell(3, r)});
    const std::vector<std::vector<std::string>> expected = {
        {"--- Цвет ---", "---", "---"},  {"Красный", "K", "100"},           {"Зелёный", "", ""},
        {"Синий", "S", "120"},           {"--- Обогрев ---", "---", "---"}, {"(2) V", "H", "30"},
        {"--- Опции ---", "---", "---"}, {"-Начало блока-", "[", "---"},    {"Рюкзак", "", ""},
        {"Фонарь", "L", "7.5"},          {"-Конец блока-", "]", "---"},
    };
    EXPECT_EQ(rows, expected);
    type("Опции", "Рюкзак", 2, "R");
    type("Опции", "Рюкзак", 3, "40");
    params().SpeedButton(1).userClick();
    button(183).userClick();
    // The editor offers the renamed option and the new value.
    rules().ComboBox(1).userSetText("Опции");
    EXPECT_EQ(rules().ComboBox(2).Items.items(), (std::vector<std::string>{"Рюкзак", "Фонарь"}));
    EXPECT_EQ(rules().ComboBox(3).Items.items(), (std::vector<std::string>{"Цвет", "Опции"}));
    rules().ComboBox(1).userSetText("Цвет");
    EXPECT_EQ(rules().ComboBox(2).Items.items(), (std::vector<std::string>{"Красный", "Зелёный", "Синий"}));
    rules().ComboBox(3).userSetText("Обогрев");
    EXPECT_EQ(rules().ComboBox(4).Items.items(), (std::vector<std::string>{"V"}));
    rule("Опции", "Рюкзак", "Обогрев", "V");
    rules().hideForm();
    button(78).userClick();
    p.advance(500);

    // The backpack excludes the heating: unticked, its price gone. The untick's
    // own pass runs no option rules, so the box is enabled again.
    m.chooseButton(3).userClick();
    d.CheckBox(1).userClick();
    d.SpeedButton(49).userClick();
    p.advance(1000);
    EXPECT_FALSE(m.yesNoBox(2).checked());
    EXPECT_TRUE(m.yesNoBox(2).Enabled);
    EXPECT_EQ(price(2), "");
    EXPECT_EQ(price(3), "40");
    EXPECT_EQ(m.articleCode().text(), "Q-K[R]");
    EXPECT_EQ(sum(), "720");  // (200 + 40) x 3
}

// The interface switched to English under a finished project: the block
// markers follow, so the block texts survive the next rebuild and the block
// is composed as before.
TEST_F(Scenario, ALanguageSwitchKeepsTheBlockTextsThroughARebuild) {
    author();
    TForm1& m = main();
    m.chooseButton(3).userClick();
    dialog(3).CheckBox(1).userClick();
    dialog(3).CheckBox(2).userClick();
    dialog(3).SpeedButton(49).userClick();
    p.advance(1000);
    ASSERT_EQ(m.articleCode().text(), "Q-[BL]");

    // "Настройки": the language box.
    m.N8->userClick();
    TForm40& settings = *p.windows->Form40;
    ASSERT_TRUE(settings.Visible);
    const int english = settings.ComboBox(1).Items.indexOf("English");
    ASSERT_GE(english, 0);
    settings.ComboBox(1).userPick(english);
    settings.SpeedButton(2).userClick();
    m.Edit56->userClick();
    button(4).userClick();
    p.advance(200);
    std::vector<std::vector<std::string>> block;
    for (int r = 1; r < table().rowCount(); ++r)
        if (table().cell(0, r) == "Опции")
            block.push_back({table().cell(1, r), table().cell(2, r), table().cell(3, r)});
    const std::vector<std::vector<std::string>> expected = {
        {"--- Опции ---", "---", "---"}, {"-Beginning-", "[", "---"}, {"Сумка", "B", "15"},
        {"Фонарь", "L", "7.5"},          {"-End-", "]", "---"},
    };
    EXPECT_EQ(block, expected);
    params().SpeedButton(1).userClick();
    button(78).userClick();
    m.chooseButton(3).userClick();
    dialog(3).CheckBox(2).userClick();
    dialog(3).SpeedButton(49).userClick();
    p.advance(1000);
    EXPECT_EQ(m.articleCode().text(), "Q-[B]");
    EXPECT_EQ(sum(), "15");
    // The quotation in English.
    m.N3->userClick();
    ASSERT_FALSE(p.preview.documents.empty());
    const std::string doc = p.preview.documents.back();
    EXPECT_NE(doc.find("Q-[B]"), std::string::npos);
    EXPECT_NE(doc.find("Сумка<br>"), std::string::npos);
    for (const char* russian : {"Сумма:", "Количество:", "Артикул:"})
        EXPECT_EQ(doc.find(russian), std::string::npos) << russian;
}

// The author hides and shows the prices again; a free-text row; what the
// seller sees and prints follows.
TEST_F(Scenario, HiddenPricesLeaveTheScreenAndThePrintAndComeBack) {
    author();
    TForm1& m = main();
    m.Edit56->userClick();
    addRow(4, "Примечание");
    button(m.slot(4).toYesNo).userClick();
    button(m.slot(4).toOption).userClick();
    button(m.slot(4).toFreeText).userClick();
    button(78).userClick();
    m.freeTextEdit(4).userSetText("срочно");
    pick(1, "Красный");
    p.advance(1000);
    ASSERT_EQ(sum(), "100");

    auto print = [&] {
        m.N3->userClick();
        return p.preview.documents.empty() ? std::string() : p.preview.documents.back();
    };
    // "Отображать цену" off, in the parameters window of edit mode.
    auto showPrices = [&] {
        m.Edit56->userClick();
        button(4).userClick();
        params().CheckBox(1).userClick();
        params().SpeedButton(1).userClick();
        button(78).userClick();
        p.advance(500);
    };
    showPrices();
    ASSERT_FALSE(params().CheckBox(1).checked());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(m.priceEdit(k).Visible) << k;
    EXPECT_FALSE(m.Label(5).Visible);
    EXPECT_FALSE(dialog(3).pricesShown());
    std::string doc = print();
    EXPECT_NE(doc.find("срочно"), std::string::npos);
    EXPECT_EQ(doc.find("Сумма:"), std::string::npos);
    EXPECT_EQ(doc.find(">100<"), std::string::npos);

    showPrices();  // on again
    ASSERT_TRUE(params().CheckBox(1).checked());
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(m.priceEdit(k).Visible) << k;
    EXPECT_TRUE(m.Label(5).Visible);
    EXPECT_TRUE(dialog(3).pricesShown());
    doc = print();
    EXPECT_NE(doc.find("Сумма: 100 руб."), std::string::npos);
    EXPECT_NE(doc.find(">100</td>"), std::string::npos);
}

// A row brought back to the list kind, by the kind cycle or removed and added
// again, shows the value it held: that value prices the row again.
TEST_F(Scenario, ARowBackInTheListKindIsPricedByTheValueItShows) {
    author();
    TForm1& m = main();
    m.Edit56->userClick();
    addRow(4, "Размер");
    button(m.slot(4).editListButton).userClick();
    lists().valueList(4).userSetText("M\nL\n");
    lists().SpeedButton(1).userClick();
    button(4).userClick();
    p.advance(200);
    type("Размер", "L", 2, "-L");
    type("Размер", "L", 3, "8");
    params().SpeedButton(1).userClick();
    button(78).userClick();
    pick(1, "Красный");
    pick(4, "L");
    p.advance(1000);
    ASSERT_EQ(m.articleCode().text(), "Q-K-L");
    ASSERT_EQ(sum(), "108");

    m.Edit56->userClick();
    for (int b : {m.slot(1).toYesNo, m.slot(1).toOption, m.slot(1).toFreeText}) button(b).userClick();
    button(m.slot(4).deleteButton).userClick();
    p.advance(1000);
    EXPECT_EQ(m.articleCode().text(), "Q-");
    EXPECT_EQ(sum(), "0");
    button(m.slot(1).toList).userClick();
    button(m.slot(4).addButton).userClick();
    button(78).userClick();
    p.advance(1000);
    EXPECT_EQ(m.valueBox(1).text(), "Красный");
    EXPECT_EQ(m.valueBox(4).text(), "L");
    EXPECT_EQ(price(1), "100");
    EXPECT_EQ(price(4), "8");
    EXPECT_EQ(m.articleCode().text(), "Q-K-L");
    EXPECT_EQ(sum(), "108");
}

// A rule keyed on a yes/no box: ticking it takes a chosen value away (list,
// article, price); unticking brings the value back to the list. The yes/no
// price follows the row's quantity.
TEST_F(Scenario, ATickedBoxTakesAChosenValueAwayAndItsQuantityPricesIt) {
    author();
    TForm1& m = main();
    m.Edit56->userClick();
    button(183).userClick();
    rule("Обогрев", "V", "Цвет", "Красный");
    rules().hideForm();
    button(78).userClick();
    pick(1, "Красный");
    p.advance(1000);
    ASSERT_EQ(m.articleCode().text(), "Q-K");
    button(m.slot(2).plusButton).userClick();
    button(m.slot(2).plusButton).userClick();
    m.yesNoBox(2).userClick();
    p.advance(1000);
    EXPECT_TRUE(m.yesNoBox(2).checked());
    EXPECT_EQ(m.valueBox(1).Items.items(), (std::vector<std::string>{"Синий"}));
    EXPECT_EQ(m.valueBox(1).text(), "");
    EXPECT_EQ(price(1), "");
    EXPECT_EQ(price(2), "90");  // 3 x 30
    EXPECT_EQ(m.articleCode().text(), "Q-H");
    EXPECT_EQ(sum(), "90");
    m.yesNoBox(2).userClick();
    p.advance(1000);
    EXPECT_EQ(m.valueBox(1).Items.items(), (std::vector<std::string>{"Красный", "Синий"}));
    EXPECT_EQ(price(2), "");
    EXPECT_EQ(sum(), "0");
}

// A row switched from list to yes/no keeps its price field in the price
// column, shown and clear of the row's other shown controls, in and out of edit mode.
TEST(ScenarioRows, ARowSwitchedToYesNoKeepsItsPriceField) {
    for (bool quantities : {true, false}) {
        SCOPED_TRACE(quantities ? "quantities shown" : "quantities hidden");
        Scenario::World w;
        TForm1& m = w.main();
        auto button = [&](int n) -> ui::SpeedButton& { return m.SpeedButton(n); };
        if (w.params().CheckBox(3).checked() != quantities) w.params().CheckBox(3).userClick();
        m.Edit56->userClick();
        button(m.slot(2).addButton).userClick();
        m.nameEdit(2).userSetText("Обогрев");
        button(m.slot(2).toYesNo).userClick();
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const ui::Edit& price = m.priceEdit(2);
            EXPECT_TRUE(price.Visible);
            EXPECT_EQ(price.parent(), m.priceEdit(1).parent());
            EXPECT_EQ(price.Left, m.priceEdit(1).Left);
            EXPECT_EQ(price.Top, m.nameEdit(2).Top);
            for (const ui::Control* c : price.parent()->children()) {
                if (c == &price || !c->Visible) continue;
                const bool overlaps = c->Left < price.right() && price.Left < c->right() &&
                                      c->Top < price.Top + price.Height && price.Top < c->Top + c->Height;
                EXPECT_FALSE(overlaps) << c->name();
            }
        };
        check("in edit mode");
        button(78).userClick();
        w.p.advance(500);
        check("after edit mode");
    }
}

}  // namespace
}  // namespace quotaris
