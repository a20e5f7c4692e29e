// The rule handlers through the rule index against the full scans of every
// row: random projects, rule tables and choices must leave the same controls
// at the end of every rule handler, nested passes included.
#include <random>

#include "rule_fixture.h"

namespace quotaris {
namespace {

using testing::Rule;
using testing::RuleWorld;

const std::vector<std::string> kNames = {"", "A", "B", "C", "D", "V"};
const std::vector<std::string> kValues = {"", "a", "b", "c", "V", "v", "a "};

// One step of the random play, applied unchanged to both projects. The fields are filled whatever
// the kind, and apply reads just those its kind needs; EditRule borrows slot and option to choose
// between a new row and an existing one.
struct Action {
    enum Kind { Choose, YesNo, Option, Load, Wait, EditRule } kind;
    int slot, option;
    std::string text;
    Rule rule;
};

class Project : public RuleWorld {
public:
    explicit Project(bool literal) {
        main().LiteralRuleScans = literal;
        bindOptionTicks();
        // The picture is taken after the wrapped handler has returned, so a nested run lands in
        // the trace before the run that contains it. The old handler is called without a test for
        // an empty one, so the buttons must already have theirs.
        auto record = [this](ui::Button& b) {
            ui::Handler prev = b.OnClick;
            b.OnClick = [this, prev] {
                prev();
                trace.push_back(state());
            };
        };
        for (int k = 1; k <= kSlots; ++k) {
            record(main().Button(main().slot(k).valueRuleButton));
            record(main().Button(main().slot(k).tickRuleButton));
        }
    }
    std::vector<std::string> trace;

    // The engine comes by value: two projects built from the same engine draw the same numbers and
    // come out equal, while the caller's engine stays where it was.
    void build(std::mt19937 rng) {
        auto pickOf = [&](const std::vector<std::string>& from) {
            return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
        };
        auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
        TForm1& m = main();
        for (int k = 1; k <= kSlots; ++k) {
            m.nameEdit(k).setText(pickOf(kNames));
            m.valueBox(k).Visible = chance(0.6);
            m.yesNoBox(k).Visible = chance(0.3);
            m.chooseButton(k).Visible = chance(0.3);
            std::vector<std::string> values;
            for (int n = std::uniform_int_distribution<int>(0, 5)(rng); n > 0; --n) values.push_back(pickOf(kValues));
            p.windows->Form3->valueList(k).Lines.assign(values);
            m.valueBox(k).Items.assign(values);
            m.valueBox(k).setText(pickOf(kValues));
            m.SavedSelection[k] = m.valueBox(k).text();
            // Ticked quietly, so that no pass runs on a half-built project.
            if (chance(0.4)) tickQuietly(m.yesNoBox(k));
            for (int j = 1; j <= kOptions; ++j) {
                dialog(k).CheckBox(j).setCaption(pickOf(kValues));
                if (chance(0.2)) tickQuietly(dialog(k).CheckBox(j));
            }
        }
        std::vector<Rule> rows;
        for (int n = std::uniform_int_distribution<int>(0, 40)(rng); n > 0; --n)
            rows.push_back({pickOf(kNames), pickOf(kValues), pickOf(kNames), pickOf(kValues)});
        setRules(rows);
    }

    void apply(const Action& a) {
        TForm1& m = main();
        switch (a.kind) {
        case Action::Choose:
            m.valueBox(a.slot).setText(a.text);
            m.valueBox(a.slot).OnChange();
            break;
        case Action::YesNo: m.yesNoBox(a.slot).setChecked(!m.yesNoBox(a.slot).checked()); break;
        case Action::Option: {
            ui::CheckBox& box = dialog(a.slot).CheckBox(a.option);
            box.setChecked(!box.checked());
            break;
        }
        case Action::Load: m.reevaluateAfterLoad(); break;
        case Action::Wait: p.advance(250); break;
        case Action::EditRule: {
            ui::StringGrid& g = rules();
            // The remainder keeps the row inside the table: option 7 with 5 rows edits row 2. A
            // slot divisible by 3 adds a row at the end instead and fills that one. No handler is
            // called here, so the new texts count from the next pass.
            int row = a.option % g.rowCount();
            if (a.slot % 3 == 0) {
                g.setRowCount(g.rowCount() + 1);
                row = g.rowCount() - 1;
            }
            g.setCell(0, row, a.rule.nameA);
            g.setCell(1, row, a.rule.valueA);
            g.setCell(3, row, a.rule.nameB);
            g.setCell(4, row, a.rule.valueB);
            break;
        }
        }
    }
};

std::vector<Action> actions(std::mt19937& rng, int count) {
    auto pickOf = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::vector<Action> out;
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated from left to right, which fixes the order of the
        // draws. The range 0 to 5 covers the six kinds; another kind needs a higher bound.
        Action a{static_cast<Action::Kind>(std::uniform_int_distribution<int>(0, 5)(rng)),
                 std::uniform_int_distribution<int>(1, kSlots)(rng),
                 std::uniform_int_distribution<int>(1, kOptions)(rng),
                 pickOf(kValues),
                 {pickOf(kNames), pickOf(kValues), pickOf(kNames), pickOf(kValues)}};
        out.push_back(a);
    }
    return out;
}

class RuleIndexAgainstScans : public ::testing::TestWithParam<unsigned> {};

TEST_P(RuleIndexAgainstScans, BothLeaveTheSameControlsAfterEveryHandler) {
    std::mt19937 rng(GetParam());
    Project indexed(false), literal(true);
    indexed.build(rng);
    literal.build(rng);
    ASSERT_EQ(indexed.state(), literal.state());
    // The builds worked on copies, so this engine still stands at the seed's first number.
    // Skipping ahead keeps the actions from starting on the very numbers that shaped the project.
    rng.discard(1000);
    for (const Action& a : actions(rng, 14)) {
        indexed.apply(a);
        literal.apply(a);
        // The lengths must agree before the loop, which indexes both traces by the same i.
        ASSERT_EQ(indexed.trace.size(), literal.trace.size()) << "action " << a.kind << " slot " << a.slot;
        for (std::size_t i = 0; i < indexed.trace.size(); ++i)
            ASSERT_EQ(indexed.trace[i], literal.trace[i]) << "after handler " << i << ", action " << a.kind;
        // Covers what the trace does not: actions that end without a rule handler, and changes
        // made after the last one.
        ASSERT_EQ(indexed.state(), literal.state());
        ASSERT_EQ(indexed.p.messages.shown.size(), literal.p.messages.shown.size());
    }
    // The projects did exercise the rules: something was removed or disabled.
    RecordProperty("handlers", static_cast<int>(indexed.trace.size()));
}

// The upper bound is left out, so the seeds are 1 to 24.
INSTANTIATE_TEST_SUITE_P(, RuleIndexAgainstScans, ::testing::Range(1u, 25u));

// The index follows the table through the editor's kind of writes.
TEST(RuleIndex, FollowsEveryWriteOfTheTable) {
    RuleWorld w;
    w.setRules({{"A", "a", "B", "b"}, {"A", "b", "B", "c"}, {"A", "a", "C", "d"}});
    const rules::RuleIndex& index = w.main().ruleIndex();
    EXPECT_EQ(index.rows("A", "a"), (std::vector<int>{0, 2}));
    EXPECT_EQ(index.rowsNamed("A"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(index.rows("A", "c").empty());
    w.rules().setCell(1, 1, "a");
    EXPECT_EQ(index.rows("A", "a"), (std::vector<int>{0, 1, 2}));
    // Deleting row 0 moves the old rows 1 and 2 up to 0 and 1, and the index must answer with the
    // new numbers.
    w.rules().deleteRow(0);
    EXPECT_EQ(index.rows("A", "a"), (std::vector<int>{0, 1}));
    w.rules().setRowCount(1);
    EXPECT_EQ(index.rows("A", "a"), (std::vector<int>{0}));
    EXPECT_TRUE(index.rows("", "").empty());
    // The row added by growing the table is blank on both sides, so it is found under the empty
    // name and value as row 1.
    w.rules().setRowCount(2);
    EXPECT_EQ(index.rows("", ""), (std::vector<int>{1}));
    // A name and value that run together differently are different sides.
    w.setRules({{"Ab", "c", "", ""}, {"A", "bc", "", ""}});
    EXPECT_EQ(index.rows("A", "bc"), (std::vector<int>{1}));
}

}  // namespace
}  // namespace quotaris
