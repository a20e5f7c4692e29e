// The rows of the rule table grouped by side A: parameter A's name (column 0)
// and A's value (column 1). A rule handler asks for the rows of its own side A
// instead of visiting every row; the rows come in table order, so acting on
// them gives the same effects in the same order as a scan of the whole table.
// The grouping follows the table by itself: any write of a cell or of the row
// count is seen at the next question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/controls.h"
#include "ui/text.h"
#include "ui/text_pair_map.h"

namespace quotaris::rules {

class RuleIndex {
public:
    explicit RuleIndex(const ui::StringGrid& table) : table_(table) {}

    // Rows, ascending, whose column 0 equals name and column 1 equals value,
    // both compared whole, exactly and case-sensitively (empty matches empty).
    const std::vector<int>& rows(const std::string& name, const std::string& value) const;
    // Rows, ascending, whose column 0 equals name, whatever their value.
    const std::vector<int>& rowsNamed(const std::string& name) const;

    const ui::StringGrid& table() const { return table_; }

private:
    // Keys view the table's cells: every write of a cell bumps the table's
    // revision, and a changed revision rebuilds the groups before any look-up.
    // A rebuild refills the lists of the last one, keeping their storage.
    struct Groups {
        ui::TextPairMap<std::size_t> bySide;  // name, value: the number of its list
        std::vector<std::vector<int>> lists;
        std::unordered_map<std::string_view, std::vector<int>> byName;  // built at its first question
        bool named = false;
    };
    const Groups& current() const;

    const ui::StringGrid& table_;
    mutable Groups groups_;
    mutable std::uint64_t builtAt_ = 0;
    mutable bool built_ = false;
};

}  // namespace quotaris::rules
