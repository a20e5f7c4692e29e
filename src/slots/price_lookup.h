// The price-table rows a slot among 21-30 takes its cells from: for a text, the
// first row below the header whose slot name equals the slot's name exactly and
// whose value equals the text without regard to case. Other slots' rows and the
// header never lend their cells (markers and captions alike).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pricetable/price_columns.h"
#include "ui/controls.h"
#include "ui/text.h"

namespace quotaris {

// The plain search, one pass over the table for every text; -1 when a text has
// no row. The reference the index below is compared with.
template <std::size_t N>
std::array<int, N> findSlotRows(const ui::StringGrid& table, const std::string& name,
                                const std::array<const std::string*, N>& texts) {
    std::array<int, N> found;
    found.fill(-1);
    std::size_t open = N;
    const int rows = table.rowCount();
    for (int r = 1; r < rows && open > 0; ++r) {
        if (table.cell(PriceCol::Name, r) != name) continue;
        const std::string value = table.cell(PriceCol::Value, r);
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i] >= 0 || !ui::sameTextCI(value, *texts[i])) continue;
            found[i] = r;
            --open;
        }
    }
    return found;
}

// The same answers from the rows grouped by slot name with their values case
// folded; regrouped whenever the table's contents have changed.
class PriceRowIndex {
public:
    explicit PriceRowIndex(const ui::StringGrid& table) : table_(table) {}

    template <std::size_t N>
    std::array<int, N> find(const std::string& name, const std::array<const std::string*, N>& texts) const {
        std::array<int, N> found;
        found.fill(-1);
        const std::vector<Entry>* rows = rowsNamed(name);
        if (!rows) return found;
        std::array<std::string, N> folded;
        for (std::size_t i = 0; i < N; ++i) folded[i] = foldCase(*texts[i]);
        for (std::size_t i = 0; i < N; ++i)
            for (const Entry& e : *rows)
                if (e.folded == folded[i]) {
                    found[i] = e.row;
                    break;
                }
        return found;
    }
    int find(const std::string& name, const std::string& text) const { return find<1>(name, {&text})[0]; }

    // Full case folding, so that two texts fold alike exactly when sameTextCI holds.
    static std::string foldCase(const std::string& s);

private:
    struct Entry {
        int row;
        std::string folded;
    };
    const std::vector<Entry>* rowsNamed(const std::string& name) const;

    const ui::StringGrid& table_;
    mutable std::unordered_map<std::string, std::vector<Entry>> byName_;
    mutable std::uint64_t builtAt_ = 0;
    mutable bool built_ = false;
};

}  // namespace quotaris
