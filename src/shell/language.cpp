// The three interface language switches: one pass that writes the catalogue
// texts of a language, renames the block markers, and re-lays what depends on
// the length of the texts.
#include <stdexcept>
#include <unordered_map>

#include "pricetable/parameters_window.h"
#include "print/print_form_window.h"
#include "shell/catalog.h"
#include "shell/main_window.h"

namespace quotaris {

namespace {

// Widths and places that follow the length of the texts (pixels).
struct LanguageSizes {
    int rulesButton, saveButton, closeButton;  // edit toolbar
    int affixLeft;                             // TForm2.Edit204, Edit205
    int quantityHeadingLeft;                   // Label11
};

const LanguageSizes& sizesFor(Language l) {
    static const LanguageSizes russian{120, 134, 148, 270, 0};
    static const LanguageSizes other{100, 110, 115, 330, 6};
    return l == Language::Russian ? russian : other;
}

constexpr int kParametersButtonWidth = 99;

// Writes the catalogue entries of one step in one language.
class CatalogWriter {
public:
    CatalogWriter(const ui::Application& app, Language l) : language_(l) {
        for (const auto& f : app.forms()) forms_[f->name()] = f.get();
    }

    void step(CatalogStep n) const {
        for (const CatalogEntry& e : messageCatalog())
            if (e.step == n) write(e);
    }

private:
    ui::Control& target(const CatalogEntry& e) const {
        auto f = forms_.find(e.window);
        if (f == forms_.end()) throw std::logic_error("no window " + e.window);
        return e.control.empty() ? *f->second : f->second->get<ui::Control>(e.control);
    }

    static std::string textOf(const ui::Control& c) {
        if (auto* edit = dynamic_cast<const ui::Edit*>(&c)) return edit->text();
        if (auto* box = dynamic_cast<const ui::ComboBox*>(&c)) return box->text();
        throw std::logic_error(c.name() + " carries no text");
    }

    static void setTextOf(ui::Control& c, const std::string& text) {
        if (auto* edit = dynamic_cast<ui::Edit*>(&c)) return edit->setText(text);
        if (auto* box = dynamic_cast<ui::ComboBox*>(&c)) return box->setText(text);
        throw std::logic_error(c.name() + " carries no text");
    }

    void write(const CatalogEntry& e) const {
        ui::Control& c = target(e);
        const std::string& text = e.texts[language_];
        if (e.rule == Rule::Title) {
            // An author's own title stays; only a language default is exchanged.
            const std::string current = e.property == Property::Text ? textOf(c) : c.caption();
            if (!e.texts.isAnyOf(current)) return;
        }
        switch (e.property) {
        case Property::Caption: c.setCaption(text); break;
        case Property::Text: setTextOf(c, text); break;
        case Property::Hint:
            c.Hint = text;
            c.ShowHint = true;
            break;
        }
    }

    Language language_;
    std::unordered_map<std::string, ui::Form*> forms_;
};

// Value-column cells holding another language's marker take this language's.
void renameMarkers(ui::StringGrid& table, const Texts& marker, Language l) {
    for (int row = 1; row < table.rowCount(); ++row)
        if (marker.isAnyOf(table.cell(PriceCol::Value, row))) table.setCell(PriceCol::Value, row, marker[l]);
}

// The language's code for the platform's own texts.
const char* platformCode(Language l) { return l == Language::Russian ? "ru" : l == Language::English ? "en" : "zh_CN"; }

void setSingleLine(ui::Memo& memo, const std::string& line) {
    memo.Lines.clear();
    memo.Lines.add(line);
}

}  // namespace

void TForm1::bindLanguageSwitches() {
    Button(68).OnClick = [this] { Button68Click(); };
    Button(67).OnClick = [this] { Button67Click(); };
    Button(74).OnClick = [this] { Button74Click(); };
}

void TForm1::Button68Click() { applyLanguage(Language::Russian); }
void TForm1::Button67Click() { applyLanguage(Language::English); }
void TForm1::Button74Click() { applyLanguage(Language::Chinese); }

void TForm1::applyLanguage(Language language) {
    const CatalogWriter write(application(), language);
    const LanguageSizes& sizes = sizesFor(language);
    TForm2& parameters = *windows().Form2;

    write.step(CatalogStep::MainMenu);
    write.step(CatalogStep::StartPanelAndEditToolbar);
    SpeedButton(4).Width = kParametersButtonWidth;
    SpeedButton(183).Width = sizes.rulesButton;
    SpeedButton(5).Width = sizes.saveButton;
    SpeedButton(78).Width = sizes.closeButton;
    ToolBar1->arrange();
    write.step(CatalogStep::PrintDefaultsAndPasswordWindows);
    write.step(CatalogStep::SettingsCommands);
    write.step(CatalogStep::NameCheckMessages);
    write.step(CatalogStep::RetypableTitles);
    write.step(CatalogStep::MainWindowMessages);

    parameters.articlePrefix().Left = sizes.affixLeft;
    parameters.articleSuffix().Left = sizes.affixLeft;
    write.step(CatalogStep::ParametersMarkers);
    // The rebuild reads the markers from their memo copies.
    setSingleLine(parameters.blockStartCopy(), parameters.blockStartText().text());
    setSingleLine(parameters.blockEndCopy(), parameters.blockEndText().text());
    renameMarkers(parameters.priceTable(), blockStartMarker(), language);
    renameMarkers(parameters.priceTable(), blockEndMarker(), language);

    write.step(CatalogStep::MainWindowRows);
    Label(11).Left = sizes.quantityHeadingLeft;
    write.step(CatalogStep::OtherWindows);
    write.step(CatalogStep::OptionDialogs);
    relayOutBottomPanel(language);
    write.step(CatalogStep::SlotButtonHints);
    write.step(CatalogStep::PrintAndSettingsWindows);
    // Last: it reads the new price heading.
    writePrintPriceTitle();
    application().system().interfaceLanguageChanged(platformCode(language));
}

void TForm1::writePrintPriceTitle() { windows().Form29->priceTitleEdit().setText(printPriceTitle()); }

// Places the bottom panel for the labels' new widths. Only the Russian switch
// puts the quantity label back at its place.
void TForm1::relayOutBottomPanel(Language language) {
    placeBottomPanel(language == Language::Russian, windows().Form2->showPriceBox().checked());
}

}  // namespace quotaris
