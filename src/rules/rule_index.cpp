/*
 * Answers which rule-table rows bear a given name, or a given name and value, from groups that are
 * built at a question and kept while the table's content revision stays the same. Both look-ups
 * call current() first, which drops the old groups and their keys once the revision has moved.
 */
#include "rules/rule_index.h"

namespace quotaris::rules {

namespace {
const std::vector<int> kNone;
}

const RuleIndex::Groups& RuleIndex::current() const {
    if (built_ && builtAt_ == table_.contentRevision()) return groups_;
    const int rows = table_.rowCount();
    groups_.bySide.clear(static_cast<std::size_t>(rows));
    groups_.byName.clear();
    groups_.named = false;
    std::vector<std::vector<int>>& lists = groups_.lists;
    for (auto& l : lists) l.clear();
    for (int r = 0; r < rows; ++r) {
        const std::size_t next = groups_.bySide.size();
        const std::size_t list = *groups_.bySide.insert({table_.cellRef(0, r), table_.cellRef(1, r)}, next).first;
        // Lists are reused by number: the third new pair gets 2, and storage is added only when
        // earlier builds left fewer than three lists.
        if (list == lists.size()) lists.emplace_back();
        lists[list].push_back(r);
    }
    builtAt_ = table_.contentRevision();
    built_ = true;
    return groups_;
}

const std::vector<int>& RuleIndex::rows(const std::string& name, const std::string& value) const {
    const Groups& g = current();
    const std::size_t* list = g.bySide.find({name, value});
    return list ? g.lists[*list] : kNone;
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
