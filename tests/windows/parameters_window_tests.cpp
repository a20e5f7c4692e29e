// The parameters window: opening and refreshing behind the name check, which
// cells the author may edit, painting, the wheel, blank rows before a save.
#include "price_table_support.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::rowsOf;
using testing::SlotWorld;
using Row = testing::PriceTableRow;

class ParametersWindow : public ::testing::Test, public SlotWorld {
protected:
    // A finished table of a list slot (with an empty value) and an option slot, the window open.
    void open() {
        listSlot(1, "Цвет", {"Красный", ""});
        optionSlot(2, "Опции");
        main().dialogWindow(2).option(1).Visible = true;
        main().dialogWindow(2).option(1).setCaption("A");
        params().showForm();
        p.advance(100);
    }
    int rowOf(const std::string& name, const std::string& value) const {
        for (int r = 1; r < table().rowCount(); ++r)
            if (table().cell(0, r) == name && table().cell(1, r) == value) return r;
        ADD_FAILURE() << "no row " << name << " / " << value;
        return -1;
    }
};

TEST_F(ParametersWindow, OpensAndRefreshesOnlyBehindAPassedNameCheck) {
    listSlot(1, "Цвет", {"Красный"});
    main().SpeedButton4Click();  // "Параметры"
    EXPECT_TRUE(params().Visible);
    EXPECT_EQ(main().nameCheckFlag().text(), "11");
    p.advance(100);
    ASSERT_EQ(table().cell(1, 2), "Красный");
    table().setCell(3, 2, "15");

    // Back from the main window: checked and rebuilt; the typed price survives.
    main().showForm();
    p.windows->Form3->valueList(1).Lines.assign({"Синий", "Красный"});
    params().showForm();
    EXPECT_TRUE(params().finishTableStep().enabled());
    p.advance(100);
    EXPECT_EQ(table().cell(1, 2), "Синий");
    EXPECT_EQ(table().cell(1, 3), "Красный");
    EXPECT_EQ(table().cell(3, 3), "15");

    // A failed check ("Обновить" with an empty list) leaves the window open and the table as it was.
    const auto before = rowsOf(table());
    p.windows->Form3->valueList(1).Lines.assign({});
    params().SpeedButton(2).click();
    EXPECT_NE(main().nameCheckFlag().text(), "11");
    EXPECT_FALSE(params().finishTableStep().enabled());
    EXPECT_EQ(rowsOf(table()), before);
    EXPECT_TRUE(params().Visible);

    // "OK" hides the window and keeps everything.
    params().SpeedButton(1).click();
    EXPECT_FALSE(params().Visible);
    EXPECT_EQ(rowsOf(table()), before);
}

TEST_F(ParametersWindow, WhichCellsTheAuthorCanEdit) {
    open();
    struct Case {
        std::string what;
        std::string name, value;
        int col;
        bool editable;
    };
    const std::vector<Case> cases = {
        {"article of a value", "Цвет", "Красный", 2, true},
        {"price of a value", "Цвет", "Красный", 3, true},
        {"the value itself", "Цвет", "Красный", 1, false},
        {"an empty value", "Цвет", "", 1, false},
        {"price of an empty value", "Цвет", "", 3, true},
        {"the hidden name column", "Цвет", "Красный", 0, false},
        {"title article", "Цвет", "--- Цвет ---", 2, false},
        {"title price", "Цвет", "--- Цвет ---", 3, false},
        {"block start text", "Опции", "-Начало блока-", 2, true},
        {"block start price", "Опции", "-Начало блока-", 3, false},
        {"block end text", "Опции", "-Конец блока-", 2, true},
        {"option price", "Опции", "A", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int r = rowOf(c.name, c.value);
        table().userSelectCell(c.col, r);
        EXPECT_EQ(table().Editing, c.editable);
        // The click opens the editor at once where editing is allowed, text centred and unchanged.
        EXPECT_EQ(table().EditorMode, c.editable);
        if (c.editable) {
            EXPECT_EQ(table().EditText, table().cell(c.col, r));
            EXPECT_TRUE(table().EditorCentred);
        }
        table().userEditCell(c.col, r, "typed");
        EXPECT_EQ(table().cell(c.col, r) == "typed", c.editable);
    }

    // "---" typed by the author: not editable once selected again.
    const int r = rowOf("Цвет", "Красный");
    table().userSelectCell(2, r);
    table().userEditCell(2, r, "---");
    table().userSelectCell(3, r);
    EXPECT_TRUE(table().Editing);
    table().userSelectCell(2, r);
    EXPECT_FALSE(table().Editing);
}

struct RecordingCanvas : ui::GridCanvas {
    std::vector<std::string> ops;
    void fillRect(const ui::Rect& r) override { ops.push_back("fill " + str(r)); }
    void drawCentredText(const ui::Rect& r, const std::string& t) override {
        ops.push_back("text " + str(r) + " " + t);
    }
    static std::string str(const ui::Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};

TEST_F(ParametersWindow, PaintsEveryCellFilledWithItsTextCentredClearOfTheRightEdge) {
    open();
    for (int row : {0, 2}) {
        RecordingCanvas canvas;
        table().drawCell(2, row, canvas);
        const ui::Rect cell = table().cellRect(2, row);
        ui::Rect text = cell;
        text.right -= 2;
        EXPECT_EQ(canvas.ops,
                  (std::vector<std::string>{"fill " + RecordingCanvas::str(cell),
                                            "text " + RecordingCanvas::str(text) + " " + table().cell(2, row)}));
    }
}

TEST_F(ParametersWindow, WheelMovesTheViewARowANotchNotTheSelection) {
    open();
    ui::StringGrid& g = table();
    const int selected = g.row();
    g.userWheel(-1);  // at the top: nothing
    EXPECT_EQ(g.TopRow, 0);
    g.userWheel(1);
    EXPECT_EQ(g.TopRow, 2);  // the first scrolling row is 1; one notch shows row 2 first
    g.userWheel(2);
    EXPECT_EQ(g.TopRow, 4);
    g.userWheel(-1);
    EXPECT_EQ(g.TopRow, 3);
    g.userWheel(-5);
    EXPECT_EQ(g.TopRow, 1);
    EXPECT_EQ(g.row(), selected);
    // Down stops at the last row.
    g.userWheel(g.rowCount() + 5);
    EXPECT_EQ(g.TopRow, g.rowCount() - 1);
}

// The author drags column widths; the rebuild sets them anew, as it always does.
TEST_F(ParametersWindow, TheAuthorResizesColumnsUntilTheNextRefresh) {
    open();
    ui::StringGrid& g = table();
    const std::vector<int> built = g.ColWidths;
    const std::string cells = g.columnCommaText(2);
    g.userResizeColumn(2, 180);
    g.userResizeColumn(3, -5);
    EXPECT_EQ(g.ColWidths, (std::vector<int>{built[0], built[1], 180, 0}));
    EXPECT_EQ(g.columnCommaText(2), cells);
    params().SpeedButton(2).userClick();  // "Обновить"
    p.advance(100);
    EXPECT_EQ(g.ColWidths, built);
}

TEST_F(ParametersWindow, SaveRemovesBlankRowsKeepingTheOrder) {
    const std::vector<Row> table_ = {
        {"Параметры", "Значения", "Артикул", "Цена"},
        {"A", "--- A ---", "---", "---"},
        {"", "", "", ""},
        {"A", "a", "1", "2"},
        {" ", "\t", "", "  "},
        {"", "", "", ""},
        {"B", "--- B ---", "---", "---"},
        {"only a name", "", "", ""},
        {"", "", "", ""},
        {"", " ", "", ""},
    };
    table().setRowCount(static_cast<int>(table_.size()));
    for (int r = 0; r < static_cast<int>(table_.size()); ++r)
        for (int c = 0; c < 4; ++c)
            table().setCell(c, r, table_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    main().N1Click();  // the save clicks the removal first, then asks for the name (cancelled here)
    EXPECT_EQ(rowsOf(table()), (std::vector<Row>{table_[0], table_[1], table_[3], table_[6], table_[7]}));
}

// The author's round: lists typed and applied, the table filled in the window,
// options and currency set; the seller's choice then shows them.
TEST_F(ParametersWindow, TheAuthorsTableReachesTheMainWindow) {
    TForm1& m = main();
    listSlot(1, "Цвет", {});
    m.enterEditMode();  // edit mode
    m.ListEditClick(1);
    TForm3& editor = *p.windows->Form3;
    editor.valueList(1).userSetText("Красный\nСиний\n");
    editor.SpeedButton(1).click();
    EXPECT_FALSE(editor.Visible);

    m.SpeedButton(4).click();  // "Параметры"
    ASSERT_TRUE(params().Visible);
    p.advance(100);
    const int red = rowOf("Цвет", "Красный");
    for (auto [col, text] : {std::pair{2, "R"}, std::pair{3, "12"}}) {
        table().userSelectCell(col, red);
        ASSERT_TRUE(table().EditorMode);
        table().userEditCell(col, red, text);
    }
    params().Edit(204).setText("X-");
    params().CheckBox(16).userClick();
    params().ComboBox(2).userType("EUR");
    params().SpeedButton(1).click();  // "OK"

    m.SpeedButton(78).click();  // leave edit mode
    pick(1, "Красный");
    p.advance(300);
    EXPECT_EQ(m.articleCode().text(), "X-R");
    EXPECT_EQ(price(1), "12");
    EXPECT_EQ(sum(), "12");
    EXPECT_EQ(m.Label(10).caption(), "EUR");
}

}  // namespace
}  // namespace quotaris
