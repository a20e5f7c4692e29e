#include "pricetable/parameters_window.h"

#include <algorithm>
#include <string_view>

#include "options/option_dialog.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "shell/main_window.h"

namespace quotaris {

TForm2::TForm2(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form2") {
    setCaption("Параметры");
    setBounds(0, 0, 800, 640);

    // Top bar: the refresh button.
    make<ui::SpeedButton>(nullptr, "SpeedButton2", 8, 4, 100, 22).setCaption("Обновить");

    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 8, 30, 776, 420);
    grid.setColCount(4);
    grid.setRowCount(400);
    grid.ColWidths = {0, 200, 150, 120};
    grid.Editing = true;
    grid.DefaultDrawing = false;
    grid.RangeSelect = true;
    grid.ColSizing = true;
    auto& snapshot = make<ui::StringGrid>(nullptr, "StringGrid2", 0, 0, 10, 10);
    snapshot.setColCount(4);
    snapshot.setRowCount(400);
    snapshot.Visible = false;

    // Bottom: the article options and the price and quantity options.
    auto& article = make<ui::GroupBox>(nullptr, "GroupBox1", 8, 458, 470, 140);
    article.setCaption("Артикул");
    auto& priceAndQuantity = make<ui::GroupBox>(nullptr, "GroupBox2", 486, 458, 240, 140);
    priceAndQuantity.setCaption("Цена и кол-во");
    auto check = [&](ui::Control* group, int n, int top, int width, const char* caption) {
        auto& c = make<ui::CheckBox>(group, "CheckBox" + std::to_string(n), 12, top, width, 17);
        c.setCaption(caption);
        return &c;
    };
    check(&priceAndQuantity, 1, 24, 220, "Отображать цену")->setChecked(true);
    check(&article, 2, 24, 250, "Отображать артикул")->setChecked(true);
    check(&priceAndQuantity, 3, 104, 220, "Отображать количество")->setChecked(true);
    check(&article, 16, 62, 318, "Добавить символ в начало артикула");
    check(&article, 17, 100, 318, "Добавить символ в конец артикула");
    // The affix edits stand beside their options; the language switch moves them
    // for the longer captions.
    // Disabled while their option is off: composers take no copy then.
    make<ui::Edit>(&article, "Edit204", 270, 59, 100, 24).Enabled = false;
    make<ui::Edit>(&article, "Edit205", 270, 97, 100, 24).Enabled = false;
    makeLabel(&priceAndQuantity, "Label1", 12, 66, "Валюта");
    auto& currency = make<ui::ComboBox>(&priceAndQuantity, "ComboBox2", 110, 62, 120, 24);
    currency.Items.assign({"USD", "EUR", "руб.", "RUB", "CNY", "CAD", "SGD", "UAH", "TWD", "VND",
                           "CHF", "GBP", "JPY",  "PLN", "NOK", "CZK", "SEK", "TRY", "KRW", "BYN"});
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 734, 568, 50, 26).setCaption("OK");

    hiddenEdit("Edit1", "-Начало блока-");
    hiddenEdit("Edit2", "-Конец блока-");
    for (int k = 1; k <= 30; ++k) hiddenEdit("Edit" + std::to_string(k + 2), "(" + std::to_string(k) + ") V");
    hiddenEdit("Edit33", "---");
    hiddenEdit("Edit34", "Параметры");
    hiddenEdit("Edit35", "Значения");
    hiddenEdit("Edit36", "Артикул");
    hiddenEdit("Edit37", "Цена");
    for (int n : {4, 5}) {
        auto& m = add<ui::Memo>(nullptr, "Memo" + std::to_string(n));
        m.Visible = false;
        m.Lines.add(n == 4 ? "-Начало блока-" : "-Конец блока-");
    }
    add<ui::Button>(nullptr, "Button1").Visible = false;
    auto& hiddenRefresh = add<ui::SpeedButton>(nullptr, "SpeedButton3");
    hiddenRefresh.setCaption("Обновить");
    hiddenRefresh.Visible = false;
    makeTimer("Timer1", 100);
    // The grid has no header text until the first rebuild writes one.
    indexControls();
    bindHandlers();
}

void TForm2::bindHandlers() {
    OnActivate = [this] { FormActivate(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    SpeedButton(2).OnClick = [this] { SpeedButton2Click(); };
    SpeedButton(3).OnClick = [this] { SpeedButton3Click(); };
    Timer(1).OnTimer = [this] { Timer1Timer(); };
    Button(1).OnClick = [this] { Button1Click(); };
    ui::StringGrid& grid = priceTable();
    grid.OnSelectCell = [this](int c, int r, bool& can) { StringGrid1SelectCell(c, r, can); };
    grid.OnClick = [this] { StringGrid1Click(); };
    grid.OnGetEditText = [this](int c, int r, std::string& v) { StringGrid1GetEditText(c, r, v); };
    grid.OnDrawCell = [this](int c, int r, const ui::Rect& rect, ui::GridCanvas& canvas) {
        StringGrid1DrawCell(c, r, rect, canvas);
    };
    grid.OnMouseWheelDown = [this](bool& handled) { StringGrid1MouseWheelDown(handled); };
    grid.OnMouseWheelUp = [this](bool& handled) { StringGrid1MouseWheelUp(handled); };
    CheckBox(1).OnClick = [this] { CheckBox1Click(); };
    CheckBox(2).OnClick = [this] { CheckBox2Click(); };
    CheckBox(3).OnClick = [this] { CheckBox3Click(); };
    CheckBox(16).OnClick = [this] { CheckBox16Click(); };
    CheckBox(17).OnClick = [this] { CheckBox17Click(); };
    ComboBox(2).OnChange = [this] { ComboBox2Change(); };
}

void TForm2::FormActivate() { SpeedButton2Click(); }

// The table is rebuilt only behind a passed name check; a failed one leaves it as it was.
void TForm2::SpeedButton2Click() {
    TForm1& main = *windows().Form1;
    main.checkParameterNames();
    if (main.nameCheckPassed()) rebuildPriceTable();
}

void TForm2::SpeedButton1Click() { hideForm(); }

// Values and "---" cells are never edited; neither is the hidden name column,
// which keyboard moves could otherwise reach.
void TForm2::StringGrid1SelectCell(int col, int row, bool& /*canSelect*/) {
    ui::StringGrid& grid = priceTable();
    grid.Editing = true;
    if (grid.cell(col, row) == notApplicableMark().text()) grid.Editing = false;
    if (col == 1) grid.Editing = false;
    if (col == 0) grid.Editing = false;
}

void TForm2::StringGrid1Click() { priceTable().setEditorMode(true); }

void TForm2::StringGrid1GetEditText(int, int, std::string&) { priceTable().EditorCentred = true; }

// Background fill, then one centred line 2 px clear of the right edge; no highlight.
void TForm2::StringGrid1DrawCell(int col, int row, const ui::Rect& rect, ui::GridCanvas& canvas) {
    canvas.fillRect(rect);
    ui::Rect text = rect;
    text.right -= 2;
    canvas.drawCentredText(text, priceTable().cell(col, row));
}

// One row a notch. The header row is never a scrolling place (a top row of 0
// or 1 shows the same), and down stops at the last row.
void TForm2::StringGrid1MouseWheelDown(bool& handled) {
    ui::StringGrid& grid = priceTable();
    grid.TopRow = std::min(std::max(grid.TopRow, grid.FixedRows) + 1, grid.rowCount() - 1);
    handled = true;
}

void TForm2::StringGrid1MouseWheelUp(bool& handled) {
    ui::StringGrid& grid = priceTable();
    if (grid.TopRow > grid.FixedRows) --grid.TopRow;
    handled = true;
}

// The header row stays even while it is still blank (no rebuild yet), so no
// data row moves up into its place.
void TForm2::Button1Click() {
    ui::StringGrid& grid = priceTable();
    for (int r = grid.rowCount() - 1; r >= 1; --r) {
        std::string joined;
        for (int c = 0; c < grid.colCount(); ++c) joined += grid.cell(c, r) + "\r\n";
        if (ui::trim(joined).empty()) grid.deleteRow(r);
    }
}

// --- The price table rebuilt from the thirty slots, and the post-pass that brings
// back the prices and formats the finished table.

namespace {

constexpr int kSpareRows = 400;
constexpr int kColumns = 4;

// A row's key: its name and value, each compared whole.
using CellKey = ui::TextPair;

// Key and text of a source row, viewed where they are kept.
struct SourceCell {
    std::string_view name, value, text;
};

const std::string& firstLine(ui::Memo& m) {
    static const std::string kNone;
    return m.Lines.count() > 0 ? m.Lines[0] : kNone;
}

// Carries one column (2 or 3) from earlier rows to the rows of the same key: by
// the exact key first; a row left without an exact partner is matched by the
// trimmed key, so values that differ only by edge blanks keep their own.
// Among rows of one key the first takes the text, a later source row of that
// key overwriting an earlier one. The keys view the table's name and value
// cells, which writes of the carried column leave alone.
void carry(ui::StringGrid& table, const std::vector<SourceCell>& from, int col, TForm2::Scratch& t) {
    const int rows = table.rowCount();
    t.exactFirst.clear(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        t.exactFirst.insert({table.cellRef(PriceCol::Name, r), table.cellRef(PriceCol::Value, r)}, r);
    // The trimmed keys are needed only once a source row has no exact partner.
    bool trimmedBuilt = false;
    auto buildTrimmed = [&] {
        t.sourceKeys.clear(from.size());
        for (const auto& c : from) t.sourceKeys.insert({c.name, c.value}, true);
        // The first row of each key, in row order.
        t.trimmedFirst.clear(t.exactFirst.size());
        for (const auto& e : t.exactFirst.entries())
            if (!t.sourceKeys.find(e.key))
                t.trimmedFirst.insert({ui::trimView(e.key.first), ui::trimView(e.key.second)}, e.value);
        trimmedBuilt = true;
    };
    for (const auto& c : from) {
        const int* row = t.exactFirst.find({c.name, c.value});
        if (!row) {
            if (!trimmedBuilt) buildTrimmed();
            row = t.trimmedFirst.find({ui::trimView(c.name), ui::trimView(c.value)});
        }
        if (row) table.assignCell(col, *row, c.text);
    }
}

std::vector<SourceCell> cellViewsOf(const ui::StringGrid& g, int col) {
    std::vector<SourceCell> out;
    out.reserve(static_cast<std::size_t>(g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r)
        out.push_back({g.cellRef(PriceCol::Name, r), g.cellRef(PriceCol::Value, r), g.cellRef(col, r)});
    return out;
}

std::vector<SourceCell> cellViewsOf(const std::vector<TForm2::CarriedCell>& cells, std::size_t count) {
    std::vector<SourceCell> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back({cells[i].name, cells[i].value, cells[i].text});
    return out;
}

// The rows one rebuild writes, with the presence test over them. The rows view
// the slots' names and values, which the rebuild leaves alone.
class RowWriter {
public:
    explicit RowWriter(TForm2::Scratch& t, std::size_t expectedRows) : rows(t.rows), written_(t.written) {
        rows.clear();
        rows.reserve(expectedRows);
        written_.clear(expectedRows);
    }
    // A candidate is present when a written row holds the name and the text exactly.
    bool present(std::string_view name, std::string_view value) const {
        return written_.find({name, value}) != nullptr;
    }
    // An empty text is written as one blank so that the row counts as written.
    void append(std::string_view name, std::string_view value) {
        rows.push_back({blankIfEmpty(name), blankIfEmpty(value)});
        written_.insert(rows.back(), true);
    }
    std::vector<ui::TextPair>& rows;

private:
    static std::string_view blankIfEmpty(std::string_view s) { return s.empty() ? std::string_view(" ") : s; }
    ui::TextPairMap<bool>& written_;
};

}  // namespace

void TForm2::keepPendingPrices(const ui::StringGrid& snapshot) {
    const auto rows = static_cast<std::size_t>(snapshot.rowCount());
    if (pendingPrices_.size() < rows) pendingPrices_.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(r);
        CarriedCell& c = pendingPrices_[r];
        c.name.assign(snapshot.cellRef(PriceCol::Name, row));
        c.value.assign(snapshot.cellRef(PriceCol::Value, row));
        c.text.assign(snapshot.cellRef(PriceCol::Price, row));
    }
    pendingCount_ = rows;
}

void TForm2::SpeedButton3Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    ui::StringGrid& table = priceTable();
    ui::StringGrid& snapshot = StringGrid(2);

    // Widths and header, on both grids.
    for (ui::StringGrid* g : {&table, &snapshot}) {
        g->ColWidths = {0, main.nameEdit(1).Width, 100, 100};
    }
    const std::string* header[kColumns] = {&headerText(PriceCol::Name).text(), &headerText(PriceCol::Value).text(),
                                           &headerText(PriceCol::Article).text(), &headerText(PriceCol::Price).text()};
    for (int c = 0; c < kColumns; ++c) {
        table.setCell(c, 0, *header[c]);
        snapshot.setCell(c, 0, *header[c]);
    }

    // The snapshot: the whole table as it stands, the source of the carry-over.
    snapshot.setRowCount(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c) snapshot.setCell(c, r, table.cellRef(c, r));
    // A rebuild while the post-pass waits sees empty prices: the earlier ones stay pending.
    if (!finishTableStep().enabled()) keepPendingPrices(snapshot);

    // The post-pass scheduled; starting it while it waits does not postpone it.
    finishTableStep().start();

    // The rows of every kind in use, slot by slot.
    RowWriter out(scratch_, static_cast<std::size_t>(table.rowCount()));
    for (int k = 1; k <= kSlots; ++k) {
        const std::string& name = main.nameEdit(k).text();
        if (main.valueBox(k).Visible) {
            const ui::StringList& lines = w.Form3->valueList(k).Lines;
            for (int i = 0; i < lines.count(); ++i) {
                const bool isPresent = out.present(name, lines[i]);
                if (i == 0) out.append(name, name);
                if (!isPresent) out.append(name, lines[i]);
            }
            if (lines.count() == 0) out.append(name, name);
        }
        if (main.chooseButton(k).Visible) {
            out.append(name, name);
            out.append(name, firstLine(Memo(4)));
            const OptionDialog& dialog = w.optionDialog(k);
            for (int i = 1; i <= kOptions; ++i) {
                if (!dialog.optionRowPresent(i)) continue;
                const std::string& caption = dialog.option(i).caption();
                if (!out.present(name, caption)) out.append(name, caption);
            }
            out.append(name, firstLine(Memo(5)));
        }
        if (main.yesNoBox(k).Visible) {
            const std::string& key = yesNoKey(k).text();
            const bool isPresent = out.present(name, key);
            out.append(name, name);
            if (!isPresent) out.append(name, key);
        }
    }

    // Data cells emptied, then the new rows written, spare rows after them.
    table.setRowCount(1 + static_cast<int>(out.rows.size()) + kSpareRows);
    for (int r = 1; r < table.rowCount(); ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1);
        const bool written = i < out.rows.size();
        table.assignCell(PriceCol::Name, r, written ? out.rows[i].first : std::string_view());
        table.assignCell(PriceCol::Value, r, written ? out.rows[i].second : std::string_view());
        table.assignCell(PriceCol::Article, r, std::string_view());
        table.assignCell(PriceCol::Price, r, std::string_view());
    }

    // Article fragments carried from the snapshot; the prices wait for the post-pass.
    carry(table, cellViewsOf(snapshot, PriceCol::Article), PriceCol::Article, scratch_);
}

void TForm2::Timer1Timer() {
    ui::StringGrid& table = priceTable();
    // Prices carried from the table as it was before the rebuild.
    carry(table, cellViewsOf(pendingPrices_, pendingCount_), PriceCol::Price, scratch_);
    pendingCount_ = 0;

    // Blank rows removed, the others in order.
    auto blank = [&](int r) {
        for (int c = 0; c < kColumns; ++c)
            if (!ui::trimView(table.cellRef(c, r)).empty()) return false;
        return true;
    };
    for (int r = table.rowCount() - 1; r >= 0; --r)
        if (blank(r)) table.deleteRow(r);
    const std::string& mark = notApplicableMark().text();
    for (int r = 0; r < table.rowCount(); ++r) {
        // Single blanks emptied.
        for (int c = 0; c < kColumns; ++c)
            if (table.cellRef(c, r) == " ") table.assignCell(c, r, {});
        // Rows whose name and value agree after trimming are not priced.
        if (ui::trimView(table.cellRef(PriceCol::Name, r)) == ui::trimView(table.cellRef(PriceCol::Value, r))) {
            table.setCell(PriceCol::Article, r, mark);
            table.setCell(PriceCol::Price, r, mark);
        }
    }
    // Marker rows carry no price.
    for (const std::string* marker : {&blockStartText().text(), &blockEndText().text()})
        for (int r = 1; r < table.rowCount(); ++r)
            if (table.cellRef(PriceCol::Value, r) == *marker) table.setCell(PriceCol::Price, r, mark);
    // Title rows: a slot's name row framed as "--- name ---".
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.cellRef(PriceCol::Name, r) == table.cellRef(PriceCol::Value, r))
            table.setCell(PriceCol::Value, r, "--- " + table.cellRef(PriceCol::Value, r) + " ---");
    // The value column fitted to its widest text.
    int width = 1;
    for (int r = 0; r < table.rowCount(); ++r)
        width = std::max(width, table.textWidth(table.cellRef(PriceCol::Value, r)));
    table.ColWidths[PriceCol::Value] = width + 3;
    // The step runs once; the next rebuild starts it again.
    finishTableStep().stop();
}

// --- The article and display options: prefix, suffix, what the main window
// shows, and the currency.

namespace {

void repaintMainAndDialogs(WindowSet& w) {
    w.Form1->repaint();
    for (int k = 1; k <= kListSlots; ++k) w.dialogA[static_cast<std::size_t>(k)]->repaint();
}

// "Показать цену" (SpeedButton48) or "Скрыть цену" (SpeedButton52) of every
// option dialog in slot order, both designs.
void clickInEveryDialog(WindowSet& w, bool show) {
    for (int k = 1; k <= kSlots; ++k) {
        OptionDialog& dialog = w.optionDialog(k);
        if (show) dialog.showPrices();
        else dialog.hidePrices();
    }
}

}  // namespace

void TForm2::CheckBox16Click() {
    TForm1& main = *windows().Form1;
    Edit(204).Enabled = CheckBox(16).checked();
    // The copy is taken from the enabled edit as the article is composed.
    if (!CheckBox(16).checked()) main.ArticlePrefixCopy.clear();
    main.composeArticle();
}

void TForm2::CheckBox17Click() {
    TForm1& main = *windows().Form1;
    Edit(205).Enabled = CheckBox(17).checked();
    if (!CheckBox(17).checked()) main.ArticleSuffixCopy.clear();
    main.composeArticle();
    Edit(204).Enabled = CheckBox(16).checked();
    Edit(205).Enabled = CheckBox(17).checked();
}

void TForm2::CheckBox2Click() {
    TForm1& main = *windows().Form1;
    main.articleCaption().Visible = CheckBox(2).checked();
    main.articleCode().Visible = CheckBox(2).checked();
    main.repaint();
}

void TForm2::CheckBox1Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    const bool show = CheckBox(1).checked();
    if (show) {
        for (int k = 1; k <= kListSlots; ++k)
            if (main.nameEdit(k).Visible) main.priceEdit(k).Visible = true;
    } else {
        w.Form29->showPriceBox().setChecked(false);
        for (int k = 1; k <= kListSlots; ++k) main.priceEdit(k).Visible = false;
    }
    main.showPriceLabels(show);
    if (show) w.Form29->showPriceBox().setChecked(true);
    clickInEveryDialog(w, show);
    // The article line takes the sum line's place while the sum is hidden.
    ui::Label& article = main.articleCaption();
    article.Top = (show ? main.sumCaption().Top : main.quantityCaption().Top) + 35;
    article.Left = main.quantityCaption().Left;
    main.articleCode().Top = article.Top;
    main.articleCode().Left = article.Left + article.Width + 10;
    repaintMainAndDialogs(w);
}

void TForm2::CheckBox3Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    const bool show = CheckBox(3).checked();
    // Price column and quantity groups for the mode and the option.
    main.layOutSlotColumns();
    main.quantityHeading().Visible = show;
    // Only list and yes/no slots have quantities.
    for (int k = 1; k <= kListSlots; ++k) {
        if (!main.valueBox(k).Visible && !main.yesNoBox(k).Visible) continue;
        main.quantityEdit(k).Visible = show;
        main.quantityMinusButton(k).Visible = show;
        main.quantityPlusButton(k).Visible = show;
    }
    repaintMainAndDialogs(w);
}

// At every keystroke and pick: the currency beside every price of slots 1-20,
// in the thirty option dialogs and after the sum, and the print form's price
// column title.
void showCurrency(WindowSet& w, const std::string& currency) {
    TForm1& main = *w.Form1;
    main.priceCurrencyLabel().setCaption(currency);
    // Every dialog of both designs, shown or hidden: one left open would
    // otherwise show the old currency beside the new prices.
    for (int k = 1; k <= kSlots; ++k) w.optionDialog(k).currencyLabel().setCaption(currency);
    main.sumCurrencyLabel().setCaption(currency);
}

void TForm2::ComboBox2Change() {
    WindowSet& w = windows();
    showCurrency(w, ComboBox(2).text());
    w.Form1->writePrintPriceTitle();
    repaintMainAndDialogs(w);
}

}  // namespace quotaris
