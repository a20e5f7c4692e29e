#include "rules/rule_index.h"

namespace quotaris::rules {

namespace {
const std::vector<int> kNone;
}

std::string RuleIndex::sideKey(const std::string& name, const std::string& value) {
    // The name's length first, so no pair of texts can share a key.
    std::string key = std::to_string(name.size());
    key += ':';
    key += name;
    key += value;
    return key;
}

const RuleIndex::Groups& RuleIndex::current() const {
    if (built_ && builtAt_ == table_.contentRevision()) return groups_;
    groups_.bySide.clear();
    groups_.byName.clear();
    const int rows = table_.rowCount();
    for (int r = 0; r < rows; ++r) {
        std::string name = table_.cell(0, r);
        groups_.bySide[sideKey(name, table_.cell(1, r))].push_back(r);
        groups_.byName[std::move(name)].push_back(r);
    }
    builtAt_ = table_.contentRevision();
    built_ = true;
    return groups_;
}

const std::vector<int>& RuleIndex::rows(const std::string& name, const std::string& value) const {
    const Groups& g = current();
    auto it = g.bySide.find(sideKey(name, value));
    return it == g.bySide.end() ? kNone : it->second;
}

const std::vector<int>& RuleIndex::rowsNamed(const std::string& name) const {
    const Groups& g = current();
    auto it = g.byName.find(name);
    return it == g.byName.end() ? kNone : it->second;
}

}  // namespace quotaris::rules
