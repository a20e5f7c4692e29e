/*
 * Defines the controls of two windows, the small progress window and the settings window. Both
 * constructors set the client size, create named controls and finish with indexControls, after
 * which numbered access works. The settings window then binds its handlers, which rely on that
 * access.
 */
#include "shell/tform27.h"

namespace quotaris {

TForm27::TForm27(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form27") {
    setCaption("Сохранение");
    setClientWidth(336);
    setClientHeight(119);
    auto& label = makeLabel(nullptr, "Label1", 24, 48, "Сохранение...");
    label.font.height = 16;
    label.setCaption("Сохранение...");
    // Must follow makeLabel, because the text setters later reach this label as Label(1).
    indexControls();
}

TForm40::TForm40(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form40") {
    setCaption("Настройки");
    setClientWidth(412);
    setClientHeight(307);
    auto& heading = makeLabel(nullptr, "Label1", 16, 12, "");
    heading.font.bold = true;
    heading.setCaption("Настройки");
    makeLabel(nullptr, "Label2", 16, 44, "Язык");
    // Editable: a language the list does not offer may be typed.
    auto& language = make<ui::ComboBox>(nullptr, "ComboBox1", 16, 62, 380, 24);
    // These spellings must equal the strings that switchToLanguageOfBox tests, or picking an entry
    // would switch nothing.
    language.Items.add("English");
    language.Items.add("Русский");
    makeLabel(nullptr, "Label3", 16, 98, "Файл проекта для автозапуска");
    // Browse: a folder picture; without the picture file a caption says it.
    auto& browse = make<ui::SpeedButton>(nullptr, "SpeedButton3", 16, 116, 23, 24);
    if (!browse.loadPicture("Image/browse.bmp")) browse.setCaption("...");
    make<ui::Edit>(nullptr, "Edit1", 40, 116, 332, 24).ReadOnly = true;
    make<ui::SpeedButton>(nullptr, "SpeedButton4", 373, 116, 23, 24).setCaption("X");
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 16, 160, 260, 26).setCaption("Настройки печатной формы");
    make<ui::SpeedButton>(nullptr, "SpeedButton5", 16, 200, 260, 26).setCaption("Установить пароль на редактирование");
    make<ui::SpeedButton>(nullptr, "SpeedButton2", 16, 260, 120, 30).setCaption("Применить");

    // The text before the bar is the shown description; the patterns after it are separated by
    // semicolons.
    OpenDialog1.filter = "project|*.project;*.ini";
    OpenDialog1.defaultExt = "project";
    OpenDialog1.mustExist = false;

    // Comes before bindHandlers, which assigns events through the numbered accessors.
    indexControls();
    bindHandlers();
}

}  // namespace quotaris
