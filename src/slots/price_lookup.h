// The price-table row a slot among 21-30 takes its cells from.
#pragma once

#include <string>

#include "ui/controls.h"
#include "ui/text.h"

namespace quotaris::slots {

// The first row below the header whose slot name equals name exactly and whose
// value equals text without regard to case; -1 when there is none. Other slots'
// rows and the header never lend their cells (markers and captions alike).
inline int findSlotRow(const ui::StringGrid& table, const std::string& name, const std::string& text) {
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r)
        if (table.cell(0, r) == name && ui::sameTextCI(table.cell(1, r), text)) return r;
    return -1;
}

}  // namespace quotaris::slots
