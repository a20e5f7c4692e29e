// The interface language switches and the message catalogue they write.
#include <map>
#include <set>
#include <tuple>

#include "fixture.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "print/print_form_window.h"
#include "shell/catalog.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {
namespace {

using testing::Program;

constexpr Language ru = Language::Russian, en = Language::English, zh = Language::Chinese;

// Drives a switch through the main window's own methods, so the language box takes no part in it.
// Whatever is neither ru nor en goes to Chinese, and nameOf falls through the same way, so a
// fourth Language would be run and reported as zh until both get a branch.
void switchTo(Program& p, Language l) {
    if (l == ru) p.main().switchToRussian();
    else if (l == en) p.main().switchToEnglish();
    else p.main().switchToChinese();
}

const char* nameOf(Language l) { return l == ru ? "ru" : l == en ? "en" : "zh"; }

// Looks a window up by its exact, case-sensitive name, which is why the tables below mix "Form3",
// "TForm6" and "Tform14". It throws instead of returning null, so a misspelt window in a table
// fails with that name in the message.
ui::Form& window(const Program& p, const std::string& name) {
    for (const auto& f : p.app->forms())
        if (f->name() == name) return *f;
    throw std::logic_error("no window " + name);
}

// An empty control name stands for the window itself. That is how a row such as {"Form2", "",
// Caption} reads the window's own title.
ui::Control& control(const Program& p, const std::string& win, const std::string& name) {
    ui::Form& f = window(p, win);
    return name.empty() ? f : f.get<ui::Control>(name);
}

// Caption and Hint can be read from any control, but Text just from an Edit or a ComboBox. A Text
// request for another kind of control matches neither cast, leaves the switch and reaches the
// throw, so a wrong property in a table cannot pass as an empty string.
std::string valueOf(const ui::Control& c, Property property) {
    switch (property) {
    case Property::Caption: return c.caption();
    case Property::Hint: return c.Hint;
    case Property::Text:
        if (auto* e = dynamic_cast<const ui::Edit*>(&c)) return e->text();
        if (auto* b = dynamic_cast<const ui::ComboBox*>(&c)) return b->text();
    }
    throw std::logic_error(c.name() + " carries no text");
}

std::string read(const Program& p, const std::string& win, const std::string& name, Property property) {
    return valueOf(control(p, win, name), property);
}

// --- The texts

struct Sample {
    const char* window;
    const char* control;
    Property property;
    const char *ru, *en, *zh;
};

// One Program goes through all three switches, so each expected text has to replace the one
// written by the switch before it, not just match what the form started with.
TEST(LanguageSwitch, WritesEachLanguagesTextsIntoEveryWindowOfTheCatalogue) {
    const std::vector<Sample> samples = {
        {"Form1", "File1", Property::Caption, "Файл", "File", "档案"},
        {"Form1", "Edit56", Property::Caption, "Режим редактирования", "Editor", "编辑"},
        {"Form1", "SpeedButton292", Property::Caption, "Открыть файл", "Open file", "打开文件"},
        {"Form1", "SpeedButton183", Property::Caption, "Настройки правил", "Rule settings", "规则设置"},
        {"Form1", "SpeedButton34", Property::Caption, "Добавить поле", "Add item", "添加项目"},
        {"Form1", "SpeedButton75", Property::Caption, "Добавить параметр", "Add item", "添加项目"},
        {"Form1", "SpeedButton178", Property::Caption, "Добавить параметр", "Add item", "添加项目"},
        {"Form1", "SpeedButton77", Property::Caption, "Выбрать", "Select", "选择"},
        {"Form1", "SpeedButton161", Property::Caption, "Выбрать", "Select", "选择"},
        {"Form1", "Label11", Property::Caption, "Кол-во", "Qu-ty", "数量"},
        {"Form1", "Label4", Property::Caption, "Сумма:", "Sum:", "和:"},
        {"Form1", "Label1", Property::Caption, "Артикул:", "Product ID:", "供应商代码:"},
        // The title's editor follows the switches from the start, edit mode or not.
        {"Form1", "Edit80", Property::Text, "Наименование изделия", "Product name", "产品名称"},
        {"Form1", "SpeedButton9", Property::Hint, "Редактор строк", "String editor", "字符串编辑器"},
        {"Form1", "SpeedButton16", Property::Hint, "Редактор строк", "String editor", "字符串编辑器"},
        {"Form1", "SpeedButton203", Property::Hint, "Чекбокс", "Checkbox", "复选框"},
        // The Russian hint has a Latin "c".
        {"Form1", "SpeedButton83", Property::Hint, "Окно выбора \x63 чекбоксами", "Selection window checkbox",
         "选择窗口复选框"},
        {"Form1", "SpeedButton122", Property::Hint, "Строка", "String", "字符串"},
        {"Form1", "SpeedButton142", Property::Hint, "Выпадающий список", "Combobox", "组合框"},
        {"Form1", "Edit143", Property::Text, "Да, Нет", "Yes, No", "是\uFF0C否"},
        {"Form1", "Edit141", Property::Text, "Текущий проект будет очищен, вы уверены что хотите создать новый проект?",
         "The current project will be cleared, are you sure you want to create a new project?",
         "当前项目将被清空\uFF0C确定要新建项目吗\uFF1F"},
        {"Form1", "Edit149", Property::Text, "Выпадающий список не может быть пустым", "Combobox cannot be empty",
         "组合框不能为空"},
        {"Form2", "", Property::Caption, "Параметры", "Parameters", "参数"},
        {"Form2", "SpeedButton3", Property::Caption, "Обновить", "Refresh", "刷新"},
        // The English word begins with a Cyrillic capital Es.
        {"Form2", "Label1", Property::Caption, "Валюта", "\u0421urrency", "货币"},
        {"Form2", "Edit36", Property::Text, "Артикул", "Product ID", "供应商代码"},
        {"Form2", "GroupBox2", Property::Caption, "Цена и кол-во", "Price and quantity", "价格和数量"},
        {"Form3", "SpeedButton1", Property::Caption, "Применить", "Apply", "应用"},
        {"Form3", "Edit2", Property::Text, "Невозможно добавить строку, которая совпадает с именем параметра",
         "It is not possible to add a string that matches the parameter name", "不能添加与参数名匹配的字符串"},
        {"Form4", "", Property::Caption, "Настройки правил", "Rule settings", "规则设置"},
        {"Form4", "Label2", Property::Caption, "Несовместим с", "is incompatible with", "不兼容"},
        {"Form4", "Edit1", Property::Text, "Невозможно добавить", "Unable to add", "无法添加"},
        {"TForm6", "", Property::Caption, "Выбор параметров", "Select Parameters", "选择参数"},
        {"TForm6", "SpeedButton53", Property::Caption, "Добавить пункт", "Add item", "添加项目"},
        {"Tform14", "SpeedButton52", Property::Caption, "Скрыть цену", "Hide price", "隐藏价格"},
        {"Tform25", "SpeedButton66", Property::Caption, "Добавить пункт", "Add item", "添加项目"},
        {"Tform25", "Label2", Property::Caption, "Цена,", "Price,", "价格,"},
        {"Tform25", "Edit17", Property::Text, "Строка не может совпадать с именем параметра",
         "The string cannot match the parameter name", "字符串不能匹配参数名"},
        {"Form29", "", Property::Caption, "Настройка печатной формы", "Setting the printed form", "设置打印表格"},
        {"Form29", "Button1", Property::Caption, "Настройки по умолчанию", "Default settings", "默认设置"},
        {"Form29", "Label10", Property::Caption, "Параметры таблицы №2", "Table Parameters №2", "表参数№2"},
        {"Form29", "Label11", Property::Caption, "Ширина столбца №1", "Column width №1", "列宽№1"},
        {"Form29", "GroupBox3", Property::Caption, "Нижняя часть формы", "The lower part of the form", "表格下部"},
        {"Form40", "", Property::Caption, "Настройки", "Settings", "设置"},
        {"Form40", "Label3", Property::Caption, "Файл проекта для автозапуска", "Project file for autorun",
         "自动运行的项目文件"},
        {"Form40", "SpeedButton1", Property::Caption, "Настройки печатной формы", "Setting the printed form",
         "设置打印表单"},
        {"Form40", "SpeedButton2", Property::Caption, "Применить", "Apply", "应用"},
        {"Form40", "SpeedButton4", Property::Hint, "Очистить", "Clear", "清除"},
        {"Form45", "", Property::Caption, "Пароль", "Password", "密码"},
        {"Form45", "SpeedButton1", Property::Caption, "Применить", "Apply", "申请"},
        {"Form45", "Edit5", Property::Text, "Пароль успешно изменён! Сохраните проект для записи пароля.",
         "The password has been successfully changed! Please save the project to record the password.",
         "密码已成功更改\uFF01 请保存项目记录密码"},
        {"Form46", "Edit2", Property::Text, "Введен неверный пароль", "Invalid password", "密码无效"},
        {"Form47", "Label1", Property::Caption, "Проект защищен паролем, для редактирования введите пароль",
         "The project is password protected, enter the password for editing", "项目受密码保护\uFF0C请输入密码进行编辑"},
    };
    Program p;
    // Chinese first, so that every Russian text is a rewrite too.
    for (Language l : {zh, en, ru}) {
        switchTo(p, l);
        for (const Sample& s : samples) {
            const char* expected = l == ru ? s.ru : l == en ? s.en : s.zh;
            EXPECT_EQ(read(p, s.window, s.control, s.property), expected)
                << nameOf(l) << ": " << s.window << "." << s.control;
        }
    }
}

// Startup and the Russian switch are two different states. Form1's Label4 starts as "СУММА:" and
// becomes "Сумма:", and several form texts carry a leading or trailing blank that the switch
// removes. Rows whose two texts are equal pin that the switch leaves the wording as it was.
TEST(LanguageSwitch, WindowsShowTheirFormTextsUntilTheFirstSwitch) {
    struct Case {
        const char* window;
        const char* control;
        Property property;
        const char* before;  // the form text
        const char* russian;
    };
    const std::vector<Case> cases = {
        {"Form1", "Label4", Property::Caption, "СУММА:", "Сумма:"},
        {"Form1", "SpeedButton183", Property::Caption, "Настройка правил", "Настройки правил"},
        {"Form1", "SpeedButton184", Property::Hint, "", "Чекбокс"},
        {"Form1", "Edit104", Property::Text, "Ошибка", "Ошибка"},
        {"Form1", "Edit143", Property::Text, "Да, Нет", "Да, Нет"},
        {"Form1", "Edit116", Property::Text, "Строка с наименованием не должна быть пустой",
         "Строка с наименованием не должна быть пустой"},
        {"Form4", "", Property::Caption, "Настройка правил", "Настройки правил"},
        {"Form4", "Label3", Property::Caption, "Настройка несовместимости параметров",
         "Настройки правил несовместимости"},
        {"Form4", "Label2", Property::Caption, "несовместим с", "Несовместим с"},
        {"Tform7", "SpeedButton53", Property::Caption, " Добавить пункт", "Добавить пункт"},
        {"Form3", "Edit2", Property::Text, "Невозможно добавить строку, которая совпадает с именем параметра ",
         "Невозможно добавить строку, которая совпадает с именем параметра"},
        {"Form47", "Label1", Property::Caption, "Проект защищен паролем, для редактирования введите пароль ",
         "Проект защищен паролем, для редактирования введите пароль"},
        {"Form46", "Label1", Property::Caption, "Проект защищен паролем, для редактирования введите пароль ",
         "Проект защищен паролем, для редактирования введите пароль"},
        {"Form45", "", Property::Caption, "Изменение пароля", "Пароль"},
        {"Form45", "Edit5", Property::Text, "Пароль успешно изменён!",
         "Пароль успешно изменён! Сохраните проект для записи пароля."},
        {"Form2", "Edit1", Property::Text, "-Начало блока-", "-Начало блока-"},
        {"Form2", "SpeedButton3", Property::Caption, "Обновить", "Обновить"},  // hidden
        {"Form1", "Edit80", Property::Text, "Наименование изделия", "Наименование изделия"},
    };
    Program p;
    // The whole first pass has to finish before the switch, because both passes read the same
    // Program and the form texts are gone afterwards.
    for (const Case& c : cases) EXPECT_EQ(read(p, c.window, c.control, c.property), c.before) << c.control;
    EXPECT_FALSE(p.main().SpeedButton(184).ShowHint);
    switchTo(p, ru);
    for (const Case& c : cases) EXPECT_EQ(read(p, c.window, c.control, c.property), c.russian) << c.control;
}

// A hint needs two things, its text and ShowHint. The previous test shows SpeedButton184 starting
// with neither, so a switch that wrote the text alone would fail here.
TEST(LanguageSwitch, EveryKindAndListButtonOfSlots1To20GetsItsHintShown) {
    Program p;
    switchTo(p, en);
    for (int k = 1; k <= kListSlots; ++k) {
        const SlotBinding& b = slotBinding(k);
        // The button numbers follow no formula in this test; slotBinding(k) supplies the five that
        // belong to slot k.
        for (int n : {b.editListButton, b.toYesNo, b.toOption, b.toFreeText, b.toList}) {
            EXPECT_FALSE(p.main().SpeedButton(n).Hint.empty()) << "slot " << k << " SpeedButton" << n;
            EXPECT_TRUE(p.main().SpeedButton(n).ShowHint) << "slot " << k << " SpeedButton" << n;
        }
    }
    // Slots 21-30 are outside the catalogue.
    EXPECT_EQ(p.main().SpeedButton(slotBinding(21).toList).Hint, "");
}

// Checks the catalogue as data, without switching: its windows and controls must exist, its texts
// must be filled in for each language, and its properties must be ones that valueOf can read. The
// round-trip tests below walk the same entries and depend on this.
TEST(MessageCatalog, EveryEntryNamesAControlThatCarriesItsProperty) {
    Program p;
    // Windows that must have no entry at all. The names are compared as whole strings, so the
    // "Form" or "TForm" prefix has to be the one the catalogue would use.
    const std::set<std::string> untouched = {"Form26",  "Form27",  "Form28",  "TForm30", "TForm31",
                                             "TForm32", "TForm33", "TForm34", "TForm35", "TForm36",
                                             "TForm37", "TForm38", "TForm39"};
    // The property is part of the key: one control may have a Caption entry and a Hint entry, but
    // a second Caption entry for it makes insert() return false and is reported as a duplicate.
    std::set<std::tuple<std::string, std::string, Property>> seen;
    for (const CatalogEntry& e : messageCatalog()) {
        std::string where = e.window + "." + e.control;
        EXPECT_EQ(untouched.count(e.window), 0u) << where;
        EXPECT_TRUE(seen.insert({e.window, e.control, e.property}).second) << "twice: " << where;
        for (Language l : kLanguages) EXPECT_FALSE(e.texts[l].empty()) << where;
        ui::Form& f = window(p, e.window);
        ui::Control* c = e.control.empty() ? &f : f.findControl(e.control);
        // This ends the whole test at the first missing control, so later entries stay unchecked
        // until that one is put right. A missing window ends it too, through the exception thrown
        // by window().
        ASSERT_NE(c, nullptr) << where;
        // Caption and Hint need no such check, since valueOf reads them from the ui::Control base.
        if (e.property == Property::Text) {
            EXPECT_TRUE(dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::ComboBox*>(c)) << where;
        }
    }
}

// The match is exact: another letter case or an added region gives nullopt, not the nearest
// language.
TEST(MessageCatalog, LanguageNamesAreTheThreeBoxTexts) {
    EXPECT_EQ(languageNamed("Русский"), ru);
    EXPECT_EQ(languageNamed("English"), en);
    EXPECT_EQ(languageNamed("中国人"), zh);
    EXPECT_EQ(languageNamed("english"), std::nullopt);
    EXPECT_EQ(languageNamed("Русский (Россия)"), std::nullopt);
}

// --- Whole-state round trips

// Everything a switch writes, as text.
std::map<std::string, std::string> snapshot(const Program& p) {
    std::map<std::string, std::string> s;
    for (const CatalogEntry& e : messageCatalog()) {
        const ui::Control& c = control(p, e.window, e.control);
        // The property's number ends the key, so a control's caption and hint do not overwrite
        // each other in the map. The " (shown)" suffix makes ShowHint part of the value, so two
        // states with equal hint texts still differ when one of them does not show the hint.
        s[e.window + "." + e.control + "/" + std::to_string(static_cast<int>(e.property))] =
            valueOf(c, e.property) + (e.property == Property::Hint && c.ShowHint ? " (shown)" : "");
    }
    // Writes a control's place as "Left,Top Width", so a button at 99,4 with width 120 reads "99,4
    // 120". Height is not recorded, and a change to it would go unnoticed.
    auto place = [&](const std::string& key, const ui::Control& c) {
        s[key] = std::to_string(c.Left) + "," + std::to_string(c.Top) + " " + std::to_string(c.Width);
    };
    TForm1& m = p.main();
    for (int n : {4, 183, 5, 78}) place("SpeedButton" + std::to_string(n), m.SpeedButton(n));
    for (int n : {9, 4, 5, 10, 1, 11}) place("Label" + std::to_string(n), m.Label(n));
    for (int n : {138, 139, 35}) place("Edit" + std::to_string(n), m.Edit(n));
    TForm2& f2 = *p.windows->Form2;
    place("Form2.Edit204", f2.Edit(204));
    place("Form2.Edit205", f2.Edit(205));
    // These memos hold copies of the block markers, and a switch has to keep them in step with the
    // cells below.
    s["Form2.Memo4"] = f2.Memo(4).text();
    s["Form2.Memo5"] = f2.Memo(5).text();
    // Covers the header row as well as the data rows. Empty cells are left out, yet a cell that is
    // emptied or filled between two snapshots still shows, because the maps then have different
    // keys.
    for (int r = 0; r < f2.priceTable().rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string cell = f2.priceTable().cell(c, r);
            if (!cell.empty()) s["cell" + std::to_string(c) + "," + std::to_string(r)] = cell;
        }
    s["Form29.Edit11"] = p.windows->Form29->Edit(11).text();
    return s;
}

// Puts start and end markers of all three languages into column 1, so whichever language comes
// next finds foreign markers to rename. The "A" between them is an ordinary value that has to
// survive. Row 0 is the header and is left alone.
void fillMarkerRows(TForm2& f2) {
    ui::StringGrid& t = f2.priceTable();
    t.setCell(1, 1, "-Начало блока-");
    t.setCell(1, 2, "A");
    t.setCell(1, 3, "-End-");
    t.setCell(1, 4, "-开始-");
    t.setCell(1, 5, "-结束-");
}

// Goes away from Russian and back, then compares the whole state. The marker rows are filled in
// first so that the price table takes part in the round trip.
TEST(LanguageSwitch, RussianAfterEnglishAndChineseRestoresEveryRussianText) {
    Program p;
    fillMarkerRows(*p.windows->Form2);
    switchTo(p, ru);
    // The reference is taken after a Russian switch, not at startup, because the form texts differ
    // from the Russian catalogue texts in places.
    const auto russian = snapshot(p);
    for (Language l : {en, zh, ru}) {
        switchTo(p, l);
        // Every plain entry holds the language's text: no step was left out.
        for (const CatalogEntry& e : messageCatalog()) {
            // The check inside the loop is needed besides the final snapshot: a control that no
            // switch touched would stay Russian throughout and still compare equal at the end.
            // Entries under another rule are covered here just by that snapshot.
            if (e.rule != Rule::Plain) continue;
            EXPECT_EQ(read(p, e.window, e.control, e.property), e.texts[l])
                << nameOf(l) << ": " << e.window << "." << e.control;
        }
    }
    EXPECT_EQ(snapshot(p), russian);
}

// Applying a language twice must equal applying it once. This would catch a position that shifts
// by some amount with each switch, or a title that is overwritten the second time.
TEST(LanguageSwitch, SwitchingToTheLanguageShownChangesNothing) {
    for (Language l : kLanguages) {
        Program p;
        fillMarkerRows(*p.windows->Form2);
        switchTo(p, l);
        // Both titles are typed after the first switch and before the snapshot, so the second
        // switch meets text that is not a default and has to leave it.
        p.main().Label(7).setCaption("Заказчик");  // typed by the author
        p.windows->dialogA[4]->Label(1).setCaption("Pick");
        const auto once = snapshot(p);
        switchTo(p, l);
        EXPECT_EQ(snapshot(p), once) << nameOf(l);
    }
}

// --- Titles the author may retype

TEST(LanguageSwitch, RewritesATitleOnlyWhileItShowsAnotherLanguagesDefault) {
    // The places a retypable title lives in. The product title has two, a label and its editor,
    // and the option dialogs are represented by the first and last of slots 1 to 20, so a loop
    // that stops one short is caught.
    enum Holder { ProductLabel, ProductEdit, InfoHeading, ParamHeading, FirstDialog, LastDialog };
    struct Case {
        Holder holder;
        const char* before;
        Language to;
        const char* after;
    };
    const std::vector<Case> cases = {
        {ProductLabel, "Product name", ru, "Наименование изделия"},
        {ProductLabel, "Product name", zh, "产品名称"},
        {ProductLabel, "产品名称", ru, "Наименование изделия"},
        {ProductLabel, "产品名称", en, "Product name"},
        {ProductLabel, "Наименование изделия", ru, "Наименование изделия"},
        {ProductLabel, "Вентилятор", en, "Вентилятор"},
        {ProductLabel, "product name", ru, "product name"},  // exact comparison
        {ProductEdit, "Product name", ru, "Наименование изделия"},
        {ProductEdit, "Насос", zh, "Насос"},
        {InfoHeading, "有关项目、客户等的信息", en, "Information about the project, the customer and ect"},
        {InfoHeading, "Information about the project, the customer and ect", ru,
         "Информация о проекте, заказчике и т.д."},
        {InfoHeading, "Information about the project", ru, "Information about the project"},
        // An author's "Параметры" cannot be told from the default.
        {ParamHeading, "Параметры", en, "Characteristic"},
        {ParamHeading, "特征", ru, "Параметры"},
        {ParamHeading, "Characteristic ", ru, "Characteristic "},
        {FirstDialog, "Select items", ru, "Выберите пункты"},
        {FirstDialog, "Выберите пункты", zh, "选择项目"},
        {FirstDialog, "选择项目", zh, "选择项目"},
        {LastDialog, "Select items", zh, "选择项目"},
        {LastDialog, "Выберите цвет", en, "Выберите цвет"},
    };
    for (const Case& c : cases) {
        // Each case gets a new Program, so the title under test is the one just written and not
        // the result of an earlier case.
        Program p;
        TForm1& m = p.main();
        auto write = [&](const std::string& t) {
            switch (c.holder) {
            case ProductLabel: return m.Label(8).setCaption(t);
            case ProductEdit: return m.Edit(80).setText(t);
            case InfoHeading: return m.Label(7).setCaption(t);
            case ParamHeading: return m.Label(6).setCaption(t);
            case FirstDialog: return p.windows->dialogA[1]->Label(1).setCaption(t);
            case LastDialog: return p.windows->dialogA[20]->Label(1).setCaption(t);
            }
        };
        // The return type is spelled out because the closing return {} gives the compiler nothing
        // to deduce a type from.
        auto readBack = [&]() -> std::string {
            switch (c.holder) {
            case ProductLabel: return m.Label(8).caption();
            case ProductEdit: return m.Edit(80).text();
            case InfoHeading: return m.Label(7).caption();
            case ParamHeading: return m.Label(6).caption();
            case FirstDialog: return p.windows->dialogA[1]->Label(1).caption();
            case LastDialog: return p.windows->dialogA[20]->Label(1).caption();
            }
            // Not reached while each Holder has a case above. A new Holder without one would read
            // back as an empty title.
            return {};
        };
        write(c.before);
        switchTo(p, c.to);
        EXPECT_EQ(readBack(), c.after) << c.before << " -> " << nameOf(c.to);
    }
}

// Sets up pairs where one title is a default and its neighbour is the author's. A switch that
// tested the label and then wrote both label and editor would overwrite "Насос НК-12"; one that
// tested a single dialog for all of them would overwrite "Насадки".
TEST(LanguageSwitch, TestsEachTitleHolderByItself) {
    Program p;
    TForm1& m = p.main();
    m.Label(8).setCaption("Product name");
    m.Edit(80).setText("Насос НК-12");
    p.windows->dialogA[2]->Label(1).setCaption("Select items");
    p.windows->dialogA[3]->Label(1).setCaption("Насадки");
    switchTo(p, ru);
    EXPECT_EQ(m.Label(8).caption(), "Наименование изделия");
    EXPECT_EQ(m.Edit(80).text(), "Насос НК-12");
    EXPECT_EQ(p.windows->dialogA[2]->Label(1).caption(), "Выберите пункты");
    EXPECT_EQ(p.windows->dialogA[3]->Label(1).caption(), "Насадки");
}

// "Выберите пункты" is a default that a switch does replace in the dialogs of slots 1 to 20, so
// finding it unchanged here after English and Chinese shows that these dialogs are skipped, not
// that their text failed to match.
TEST(LanguageSwitch, LeavesTheOptionDialogsOfSlots21To30AsTheyAre) {
    Program p;
    switchTo(p, en);
    switchTo(p, zh);
    for (int slot = 21; slot <= 30; ++slot) {
        ui::Form& d = p.windows->optionDialog(slot);
        // The caption number runs nine ahead of the slot: slot 21 shows "Form30" and slot 30 shows
        // "Form39".
        EXPECT_EQ(d.caption(), "Form" + std::to_string(slot + 9));
        EXPECT_EQ(d.get<ui::Label>("Label1").caption(), "Выберите пункты");
    }
    EXPECT_EQ(p.windows->Form27->caption(), "Сохранение");
}

// --- Block markers

TEST(LanguageSwitch, RenamesBlockMarkersOfEveryLanguageInTheValueColumnOnly) {
    Program p;
    TForm2& f2 = *p.windows->Form2;
    ui::StringGrid& t = f2.priceTable();
    t.setCell(1, 0, "-End-");  // the header row is not a data row
    t.setCell(0, 1, "Вентилятор");
    t.setCell(1, 1, "-Beginning-");
    t.setCell(2, 1, "AB");
    t.setCell(1, 2, "-开始-");
    t.setCell(1, 3, "-Конец блока-");
    t.setCell(1, 4, "-结束-");
    // Row 5 carries markers in columns 0, 2 and 3 around an ordinary value in column 1, so a
    // rename that ran over whole rows would show up here.
    t.setCell(0, 5, "-Beginning-");
    t.setCell(1, 5, "Синий");
    t.setCell(2, 5, "-End-");
    t.setCell(3, 5, "-开始-");
    // Near misses: a marker with text after it and one with a blank before it. Both are ordinary
    // values and must stay as typed.
    t.setCell(1, 6, "-Beginning- big");
    t.setCell(1, 7, " -End-");
    // The bottom row checks the upper bound of the rename loop; a loop that ended one row early
    // would leave "-结束-" there.
    const int last = t.rowCount() - 1;
    t.setCell(1, last, "-结束-");

    struct Expect {
        Language l;
        const char *start, *end;
    };
    // Each pass starts from the markers the previous one wrote. Cell (1, 2) goes from "-开始-" to
    // "-Начало блока-", back to "-开始-" and then to "-Beginning-". The first element names its type
    // because a list made of bare braces alone would leave the loop with no type to deduce.
    for (Expect e :
         {Expect{ru, "-Начало блока-", "-Конец блока-"}, {zh, "-开始-", "-结束-"}, {en, "-Beginning-", "-End-"}}) {
        switchTo(p, e.l);
        EXPECT_EQ(t.cell(1, 1), e.start) << nameOf(e.l);
        EXPECT_EQ(t.cell(1, 2), e.start) << nameOf(e.l);
        EXPECT_EQ(t.cell(1, 3), e.end) << nameOf(e.l);
        EXPECT_EQ(t.cell(1, 4), e.end) << nameOf(e.l);
        EXPECT_EQ(t.cell(1, last), e.end) << nameOf(e.l);
        // Nothing else moves.
        EXPECT_EQ(t.cell(1, 0), "-End-");
        EXPECT_EQ(t.cell(0, 1), "Вентилятор");
        EXPECT_EQ(t.cell(2, 1), "AB");
        EXPECT_EQ(t.cell(0, 5), "-Beginning-");
        EXPECT_EQ(t.cell(1, 5), "Синий");
        EXPECT_EQ(t.cell(2, 5), "-End-");
        EXPECT_EQ(t.cell(3, 5), "-开始-");
        EXPECT_EQ(t.cell(1, 6), "-Beginning- big");
        EXPECT_EQ(t.cell(1, 7), " -End-");
        // The holders and the copies the rebuild reads.
        EXPECT_EQ(f2.Edit(1).text(), e.start);
        EXPECT_EQ(f2.Edit(2).text(), e.end);
        // Comparing with a one-item list also proves that the line was replaced; a switch that
        // appended would leave two lines after the second pass.
        EXPECT_EQ(f2.Memo(4).Lines, ui::StringList({e.start}));
        EXPECT_EQ(f2.Memo(5).Lines, ui::StringList({e.end}));
    }
}

// With a single row there is no data row to rename, so the switch has to cope with an empty range.
// It must neither add rows nor treat the header as data.
TEST(LanguageSwitch, HeaderOnlyPriceTableIsLeftAlone) {
    Program p;
    ui::StringGrid& t = p.windows->Form2->priceTable();
    t.setRowCount(1);
    t.setCell(1, 0, "Значения");  // as the last rebuild wrote it
    switchTo(p, en);
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.cell(1, 0), "Значения");  // the header follows only at the next rebuild
}

// --- Sizes and places

TEST(LanguageSwitch, SetsToolbarWidthsAndThePlacesThatFollowTheTexts) {
    struct Case {
        Language l;
        // Both arrays follow the order 4, 183, 5, 78, and each left edge is the sum of the widths
        // before it. For Russian that gives 0, 99, 99 + 120 = 219 and 219 + 134 = 353, so changing
        // a width means changing the edges after it too.
        std::array<int, 4> widths, lefts;  // SpeedButton4, 183, 5, 78
        int affixLeft, quantityHeadingLeft;
    };
    // Chinese repeats the English numbers on purpose: a switch that moved things by an offset
    // instead of setting them would drift in the second pass. Russian comes last and has to undo
    // the narrower layout.
    const std::vector<Case> cases = {
        {en, {99, 100, 110, 115}, {0, 99, 199, 309}, 330, 6},
        {zh, {99, 100, 110, 115}, {0, 99, 199, 309}, 330, 6},
        {ru, {99, 120, 134, 148}, {0, 99, 219, 353}, 270, 0},
    };
    Program p;
    TForm1& m = p.main();
    for (const Case& c : cases) {
        switchTo(p, c.l);
        const int buttons[] = {4, 183, 5, 78};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m.SpeedButton(buttons[i]).Width, c.widths[static_cast<std::size_t>(i)]) << nameOf(c.l);
            EXPECT_EQ(m.SpeedButton(buttons[i]).Left, c.lefts[static_cast<std::size_t>(i)]) << nameOf(c.l);
        }
        EXPECT_EQ(p.windows->Form2->Edit(204).Left, c.affixLeft) << nameOf(c.l);
        EXPECT_EQ(p.windows->Form2->Edit(205).Left, c.affixLeft) << nameOf(c.l);
        EXPECT_EQ(m.Label(11).Left, c.quantityHeadingLeft) << nameOf(c.l);
    }
}

// The places are checked relative to the labels' right edges and not as constants, because the new
// captions change the label widths. A switch that laid the panel out before writing the captions
// would leave gaps meant for the old texts.
TEST(LanguageSwitch, ReLaysTheBottomPanelForTheNewLabelWidths) {
    for (bool showPrice : {true, false}) {
        for (Language l : kLanguages) {
            Program p;
            TForm1& m = p.main();
            // Set before the switch, since the layout done during the switch depends on whether
            // prices are shown.
            p.windows->Form2->CheckBox(1).setChecked(showPrice);
            switchTo(p, l);
            const ui::Label &quantity = m.Label(9), &sum = m.Label(4), &article = m.Label(1);
            std::string where = std::string(nameOf(l)) + (showPrice ? " with prices" : " without prices");
            EXPECT_EQ(m.Edit(138).Left, quantity.right() + 10) << where;
            EXPECT_EQ(m.Edit(138).Top, quantity.Top) << where;
            EXPECT_EQ(sum.Top, quantity.Top + 35) << where;
            EXPECT_EQ(sum.Left, quantity.Left) << where;
            // The two controls are cast to one pointer type so that they can share a list; both
            // have to start at the same place, right after the sum label.
            for (const ui::Control* c :
                 {static_cast<ui::Control*>(&m.Label(5)), static_cast<ui::Control*>(&m.sumText())}) {
                EXPECT_EQ(c->Left, sum.right() + 10) << where;
                EXPECT_EQ(c->Top, sum.Top) << where;
            }
            EXPECT_EQ(m.Label(10).Left, m.Label(5).right() + 5) << where;
            EXPECT_EQ(m.Label(10).Top, m.Label(5).Top) << where;
            // Lines are 35 apart. With prices the article stands two lines below the quantity,
            // under the sum; without them it moves up into the sum's line. With the quantity at
            // Top 15 that means 85 or 50.
            EXPECT_EQ(article.Top, quantity.Top + (showPrice ? 70 : 35)) << where;
            EXPECT_EQ(article.Left, quantity.Left) << where;
            EXPECT_EQ(m.articleCode().Left, article.right() + 10) << where;
            EXPECT_EQ(m.articleCode().Top, article.Top) << where;
        }
    }
}

// The quantity label anchors the bottom panel. English and Chinese keep it where it was moved to
// and lay the rest out around it, while Russian first returns it to its own place.
TEST(LanguageSwitch, OnlyTheRussianSwitchPutsTheQuantityLabelBack) {
    Program p;
    TForm1& m = p.main();
    m.Label(9).Left = 140;
    m.Label(9).Top = 30;
    switchTo(p, en);
    EXPECT_EQ(m.Label(9).Left, 140);
    EXPECT_EQ(m.Label(9).Top, 30);
    EXPECT_EQ(m.Edit(138).Top, 30);
    EXPECT_EQ(m.Label(4).Left, 140);
    switchTo(p, zh);
    EXPECT_EQ(m.Label(9).Left, 140);
    switchTo(p, ru);
    // The anchor goes back to the left edge of Label 6 and to Top 15. The sum label below has to
    // land on the same edge, so the anchor must be restored before the rest of the panel is laid
    // out.
    EXPECT_EQ(m.Label(9).Left, m.Label(6).Left);
    EXPECT_EQ(m.Label(9).Top, 15);
    EXPECT_EQ(m.Label(4).Left, m.Label(6).Left);
}

// --- Texts composed or recorded by the switch

TEST(LanguageSwitch, ComposesThePrintFormsPriceColumnTitleLast) {
    Program p;
    ui::Edit& title = p.windows->Form29->Edit(11);
    title.setText("Стоимость");  // typed by the author: replaced
    switchTo(p, en);
    EXPECT_EQ(title.text(), "Price, RUB");
    p.main().Label(2).setCaption("USD");
    switchTo(p, zh);
    EXPECT_EQ(title.text(), "价格, USD");
    switchTo(p, ru);
    EXPECT_EQ(title.text(), "Цена, USD");
}

// The box has to show the new name while its change handler stays silent, or writing the name
// would itself count as the user choosing a language.
TEST(LanguageSwitch, WritesItsNameIntoTheLanguageBoxWithoutRunningItsHandler) {
    Program p;
    ui::ComboBox& box = p.windows->Form40->get<ui::ComboBox>("ComboBox1");
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    // A copy, not a reference, so that an entry added to the list by a switch would show up in the
    // comparison at the end.
    const ui::StringList items = box.Items;
    for (auto [l, name] : {std::pair{zh, "中国人"}, {en, "English"}, {ru, "Русский"}}) {
        switchTo(p, l);
        EXPECT_EQ(box.text(), name);
    }
    switchTo(p, zh);
    EXPECT_EQ(box.text(), "中国人");
    EXPECT_EQ(box.Items, items);  // the list still offers only its own entries
    EXPECT_EQ(changes, 0);
}

TEST(LanguageSwitch, YesNoMessageIsReadFromItsHoldersWhenShown) {
    Program p;
    switchTo(p, en);
    // The empty name is the precondition for the refusal below; with a name in the slot the tick
    // might stand and no message would appear.
    ASSERT_EQ(p.main().nameEdit(1).text(), "");
    p.main().yesNoBox(1).setChecked(true);  // a nameless slot refuses the tick
    // Stops here if nothing was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(p.messages.shown.empty());
    EXPECT_EQ(p.messages.shown.back().title, "Error");
    EXPECT_EQ(p.messages.shown.back().text, "The string cannot be empty");
    EXPECT_FALSE(p.main().yesNoBox(1).checked());

    switchTo(p, zh);
    // Nothing was rewritten for the message itself between the two ticks. If this tick produced no
    // new message, back() would still return the English one and the Chinese comparison would
    // fail.
    p.main().yesNoBox(1).setChecked(true);
    EXPECT_EQ(p.messages.shown.back().title, "错误");
    EXPECT_EQ(p.messages.shown.back().text, "字符串不能为空");
}

TEST(LanguageSwitch, NewProjectConfirmationSpeaksTheLanguageLastApplied) {
    Program p;
    switchTo(p, en);
    switchTo(p, zh);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    p.messages.answers.push_back(ui::kResultNo);
    p.main().N2->click();
    // Besides title and text, the button captions have to follow the last switch; anything left
    // over from the English one would show here.
    const auto& confirm = p.messages.shown.back();
    EXPECT_EQ(confirm.kind, ui::MessageKind::Confirm);
    EXPECT_EQ(confirm.title, "新项目");
    EXPECT_EQ(confirm.text, "当前项目将被清空\uFF0C确定要新建项目吗\uFF1F");
    EXPECT_EQ(confirm.yes, "是");
    EXPECT_EQ(confirm.no, "否");
}

}  // namespace
}  // namespace quotaris
