/*
 * Keeps the price-table rows grouped by slot name, built at the first look-up and again when the
 * table's revision differs.
 */
#include "slots/price_lookup.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quotaris {

std::string PriceRowIndex::foldCase(const std::string& s) {
    std::string out;
    icu::UnicodeString::fromUTF8(s).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
    return out;
}

const std::vector<PriceRowIndex::Entry>* PriceRowIndex::rowsNamed(const std::string& name) const {
    if (!built_ || builtAt_ != table_.contentRevision()) {
        byName_.clear();
        const int rows = table_.rowCount();
        // Top-down order makes the first match in find the topmost row.
        for (int r = 1; r < rows; ++r)
            byName_[table_.cell(PriceCol::Name, r)].push_back({r, foldCase(table_.cell(PriceCol::Value, r))});
        builtAt_ = table_.contentRevision();
        built_ = true;
    }
    auto it = byName_.find(name);
    // The pointer lasts only until the next regrouping clears the map.
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace quotaris
