// The price table rebuilt from the slots: rows of each kind, the carry-over of
// articles and prices, the post-pass, and the edge cases of names and values.
#include "price_table_support.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::rowsOf;
using testing::SlotWorld;
using Row = testing::PriceTableRow;
using Rows = std::vector<Row>;

// Fixture that fills slots, rebuilds the price table and reads it back as rows of name, value,
// article and price. A rebuild leaves the table unfinished with a timed step pending, so finished
// rows can be compared only after that step has run.
class PriceTable : public SlotWorld {
public:
    // Slot K as an option slot whose dialog shows the given options.
    void options(int k, const std::string& name, const std::vector<std::string>& captions) {
        optionSlot(k, name);
        OptionDialog& d = main().dialogWindow(k);
        // Walks all kOptions boxes rather than just the captions, so a second call with fewer
        // captions hides the surplus. With A and B, boxes 1 and 2 show and the rest are hidden.
        for (int i = 1; i <= kOptions; ++i) {
            d.option(i).Visible = i <= static_cast<int>(captions.size());
            if (d.option(i).Visible) d.option(i).setCaption(captions[static_cast<std::size_t>(i - 1)]);
        }
    }
    void rebuild() { params().rebuildPriceTable(); }
    // The rebuild and its post-pass.
    void refresh() {
        rebuild();
        // 100 ms is the whole wait of the pending step, so the table is finished when this
        // returns.
        p.advance(100);
    }
    Rows rows() const { return rowsOf(table()); }
    // Types into the table as the author does (row of the given name and value).
    void type(const std::string& name, const std::string& value, int col, const std::string& text) {
        // Starts below the header and takes the first row whose name and value match exactly, edge
        // blanks included. A miss fails the test, since a price typed nowhere would make later
        // checks misleading.
        for (int r = 1; r < table().rowCount(); ++r)
            if (table().cell(0, r) == name && table().cell(1, r) == value) {
                table().setCell(col, r, text);
                return;
            }
        ADD_FAILURE() << "no row " << name << " / " << value;
    }
    void language(int button) { main().Button(button).click(); }
};

struct Markers {
    int button;  // the main window's language switch
    std::string start, end;
    Row header;
};

TEST(PriceTableRebuild, FreshTableOfThreeKindsInEveryLanguage) {
    const std::vector<Markers> cases = {
        {68, "-Начало блока-", "-Конец блока-", {"Параметры", "Значения", "Артикул", "Цена"}},
        {67, "-Beginning-", "-End-", {"Parameters", "Values", "Product ID", "Price"}},
        {74, "-开始-", "-结束-", {"参数", "值", "供应商代码", "价格"}},
    };
    for (const Markers& m : cases) {
        SCOPED_TRACE(m.start);
        PriceTable w;
        w.language(m.button);
        w.listSlot(1, "Цвет", {"Красный", "Синий"});
        w.options(2, "Опции", {"A", "B"});
        w.yesNoSlot(3, "Подсветка");

        w.rebuild();
        // Unfinished: titles hold the name, no prices, spare rows after the data.
        EXPECT_EQ(w.table().cell(1, 1), "Цвет");
        EXPECT_TRUE(w.params().finishTableStep().enabled());
        // 11 rows of data with the header, and at least 400 spare rows behind them. The post-pass
        // cuts these off, as the exact comparison below shows.
        EXPECT_GE(w.table().rowCount(), 11 + 400);
        w.p.advance(99);
        EXPECT_TRUE(w.params().finishTableStep().enabled());
        w.p.advance(1);
        EXPECT_FALSE(w.params().finishTableStep().enabled());

        const Rows expected = {
            m.header,
            {"Цвет", "--- Цвет ---", "---", "---"},
            {"Цвет", "Красный", "", ""},
            {"Цвет", "Синий", "", ""},
            {"Опции", "--- Опции ---", "---", "---"},
            {"Опции", m.start, "", "---"},
            {"Опции", "A", "", ""},
            {"Опции", "B", "", ""},
            {"Опции", m.end, "", "---"},
            {"Подсветка", "--- Подсветка ---", "---", "---"},
            {"Подсветка", "(3) V", "", ""},
        };
        EXPECT_EQ(w.rows(), expected);
        // Widths: name hidden, value column fitted to its widest text + 3.
        int widest = 1;
        // The header takes part in the measuring too, so a table of short values is still wide
        // enough for its heading.
        for (const Row& r : expected) widest = std::max(widest, w.table().textWidth(r[1]));
        EXPECT_EQ(w.table().ColWidths, (std::vector<int>{0, widest + 3, 100, 100}));
    }
}

TEST(PriceTableRebuild, EmptyTableIsTheHeaderAlone) {
    PriceTable w;
    EXPECT_EQ(w.table().cell(1, 0), "");  // no header until the first rebuild
    w.refresh();
    EXPECT_EQ(w.rows(), (Rows{{"Параметры", "Значения", "Артикул", "Цена"}}));
}

TEST(PriceTableRebuild, ArticlesAndPricesFollowTheirValueThroughReorderAndRename) {
    PriceTable w;
    w.listSlot(1, "Цвет", {"Красный", "Синий", "Белый"});
    w.options(2, "Опции", {"A", "B"});
    w.refresh();
    w.type("Цвет", "Красный", 2, "R");
    w.type("Цвет", "Красный", 3, "10");
    w.type("Цвет", "Синий", 2, "S");
    w.type("Цвет", "Синий", 3, "20");
    w.type("Цвет", "Белый", 3, "30");
    w.type("Опции", "-Начало блока-", 2, "[");
    w.type("Опции", "-Конец блока-", 2, "]");
    w.type("Опции", "B", 2, "b");
    w.type("Опции", "B", 3, "5");

    // Reordered, one renamed ("Белый" -> "Белый2"), one with edge blanks; options swapped.
    w.p.windows->Form3->valueList(1).Lines.assign({"Синий", " Красный ", "Белый2"});
    w.options(2, "Опции", {"B", "A"});
    w.refresh();
    // Partners are found by name and value, not by position. " Красный " finds "Красный" once its
    // blanks are ignored and gets R and 10, while "Белый2" has no partner and the 30 of "Белый" is
    // dropped.
    const Rows expected = {
        {"Параметры", "Значения", "Артикул", "Цена"},
        {"Цвет", "--- Цвет ---", "---", "---"},
        {"Цвет", "Синий", "S", "20"},
        {"Цвет", " Красный ", "R", "10"},
        {"Цвет", "Белый2", "", ""},
        {"Опции", "--- Опции ---", "---", "---"},
        {"Опции", "-Начало блока-", "[", "---"},
        {"Опции", "B", "b", "5"},
        {"Опции", "A", "", ""},
        {"Опции", "-Конец блока-", "]", "---"},
    };
    EXPECT_EQ(w.rows(), expected);

    // A renamed slot starts afresh; a language switch renames the markers, whose texts follow.
    w.language(67);
    // The name is part of the key, so under "Colour" the S and 20 of "Синий" are no longer found.
    // The markers are matched by their role: "[" moves from "-Начало блока-" to "-Beginning-".
    w.main().nameEdit(1).setText("Colour");
    w.refresh();
    EXPECT_EQ(w.rows()[2], (Row{"Colour", "Синий", "", ""}));
    EXPECT_EQ(w.rows()[6], (Row{"Опции", "-Beginning-", "[", "---"}));
    EXPECT_EQ(w.rows()[9], (Row{"Опции", "-End-", "]", "---"}));
}

TEST(PriceTableRebuild, SecondRebuildBeforeThePostPassKeepsThePrices) {
    PriceTable w;
    w.listSlot(1, "Цвет", {"Красный", "Синий"});
    w.yesNoSlot(2, "Подсветка");
    w.refresh();
    w.type("Цвет", "Красный", 2, "R");
    w.type("Цвет", "Красный", 3, "10");
    w.type("Подсветка", "(2) V", 3, "7");
    const Rows finished = w.rows();

    // Unfinished rows hold no prices, so the second rebuild must not take their blank cells for
    // the author's input.
    w.rebuild();
    w.p.advance(50);
    w.rebuild();  // the post-pass still waits: it is not postponed
    // This makes 50 + 50 ms since the first rebuild; had the second one restarted the wait, the
    // step would still be pending here.
    w.p.advance(50);
    EXPECT_FALSE(w.params().finishTableStep().enabled());
    EXPECT_EQ(w.rows(), finished);

    // A third rebuild after that is as good as a single one.
    w.refresh();
    EXPECT_EQ(w.rows(), finished);
}

TEST(PriceTableRebuild, ValuesDifferingOnlyByEdgeBlanksKeepTheirOwn) {
    PriceTable w;
    w.listSlot(1, "N", {"a", "a ", " a"});
    w.refresh();
    w.type("N", "a", 3, "1");
    w.type("N", "a ", 3, "2");
    w.type("N", " a", 3, "3");
    w.type("N", "a ", 2, "x2");
    // An exact partner goes before one that is equal after trimming; otherwise the three rows
    // could not keep their separate prices.
    w.refresh();
    EXPECT_EQ(w.rows()[2], (Row{"N", "a", "", "1"}));
    EXPECT_EQ(w.rows()[3], (Row{"N", "a ", "x2", "2"}));
    EXPECT_EQ(w.rows()[4], (Row{"N", " a", "", "3"}));

    // Without its exact partner a value takes the one that differs by blanks only.
    w.p.windows->Form3->valueList(1).Lines.assign({"a", "  a  "});
    // For "  a  " three old rows are equal after trimming, with prices 1, 2 and 3, and the last
    // gives its 3. "a" still has its exact partner and keeps 1.
    w.refresh();
    EXPECT_EQ(w.rows()[2], (Row{"N", "a", "", "1"}));
    EXPECT_EQ(w.rows()[3][1], "  a  ");
    EXPECT_EQ(w.rows()[3][3], "3");  // the last of the trimmed partners
}

TEST(PriceTableRebuild, EdgeCasesOfNamesAndValues) {
    struct Case {
        std::string what;
        std::function<void(PriceTable&)> arrange;
        Rows rows;  // below the header
    };
    const Row listTitle{"L", "--- L ---", "---", "---"};
    const std::vector<Case> cases = {
        {"empty list: its title alone, later slots keep their names",
         [](PriceTable& w) {
             // The yes/no row's value carries the slot number, hence "(2) V" for slot 2. An empty
             // list before it must not shift the names of later rows.
             w.listSlot(1, "L", {});
             w.yesNoSlot(2, "Y");
         },
         {listTitle, {"Y", "--- Y ---", "---", "---"}, {"Y", "(2) V", "", ""}}},
        {"repeated lines give one row each",
         [](PriceTable& w) {
             w.listSlot(1, "L", {"a", "b", "a", "b"});
         },
         {listTitle, {"L", "a", "", ""}, {"L", "b", "", ""}}},
        {"empty lines give empty values, one each",
         [](PriceTable& w) {
             // Empty lines are exempt from the dropping of repeats, so two of them give two rows.
             w.listSlot(1, "L", {"a", "", ""});
         },
         {listTitle, {"L", "a", "", ""}, {"L", "", "", ""}, {"L", "", "", ""}}},
        {"empty name: no title, the values stay under an empty name",
         [](PriceTable& w) {
             w.listSlot(1, "", {"a", "b"});
         },
         {{"", "a", "", ""}, {"", "b", "", ""}}},
        {"blank name: the title goes as blank",
         [](PriceTable& w) { w.listSlot(1, "  ", {"a"}); },
         {{"  ", "a", "", ""}}},
        {"first value equal to the name becomes a second title, a later one is dropped",
         [](PriceTable& w) {
             // Before the post-pass a title row holds the bare name as its value, so a first value
             // "L" looks just like a title and is finished as one. The last "L" counts as a
             // repeat.
             w.listSlot(1, "L", {"L", "a", "L"});
         },
         {listTitle, listTitle, {"L", "a", "", ""}}},
        {"a value equal to the name after trimming is not priced",
         [](PriceTable& w) {
             // " L " differs from the name as text but equals it after trimming, so it gets dashes
             // for article and price while its value stays unchanged.
             w.listSlot(1, "L", {"a", " L "});
         },
         {listTitle, {"L", "a", "", ""}, {"L", " L ", "---", "---"}}},
        {"a value equal to a marker has no price",
         [](PriceTable& w) { w.listSlot(1, "L", {"-Конец блока-"}); },
         {listTitle, {"L", "-Конец блока-", "", "---"}}},
        {"an option equal to its own block start is dropped",
         [](PriceTable& w) {
             // The block's start marker already stands under this name, so an option with the same
             // text counts as a repeat.
             w.options(1, "O", {"-Начало блока-", "x"});
         },
         {{"O", "--- O ---", "---", "---"},
          {"O", "-Начало блока-", "", "---"},
          {"O", "x", "", ""},
          {"O", "-Конец блока-", "", "---"}}},
        {"option slot without options: title and the two markers",
         [](PriceTable& w) { w.options(1, "O", {}); },
         {{"O", "--- O ---", "---", "---"}, {"O", "-Начало блока-", "", "---"}, {"O", "-Конец блока-", "", "---"}}},
        {"two slots of one name: second title, only the new values",
         [](PriceTable& w) {
             // Repeats are judged by name across slots: "b" is already listed under L, so slot 2
             // adds its title and "c".
             w.listSlot(1, "L", {"a", "b"});
             w.listSlot(2, "L", {"b", "c"});
         },
         {listTitle, {"L", "a", "", ""}, {"L", "b", "", ""}, listTitle, {"L", "c", "", ""}}},
        {"options all repeating another slot's of the name still end their block",
         [](PriceTable& w) {
             w.options(1, "O", {"x"});
             // The second block loses its "x" as a repeat but keeps both markers, although the
             // same markers already stand under O. Dropping those as repeats would leave the block
             // without an end.
             w.options(2, "O", {"x"});
         },
         {{"O", "--- O ---", "---", "---"},
          {"O", "-Начало блока-", "", "---"},
          {"O", "x", "", ""},
          {"O", "-Конец блока-", "", "---"},
          {"O", "--- O ---", "---", "---"},
          {"O", "-Начало блока-", "", "---"},
          {"O", "-Конец блока-", "", "---"}}},
        {"a free-text slot and a slot without a row add nothing",
         [](PriceTable& w) {
             w.listSlot(1, "L", {"a"});
             // Built by hand: slot 2 has its name and free-text edit showing and its value box
             // hidden. Slot 3 gets just a name text, which alone must not bring it into the table.
             w.main().nameEdit(2).Visible = true;
             w.main().nameEdit(2).setText("F");
             w.main().valueBox(2).Visible = false;
             w.main().freeTextEdit(2).Visible = true;
             w.main().nameEdit(3).setText("hidden");
         },
         {listTitle, {"L", "a", "", ""}}},
        {"yes/no key equal to the name becomes a title",
         [](PriceTable& w) { w.yesNoSlot(4, "(4) V"); },
         {{"(4) V", "--- (4) V ---", "---", "---"}, {"(4) V", "--- (4) V ---", "---", "---"}}},
        {"a wide slot of the list kind",
         [](PriceTable& w) { w.listSlot(25, "W", {"a"}); },
         {{"W", "--- W ---", "---", "---"}, {"W", "a", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PriceTable w;
        c.arrange(w);
        w.refresh();
        Rows expected = {{"Параметры", "Значения", "Артикул", "Цена"}};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(w.rows(), expected);
    }
}

TEST(PriceTableRebuild, YesNoBoxOfAWideSlotRebuildsTheTable) {
    PriceTable w;
    w.listSlot(21, "W", {"a"});
    // Ticking the box alone starts the rebuild; this test does not call rebuild() itself. Row 0 is
    // the header, so a hit above 0 is a data row.
    w.main().CheckBox(21).setChecked(true);
    EXPECT_GT(w.table().findCI(1, "a"), 0);  // built, not yet finished
    EXPECT_TRUE(w.params().finishTableStep().enabled());
}

}  // namespace
}  // namespace quotaris
