// Saving a picture of a form's window, for the programs' screenshot mode
// (QUOTARIS_SCREENSHOT names the file).
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace qtfront {

// False when the form has no window yet or the file cannot be written.
[[nodiscard]] bool grabWindow(const ui::Form& form, const std::string& pngPath);

}  // namespace qtfront
