// The message catalogue: every interface text that changes with the interface
// language, with the controls that carry it. The language switches write it;
// message texts live in hidden edits and are read when a message is shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quotaris {

enum class Language { Russian, English, Chinese };

constexpr std::array<Language, 3> kLanguages = {Language::Russian, Language::English, Language::Chinese};

// One text per language.
struct Texts {
    std::string ru, en, zh;
    const std::string& operator[](Language l) const {
        return l == Language::Russian ? ru : l == Language::English ? en : zh;
    }
    // Whether text is the wording of any of the three languages.
    bool isAnyOf(const std::string& text) const { return text == ru || text == en || text == zh; }
};

enum class Property { Caption, Text, Hint };

enum class Rule {
    Plain,  // always written
    Title,  // an author's title: written only over another language's default
};

// The steps of a language switch, in the order it writes them; between some
// of them it re-lays what depends on the length of the texts.
enum class CatalogStep {
    MainMenu,
    StartPanelAndEditToolbar,
    PrintDefaultsAndPasswordWindows,
    SettingsCommands,  // clear button, language box, commands
    NameCheckMessages,
    RetypableTitles,
    MainWindowMessages,  // new-project confirmation and the main window's messages
    ParametersMarkers,   // refresh button and block markers of the parameters window
    MainWindowRows,      // row buttons, column headings, bottom panel labels
    OtherWindows,        // list editor, parameters window, autorun label, rules editor
    OptionDialogs,       // of slots 1-20, in slot order
    SlotButtonHints,     // kind and list buttons of slots 1-20
    PrintAndSettingsWindows,
};

struct CatalogEntry {
    CatalogStep step;     // the step of the language switch that writes it
    std::string window;   // the window's name ("Form1", "Tform7", ...)
    std::string control;  // empty: the window itself
    Property property;
    Texts texts;
    Rule rule = Rule::Plain;
};

// Every entry, grouped by step in the order the switch writes them.
const std::vector<CatalogEntry>& messageCatalog();

// Texts other code compares with.
const Texts& blockStartMarker();
const Texts& blockEndMarker();
const Texts& languageNames();  // the texts of the settings window's language box
std::optional<Language> languageNamed(const std::string& name);

}  // namespace quotaris
