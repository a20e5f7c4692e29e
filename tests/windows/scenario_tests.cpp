// End to end: an author builds a small project through the program's own
// windows in edit mode, then a seller quotes with it and prints.
#include "options/option_dialog_a.h"
#include "pricetable/tform2.h"
#include "pricetable/tform3.h"
#include "rules/tform4.h"
#include "shell_support.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;

class Scenario : public ::testing::Test, public SlotWorld {
protected:
    Scenario() {
        main().Timer(1).start();
        testing::startUp(p);
        main().showForm();
    }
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
        m.Button(73).click();  // enter edit mode
        m.nameEdit(1).userSetText("Цвет");
        button(m.slot(1).editListButton).userClick();
        ASSERT_TRUE(lists().Visible);
        lists().valueList(1).userSetText("Красный\nСиний\n");
        lists().SpeedButton(1).userClick();  // "Применить"
        EXPECT_FALSE(lists().Visible);
        EXPECT_EQ(m.valueBox(1).Items.items(), (std::vector<std::string>{"Красный", "Синий"}));

        button(m.slot(2).addButton).userClick();
        m.nameEdit(2).userSetText("Обогрев");
        button(m.slot(2).toYesNo).userClick();
        EXPECT_TRUE(m.yesNoBox(2).Visible);

        button(m.slot(3).addButton).userClick();
        m.nameEdit(3).userSetText("Опции");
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
        type("Цвет", "Красный", 2, "K");
        type("Цвет", "Красный", 3, "100");
        type("Цвет", "Синий", 2, "S");
        type("Цвет", "Синий", 3, "120");
        type("Обогрев", "(2) V", 2, "H");
        type("Обогрев", "(2) V", 3, "30");
        type("Опции", "-Начало блока-", 2, "[");
        type("Опции", "Сумка", 2, "B");
        type("Опции", "Сумка", 3, "15");
        type("Опции", "Фонарь", 2, "L");
        type("Опции", "Фонарь", 3, "7.5");
        type("Опции", "-Конец блока-", 2, "]");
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
    dialog(3).CheckBox(1).userClick();
    dialog(3).CheckBox(2).userClick();
    dialog(3).SpeedButton(49).userClick();
    p.advance(1000);
    EXPECT_EQ(price(1), "100");
    EXPECT_EQ(price(2), "30");
    EXPECT_EQ(price(3), "22.5");
    EXPECT_EQ(m.Edit(35).text(), "Q-KH[BL]");
    EXPECT_EQ(sum(), "152.5");

    // Синий excludes the heating (unticked) and the lamp (disabled, dropped from the block).
    pick(1, "Синий");
    p.advance(1000);
    EXPECT_FALSE(m.yesNoBox(2).checked());
    EXPECT_FALSE(m.yesNoBox(2).Enabled);
    EXPECT_FALSE(dialog(3).CheckBox(2).Enabled);
    EXPECT_EQ(price(1), "120");
    EXPECT_EQ(price(2), "");
    EXPECT_EQ(price(3), "15");
    EXPECT_EQ(m.Edit(35).text(), "Q-S[B]");
    EXPECT_EQ(sum(), "135");

    const std::size_t before = p.preview.documents.size();
    m.N3->userClick();  // "Файл" > "Печать"
    ASSERT_EQ(p.preview.documents.size(), before + 1);
    const std::string doc = p.preview.documents.back();
    for (const char* text : {"Q-S[B]", "135", "руб.", "Цвет", "Синий", "Опции", "Сумка"})
        EXPECT_NE(doc.find(text), std::string::npos) << text;
    EXPECT_EQ(doc.find("Фонарь"), std::string::npos);
}

}  // namespace
}  // namespace quotaris
