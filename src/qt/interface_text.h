// The platform's side of the interface's texts: families the windows name
// that this system may lack, and Qt's own texts (standard buttons, file and
// print dialogs, the print preview) in the interface language.
#pragma once

#include <string>

namespace qtfront {

// Maps the windows' font families onto installed ones of close metrics, so
// that captions laid out for them keep fitting. A QApplication must exist.
void substituteFonts();

// Puts Qt's own texts into the language with this code ("ru", "zh_CN"; "en"
// or a language Qt ships none for: Qt's own English) in place of the ones
// before. False when Qt's translations for it cannot be read. A QApplication
// must exist.
bool useQtTranslations(const std::string& languageCode);

}  // namespace qtfront
