/*
 * Builds the table of interface texts in three languages and answers questions from it. Each entry
 * ties a step, a window, a control and one property (caption, text or hint) to its texts and a
 * rule. build() fills the table through a small builder that remembers the current step and
 * window, and messageCatalog() keeps the result for the rest of the run. The block markers and
 * language names are constants that serve both as entries and through accessors of their own.
 * defineMessageTexts() reads the same table to give the main window's edits their Russian texts.
 */
#include "shell/catalog.h"

#include "shell/main_window.h"

namespace quotaris {

namespace {

// Each set of texts here is written in the order Russian, English, Chinese and read by indexing
// with a Language, so a swapped pair would show the wrong language without any error.
const Texts kBlockStart{"-Начало блока-", "-Beginning-", "-开始-"};
const Texts kBlockEnd{"-Конец блока-", "-End-", "-结束-"};
// Each language is named in itself. The same names are the texts of Form40's ComboBox1 and the
// keys languageNamed() compares with, so changing one here changes both together.
const Texts kLanguageNames{"Русский", "English", "中国人"};

// Collects entries in call order. The step and window given to at() stay in force for all
// following calls until the next at(), so moving a line across an at() silently attaches its text
// to another window or step.
class CatalogBuilder {
public:
    std::vector<CatalogEntry> entries;

    void at(CatalogStep step, std::string window) {
        step_ = step;
        window_ = std::move(window);
    }
    // The texts come by value and are moved into the entry, so a constant used for several
    // controls, such as apply, is copied at each call and stays whole for the next one.
    void caption(const std::string& control, Texts t, Rule rule = Rule::Plain) {
        entries.push_back({step_, window_, control, Property::Caption, std::move(t), rule});
    }
    void text(const std::string& control, Texts t, Rule rule = Rule::Plain) {
        entries.push_back({step_, window_, control, Property::Text, std::move(t), rule});
    }
    // Hints take no rule argument and are entered as Plain.
    void hint(const std::string& control, Texts t) {
        entries.push_back({step_, window_, control, Property::Hint, std::move(t), Rule::Plain});
    }
    // An empty control name stands for the window itself, so a reader of the table must test for
    // it before looking up a control.
    void windowCaption(Texts t) { caption("", std::move(t)); }

private:
    CatalogStep step_ = CatalogStep::MainMenu;
    std::string window_;
};

std::string speedButton(int n) { return "SpeedButton" + std::to_string(n); }

// One window's entries may be spread over several steps: Form29 gives Button1 in an early step and
// the rest near the end, and Form2, Form4 and Form40 follow the same call pattern. Searching by
// window alone therefore crosses steps.
std::vector<CatalogEntry> build() {
    CatalogBuilder c;
    const Texts apply{"Применить", "Apply", "应用"};

    c.at(CatalogStep::MainMenu, "Form1");
    c.caption("File1", {"Файл", "File", "档案"});
    c.caption("N2", {"Новый проект", "New project", "新项目"});
    c.caption("Open", {"Открыть проект", "Open project", "打开项目"});
    c.caption("N1", {"Сохранить проект", "Save project", "保存项目"});
    c.caption("N3", {"Печать", "Print", "打印"});
    c.caption("N8", {"Настройки", "Settings", "设置"});
    c.caption("Edit56", {"Режим редактирования", "Editor", "编辑"});

    c.at(CatalogStep::StartPanelAndEditToolbar, "Form1");
    c.caption("SpeedButton292", {"Открыть файл", "Open file", "打开文件"});
    c.caption("SpeedButton4", {"Параметры", "Parameters", "参数"});
    c.caption("SpeedButton183", {"Настройки правил", "Rule settings", "规则设置"});
    c.caption("SpeedButton5", {"Сохранить изменения", "Save changes", "保存更改"});
    c.caption("SpeedButton78", {"Закрыть редактирование", "Close the editor", "关闭编辑器"});

    c.at(CatalogStep::PrintDefaultsAndPasswordWindows, "Form29");
    c.caption("Button1", {"Настройки по умолчанию", "Default settings", "默认设置"});
    const Texts password{"Пароль", "Password", "密码"};
    const Texts protectedProject{"Проект защищен паролем, для редактирования введите пароль",
                                 "The project is password protected, enter the password for editing",
                                 "项目受密码保护，请输入密码进行编辑"};
    // Form46 comes last on purpose of the line after the loop: the builder still stands on it
    // there, so Edit2 with the wrong-password text belongs to Form46 alone. Reversing the two
    // names would move that text to Form47.
    for (const char* w : {"Form47", "Form46"}) {
        c.at(CatalogStep::PrintDefaultsAndPasswordWindows, w);
        c.windowCaption(password);
        c.caption("Label1", protectedProject);
    }
    c.text("Edit2", {"Введен неверный пароль", "Invalid password", "密码无效"});
    c.at(CatalogStep::PrintDefaultsAndPasswordWindows, "Form45");
    c.windowCaption(password);
    c.caption("Label1", {"Действующий пароль", "Password", "密码"});
    c.caption("Label2", {"Новый пароль", "New password", "新密码"});
    c.caption("Label3", {"Введите повторно новый пароль", "Enter the new password again", "再次输入新密码"});
    // The Chinese word here is not the one in apply, so putting the shared constant in its place
    // would change the text.
    c.caption("SpeedButton1", {"Применить", "Apply", "申请"});
    c.text("Edit4", password);
    c.text("Edit5", {"Пароль успешно изменён! Сохраните проект для записи пароля.",
                     "The password has been successfully changed! Please save the project to record the password.",
                     "密码已成功更改！ 请保存项目记录密码"});
    c.text("Edit6", {"Пароли не совпадают", "Passwords do not match", "密码不匹配"});

    c.at(CatalogStep::SettingsCommands, "Form40");
    c.hint("SpeedButton4", {"Очистить", "Clear", "清除"});
    c.text("ComboBox1", kLanguageNames);
    c.caption("SpeedButton2", apply);
    c.caption("SpeedButton5", {"Установить пароль на редактирование", "Set a password for editing", "设置编辑密码"});

    c.at(CatalogStep::NameCheckMessages, "Form1");
    c.text("Edit149", {"Выпадающий список не может быть пустым", "Combobox cannot be empty", "组合框不能为空"});
    c.text("Edit145", {"Строки не могут содержать одинаковый текст", "Lines cannot contain the same text",
                       "行不能包含相同的文本"});
    c.text("Edit147", {"Текст строки не может совпадать с текстом из выпадающего списка",
                       "Line text cannot match the combobox text", "行文本不能匹配组合框文本"});
    c.text("Edit148",
           {"Текст строки не может совпадать с текстом чекбокса",
            "The text of the string cannot match the text of the checkbox", "字符串的文本不能匹配复选框的文本"});

    c.at(CatalogStep::RetypableTitles, "Form1");
    const Texts productTitle{"Наименование изделия", "Product name", "产品名称"};
    c.caption("Label8", productTitle, Rule::Title);
    // Edit80 is the editor of the title that Label8 shows, so both take the same texts and the
    // same Title rule.
    c.text("Edit80", productTitle, Rule::Title);
    c.caption("Label7",
              {"Информация о проекте, заказчике и т.д.", "Information about the project, the customer and ect",
               "有关项目、客户等的信息"},
              Rule::Title);
    c.caption("Label6", {"Параметры", "Characteristic", "特征"}, Rule::Title);

    c.at(CatalogStep::MainWindowMessages, "Form1");
    c.text("Edit143", {"Да, Нет", "Yes, No", "是，否"});
    c.text("Edit142", {"Новый проект", "New project", "新项目"});
    c.text("Edit141", {"Текущий проект будет очищен, вы уверены что хотите создать новый проект?",
                       "The current project will be cleared, are you sure you want to create a new project?",
                       "当前项目将被清空，确定要新建项目吗？"});
    c.text("Edit104", {"Ошибка", "Error", "错误"});
    c.text("Edit115", {"Строка не может быть пустой", "The string cannot be empty", "字符串不能为空"});
    c.text("Edit116",
           {"Строка с наименованием не должна быть пустой", "Name line must not be empty", "名称行不能为空"});

    const Texts refresh{"Обновить", "Refresh", "刷新"};
    c.at(CatalogStep::ParametersMarkers, "Form2");
    c.caption("SpeedButton2", refresh);
    // These are the same constants that blockStartMarker() and blockEndMarker() return, so code
    // comparing with the markers and the texts entered for Form2 cannot drift apart.
    c.text("Edit1", kBlockStart);
    c.text("Edit2", kBlockEnd);

    c.at(CatalogStep::MainWindowRows, "Form1");
    for (int n = 29; n <= 34; ++n) c.caption(speedButton(n), {"Добавить поле", "Add item", "添加项目"});
    // Add buttons are captioned from slot 2 on, choose buttons from slot 1, so slot 1's addButton
    // number is not read here. The binding holds only the button's number; a number 40 would
    // become the control name "SpeedButton40".
    for (int k = 2; k <= kListSlots; ++k)
        c.caption(speedButton(slotBinding(k).addButton), {"Добавить параметр", "Add item", "添加项目"});
    for (int k = 1; k <= kListSlots; ++k)
        c.caption(speedButton(slotBinding(k).chooseButton), {"Выбрать", "Select", "选择"});
    const Texts price{"Цена,", "Price,", "价格,"};
    c.caption("Label3", price);
    c.caption("Label11", {"Кол-во", "Qu-ty", "数量"});
    c.caption("Label9", {"Количество:", "Quantity:", "数量:"});
    c.caption("Label4", {"Сумма:", "Sum:", "和:"});
    c.caption("Label1", {"Артикул:", "Product ID:", "供应商代码:"});

    // Both texts serve twice: productId for Edit36 and GroupBox1 of Form2, showPrice for CheckBox1
    // of Form2 and, further down, CheckBox1 of Form29.
    const Texts productId{"Артикул", "Product ID", "供应商代码"};
    const Texts showPrice{"Отображать цену", "Show price", "显示价格"};
    c.at(CatalogStep::OtherWindows, "Form3");
    c.windowCaption({"Список строк", "List of lines", "行列表"});
    c.caption("Label2", {"Выпадающий список строк", "List of lines", "行列表"});
    c.caption("SpeedButton1", apply);
    c.text("Edit2",
           {"Невозможно добавить строку, которая совпадает с именем параметра",
            "It is not possible to add a string that matches the parameter name", "不能添加与参数名匹配的字符串"});
    c.at(CatalogStep::OtherWindows, "Form2");
    c.windowCaption({"Параметры", "Parameters", "参数"});
    c.caption("SpeedButton3", refresh);
    c.caption("CheckBox1", showPrice);
    c.caption("CheckBox2", {"Отображать артикул", "Show Product ID", "显示产品ID"});
    c.caption("CheckBox3", {"Отображать количество", "Show quantity", "显示数量"});
    c.text("Edit34", {"Параметры", "Parameters", "参数"});
    c.text("Edit35", {"Значения", "Values", "值"});
    c.text("Edit36", productId);
    c.text("Edit37", {"Цена", "Price", "价格"});
    c.caption("Label1", {"Валюта", "\u0421urrency", "货币"});  // the English word starts with a Cyrillic Es
    c.caption("CheckBox16", {"Добавить символ в начало артикула", "Add a character to the beginning of the product ID",
                             "在文章开头添加一个字符"});
    c.caption("CheckBox17", {"Добавить символ в конец артикула", "Add a character to the end of the product ID",
                             "在文章末尾添加一个字符"});
    c.caption("GroupBox1", productId);
    c.caption("GroupBox2", {"Цена и кол-во", "Price and quantity", "价格和数量"});
    c.at(CatalogStep::OtherWindows, "Form40");
    c.caption("Label3", {"Файл проекта для автозапуска", "Project file for autorun", "自动运行的项目文件"});
    // The window's constructor sets Russian captions of its own, and some are worded differently,
    // such as "Настройка правил" there and "Настройки правил" here. Changing the wording in one
    // place leaves the other as it was.
    c.at(CatalogStep::OtherWindows, "Form4");
    c.windowCaption({"Настройки правил", "Rule settings", "规则设置"});
    c.caption("Label3",
              {"Настройки правил несовместимости", "Parameter Incompatibility Rule Settings", "参数不兼容规则设置"});
    c.caption("SpeedButton3", refresh);
    c.caption("Label4", {"Параметр", "Parameter", "参数"});
    c.caption("Label2", {"Несовместим с", "is incompatible with", "不兼容"});
    c.caption("SpeedButton1", {"Записать правило", "Write a rule", "写一条规则"});
    c.caption("SpeedButton2", {"Удалить правило", "Delete a rule", "删除规则"});
    c.caption("Label1", {"Список правил", "Rules", "规则"});
    c.text("Edit1", {"Невозможно добавить", "Unable to add", "无法添加"});

    // Every list slot has its own dialog window, named by its binding, and gets the same 21
    // entries: the window caption, two price buttons, two labels, fourteen add buttons (53 to 66)
    // and two message texts.
    for (int k = 1; k <= kListSlots; ++k) {
        c.at(CatalogStep::OptionDialogs, slotBinding(k).dialogName);
        c.windowCaption({"Выбор параметров", "Select Parameters", "选择参数"});
        c.caption("SpeedButton52", {"Скрыть цену", "Hide price", "隐藏价格"});
        c.caption("SpeedButton48", {"Показать цену", "Show price", "显示价格"});
        c.caption("Label1", {"Выберите пункты", "Select items", "选择项目"}, Rule::Title);
        c.caption("Label2", price);
        for (int n = 53; n <= 66; ++n) c.caption(speedButton(n), {"Добавить пункт", "Add item", "添加项目"});
        c.text("Edit18", {"Строки не могут содержать одинаковый текст", "Lines cannot contain the same text",
                          "行不能包含相同的文本"});
        c.text("Edit17", {"Строка не может совпадать с именем параметра", "The string cannot match the parameter name",
                          "字符串不能匹配参数名"});
    }

    // The builder last stood on a dialog window, so it has to be set back to Form1 before the
    // hints: these buttons sit on the main window, five for each list slot, found by the numbers
    // in the slot's binding.
    c.at(CatalogStep::SlotButtonHints, "Form1");
    for (int k = 1; k <= kListSlots; ++k) {
        const SlotBinding& b = slotBinding(k);
        c.hint(speedButton(b.editListButton), {"Редактор строк", "String editor", "字符串编辑器"});
        c.hint(speedButton(b.toYesNo), {"Чекбокс", "Checkbox", "复选框"});
        c.hint(speedButton(b.toOption), {"Окно выбора c чекбоксами", "Selection window checkbox", "选择窗口复选框"});
        c.hint(speedButton(b.toFreeText), {"Строка", "String", "字符串"});
        c.hint(speedButton(b.toList), {"Выпадающий список", "Combobox", "组合框"});
    }

    c.at(CatalogStep::PrintAndSettingsWindows, "Form29");
    c.windowCaption({"Настройка печатной формы", "Setting the printed form", "设置打印表格"});
    c.caption("Button2", {"Предварительный просмотр", "Preview", "预览"});
    c.caption("GroupBox2", {"Верхняя часть формы", "The upper part of the form", "表格的上半部分"});
    c.caption("Label1", {"Текст шапки", "Header text", "标题文本"});
    c.caption("Label4", {"Размер шрифта шапки", "Font size of the header", "表头字体大小"});
    c.caption("CheckBox3", {"Отображать шапку", "Show the header", "显示标题"});
    c.caption("GroupBox1", {"Центральная часть формы", "The central part of the form", "表格的中心部分"});
    c.caption("Label5", {"Шрифт", "Font", "字体"});
    c.caption("Label6", {"Размер шрифта таблицы", "Table font size", "表格字体大小"});
    c.caption("Label19", {"Текст заголовка", "Title text", "标题文字"});
    c.caption("Label9", {"Параметры таблицы №1", "Table Parameters №1", "表参数№1"});
    c.caption("Label10", {"Параметры таблицы №2", "Table Parameters №2", "表参数№2"});
    const Texts width1{"Ширина столбца №1", "Column width №1", "列宽№1"};
    const Texts width2{"Ширина столбца №2", "Column width №2", "列宽№2"};
    const Texts header1{"Заголовок столбца №1", "Column header №1", "列标题№1"};
    const Texts header2{"Заголовок столбца №2", "Column header №2", "列标题№2"};
    // Columns 1 and 2 each have two labels with one wording, while column 3 has a single label for
    // its width and one for its header, hence no loop for it.
    for (const char* n : {"Label3", "Label11"}) c.caption(n, width1);
    for (const char* n : {"Label7", "Label12"}) c.caption(n, width2);
    c.caption("Label13", {"Ширина столбца №3", "Column width №3", "列宽№3"});
    for (const char* n : {"Label14", "Label17"}) c.caption(n, header1);
    for (const char* n : {"Label15", "Label18"}) c.caption(n, header2);
    c.caption("Label16", {"Заголовок столбца №3", "Column header №3", "列标题№3"});
    c.caption("CheckBox1", showPrice);
    c.caption("GroupBox3", {"Нижняя часть формы", "The lower part of the form", "表格下部"});
    c.caption("Label2", {"Текст в нижней части", "Text at the bottom", "底部文字"});
    c.caption("Label8", {"Размер шрифта нижней части", "Font size of the lower part", "下部字体大小"});
    c.at(CatalogStep::PrintAndSettingsWindows, "Form40");
    const Texts settings{"Настройки", "Settings", "设置"};
    c.windowCaption(settings);
    c.caption("Label1", settings);
    c.caption("Label2", {"Язык", "Language", "语言"});
    c.caption("SpeedButton1", {"Настройки печатной формы", "Setting the printed form", "设置打印表单"});
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // vector would be copied.
    return std::move(c.entries);
}

}  // namespace

const std::vector<CatalogEntry>& messageCatalog() {
    // Built at the first call and never changed afterwards, so references to the table and its
    // entries stay valid for later callers. The language runs this initialisation once even when
    // threads call together.
    static const std::vector<CatalogEntry> catalog = build();
    return catalog;
}

const Texts& blockStartMarker() { return kBlockStart; }
const Texts& blockEndMarker() { return kBlockEnd; }
const Texts& languageNames() { return kLanguageNames; }

// The name must match exactly: "English" gives its language, while "english" or an empty string
// gives no value, which the caller has to handle.
std::optional<Language> languageNamed(const std::string& name) {
    for (Language l : kLanguages)
        if (kLanguageNames[l] == name) return l;
    return std::nullopt;
}

// The main window's message holders, and the product title's editor, start
// with their Russian texts (the title's editor is saved even outside edit mode).
void TForm1::defineMessageTexts() {
    // Only Text entries under this window's own name are taken, so captions and hints keep what
    // they have. Each one is fetched as a ui::Edit, which holds for the eleven such entries of
    // Form1; a Text entry added there for another kind of control would break that assumption.
    for (const CatalogEntry& e : messageCatalog())
        if (e.window == name() && e.property == Property::Text)
            get<ui::Edit>(e.control).setText(e.texts[Language::Russian]);
}

}  // namespace quotaris
