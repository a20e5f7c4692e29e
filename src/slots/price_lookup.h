// The price-table rows a slot among 21-30 takes its cells from.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "ui/controls.h"
#include "ui/text.h"

namespace quotaris::slots {

// For each text, the first row below the header whose slot name equals name
// exactly and whose value equals the text without regard to case; -1 when there
// is none. Other slots' rows and the header never lend their cells (markers and
// captions alike). One pass over the table serves every text.
template <std::size_t N>
std::array<int, N> findSlotRows(const ui::StringGrid& table, const std::string& name,
                                const std::array<const std::string*, N>& texts) {
    std::array<int, N> found;
    found.fill(-1);
    std::size_t open = N;
    const int rows = table.rowCount();
    for (int r = 1; r < rows && open > 0; ++r) {
        if (table.cell(0, r) != name) continue;
        const std::string value = table.cell(1, r);
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i] >= 0 || !ui::sameTextCI(value, *texts[i])) continue;
            found[i] = r;
            --open;
        }
    }
    return found;
}

inline int findSlotRow(const ui::StringGrid& table, const std::string& name, const std::string& text) {
    return findSlotRows<1>(table, name, {&text})[0];
}

}  // namespace quotaris::slots
