// The project code page: project texts are kept as UTF-8 inside the program
// and become the code page's bytes only at the file boundary. A code page is
// any converter name ICU knows ("windows-1251", "UTF-8", "GB18030", ...) that
// writes each ASCII character as its own byte, reads that byte back as it,
// and writes a NUL byte for no other character: the markup and the cipher's
// reading rely on both.
#pragma once

#include <cstddef>
#include <string>

namespace quotaris {

// UTF-8 to the code page; a character it cannot hold becomes "?". A code page
// that is unknown or unusable raises std::runtime_error.
std::string toCodePage(const std::string& utf8, const std::string& codePage);
// The same, converting text where it stands (no second buffer for a single-byte
// page); gives the number of characters that became "?" (a broken UTF-8 unit,
// which becomes "?" as well, is no character and not counted).
std::size_t toCodePageInPlace(std::string& text, const std::string& codePage);
// The code page's bytes to UTF-8; what the code page cannot read (an
// undefined byte, a broken sequence) becomes U+FFFD, one for each, and
// unreadable, when given, receives how many.
std::string fromCodePage(const std::string& bytes, const std::string& codePage, std::size_t* unreadable = nullptr);
// Whether the code page holds every character of text.
bool codePageHolds(const std::string& utf8, const std::string& codePage);
// How many characters of text the code page cannot hold.
std::size_t unheldCharacters(const std::string& utf8, const std::string& codePage);
// Whether the code page is known and can carry a project (see above).
bool codePageUsable(const std::string& codePage);

// The code page of projects when the settings name none: on Windows the
// system's own; elsewhere the one of the locale of character types.
std::string systemCodePage();
// A locale's code page: zh_CN, zh_SG and zh give GB18030 (which reads the
// simplified Chinese system code page byte for byte), zh_TW and zh_HK Big5;
// every other locale, also none, windows-1251.
std::string codePageForLocale(const std::string& locale);
// The locale of character types: the first of LC_ALL, LC_CTYPE and LANG that
// is set and not empty; empty when none is.
std::string localeFromEnvironment();
// The converter name of a Windows code page number ("GB18030" for 936,
// "windows-1252" for 1252); windows-1251 for a number no converter knows.
std::string codePageForWindowsNumber(unsigned number);

}  // namespace quotaris
