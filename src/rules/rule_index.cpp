#include "rules/rule_index.h"

namespace quotaris::rules {

namespace {
const std::vector<int> kNone;
}

const RuleIndex::Groups& RuleIndex::current() const {
    if (built_ && builtAt_ == table_.contentRevision()) return groups_;
    groups_.bySide.clear();
    groups_.byName.clear();
    groups_.named = false;
    const int rows = table_.rowCount();
    groups_.bySide.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) groups_.bySide[ui::TextPair{table_.cellRef(0, r), table_.cellRef(1, r)}].push_back(r);
    builtAt_ = table_.contentRevision();
    built_ = true;
    return groups_;
}

const std::vector<int>& RuleIndex::rows(const std::string& name, const std::string& value) const {
    const Groups& g = current();
    auto it = g.bySide.find(ui::TextPair{name, value});
    return it == g.bySide.end() ? kNone : it->second;
}

const std::vector<int>& RuleIndex::rowsNamed(const std::string& name) const {
    const Groups& g = current();
    if (!g.named) {
        for (int r = 0; r < table_.rowCount(); ++r) groups_.byName[table_.cellRef(0, r)].push_back(r);
        groups_.named = true;
    }
    auto it = g.byName.find(std::string_view(name));
    return it == g.byName.end() ? kNone : it->second;
}

}  // namespace quotaris::rules
