// The project code page: project texts are kept as UTF-8 inside the program
// and become the code page's bytes only at the file boundary. A code page is
// any converter name ICU knows ("windows-1251", "UTF-8", "GB18030", ...).
#pragma once

#include <string>

namespace quotaris {

// UTF-8 to the code page; a character it cannot hold becomes "?". An unknown
// code page raises std::runtime_error.
std::string toCodePage(const std::string& utf8, const std::string& codePage);
// The same, converting text where it stands (no second buffer for a single-byte page).
void toCodePageInPlace(std::string& text, const std::string& codePage);
// The code page's bytes to UTF-8; an undefined byte becomes U+FFFD.
std::string fromCodePage(const std::string& bytes, const std::string& codePage);
// Whether the code page holds every character of text.
bool codePageHolds(const std::string& utf8, const std::string& codePage);
// Whether the code page is known.
bool codePageKnown(const std::string& codePage);

}  // namespace quotaris
