// The price table's rows as texts, for comparing whole tables.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace quotaris::testing {

using PriceTableRow = std::array<std::string, 4>;

inline std::vector<PriceTableRow> rowsOf(const ui::StringGrid& g) {
    std::vector<PriceTableRow> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back({g.cell(0, r), g.cell(1, r), g.cell(2, r), g.cell(3, r)});
    return out;
}

}  // namespace quotaris::testing
