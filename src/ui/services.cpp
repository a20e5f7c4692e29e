/*
 * Answers the windows' questions about the platform without needing a display. The language and
 * the folder come from environment variables, the decimal sign from the C library's locale and
 * text sizes from arithmetic on the font height. No answer is cached, so each call reads its
 * source afresh.
 */
#include "ui/services.h"

#include <clocale>
#include <cstdlib>

#include "ui/controls.h"
#include "ui/text.h"

namespace ui {

std::string languageNameForLocale(const std::string& localeName) {
    // Only the display names the program tests for need to be exact.
    std::string l = localeName.substr(0, localeName.find('.'));
    // Exact names go before the prefix tests: "ru_RU.UTF-8" is cut to "ru_RU" and matches here,
    // while "ru_UA" falls through to the plain "ru" prefix.
    if (l == "ru_RU") return "Русский (Россия)";
    if (l.rfind("ru", 0) == 0) return "Русский";
    if (l == "en_US") return "English (United States)";
    if (l == "en_GB") return "English (United Kingdom)";
    if (l.rfind("zh", 0) == 0) return "中文(中华人民共和国)";
    if (l.rfind("de", 0) == 0) return "Deutsch (Deutschland)";
    return "English (United States)";
}

std::string DefaultSystemService::languageName() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
    for (const char* v : vars) {
        const char* s = std::getenv(v);
        if (s && *s) {
            std::string name = languageNameForLocale(s);
            if (utf8Length(name) > 100) name.resize(100);
            return name;
        }
    }
    return languageNameForLocale("en_US");
}

std::string DefaultSystemService::appDataFolder() {
#ifdef _WIN32
    if (const char* a = std::getenv("APPDATA"); a && *a) return a;
    if (const char* h = std::getenv("USERPROFILE"); h && *h) return std::string(h) + "\\AppData\\Roaming";
    return {};
#else
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config";
    return {};
#endif
}

char DefaultSystemService::decimalSeparator() {
    // This is the process's current C locale, which gives '.' until the program selects another.
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && *lc->decimal_point) return lc->decimal_point[0];
    return '.';
}

int DefaultSystemService::textWidth(const Font& f, const std::string& text) {
    // A fixed metric keeps headless layout reproducible.
    int per = (f.height * 6 + 5) / 11;
    // Height 11 gives 71 / 11 = 6 per character, 7 in bold, so a bold "abc" is 21 wide.
    if (f.bold) per += 1;
    return static_cast<int>(utf8Length(text)) * per;
}

int DefaultSystemService::textHeight(const Font& f) { return f.height + 2; }

}  // namespace ui
