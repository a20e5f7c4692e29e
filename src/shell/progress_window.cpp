#include "shell/progress_window.h"

#include "shell/catalog.h"

namespace quotaris {

TForm27::TForm27(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form27") {
    setCaption("Сохранение");
    setClientWidth(336);
    setClientHeight(119);
    auto& label = makeLabel(nullptr, "Label1", 24, 48, "Сохранение...");
    label.font.height = 16;
    label.setCaption("Сохранение...");
    indexControls();
}

namespace {

// Label and caption per language.
struct ProgressTexts {
    Texts label, caption;
};

// The English opening texts begin with the Cyrillic "О", as the program has them.
const ProgressTexts kOpening{{"Открытие проекта...", "Оpening a project...", "打开一个项目..."},
                             {"Открытие проекта", "Оpening a project", "打开一个项目"}};
const ProgressTexts kSaving{{"Сохранение проекта...", "Saving the project...", "保存项目..."},
                            {"Сохранение проекта", "Saving the project", "保存项目"}};

// Any language other than English and Chinese gets the Russian texts.
void showTexts(TForm27& w, const ProgressTexts& t, const std::string& language) {
    const Language l = languageNamed(language).value_or(Language::Russian);
    w.Label(1).setCaption(t.label[l]);
    w.setCaption(t.caption[l]);
}

}  // namespace

void TForm27::setOpeningTexts(const std::string& language) { showTexts(*this, kOpening, language); }

void TForm27::setSavingTexts(const std::string& language) { showTexts(*this, kSaving, language); }

}  // namespace quotaris
