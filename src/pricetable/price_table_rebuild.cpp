// The price table rebuilt from the thirty slots, and the post-pass that brings
// back the prices and formats the finished table.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "options/option_dialog.h"
#include "pricetable/tform2.h"
#include "pricetable/tform3.h"
#include "shell/tform1.h"

namespace quotaris {
namespace {

constexpr int kSpareRows = 400;
constexpr int kColumns = 4;

using Row = std::array<std::string, kColumns>;

std::string trimmed(const std::string& s) { return ui::trim(s); }

std::string key(const std::string& name, const std::string& value) { return name + '\x1f' + value; }

std::string firstLine(const ui::Memo& m) { return m.Lines.count() > 0 ? m.Lines[0] : std::string(); }

// Carries one column from earlier rows to the rows of the same key: by the
// exact key first; a row left without an exact partner is matched by the
// trimmed key, so values that differ only by edge blanks keep their own.
// Among rows of one key the first takes the text, a later source row of that
// key overwriting an earlier one.
void carry(ui::StringGrid& table, const std::vector<TForm2::CarriedCell>& from, int col) {
    std::unordered_map<std::string, int> exactFirst, trimmedFirst;
    std::unordered_set<std::string> sourceExact;
    for (const auto& c : from) sourceExact.insert(key(c.name, c.value));
    for (int r = table.rowCount() - 1; r >= 0; --r) {
        const std::string n = table.cell(0, r), v = table.cell(1, r);
        exactFirst[key(n, v)] = r;
        if (!sourceExact.count(key(n, v))) trimmedFirst[key(trimmed(n), trimmed(v))] = r;
    }
    for (const auto& c : from) {
        const std::string k = key(c.name, c.value);
        if (auto it = exactFirst.find(k); it != exactFirst.end()) {
            table.setCell(col, it->second, c.text);
            continue;
        }
        if (auto it = trimmedFirst.find(key(trimmed(c.name), trimmed(c.value))); it != trimmedFirst.end())
            table.setCell(col, it->second, c.text);
    }
}

std::vector<TForm2::CarriedCell> cellsOf(const ui::StringGrid& g, int col) {
    std::vector<TForm2::CarriedCell> out;
    out.reserve(static_cast<std::size_t>(g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r) out.push_back({g.cell(0, r), g.cell(1, r), g.cell(col, r)});
    return out;
}

// The rows one rebuild writes, with the presence test over them.
class RowWriter {
public:
    // A candidate is present when a written row holds the name and the text exactly.
    bool present(const std::string& name, const std::string& value) const {
        return written_.count(key(name, value)) > 0;
    }
    // An empty text is written as one blank so that the row counts as written.
    void append(const std::string& name, const std::string& value) {
        Row row{blankIfEmpty(name), blankIfEmpty(value), "", ""};
        written_.insert(key(row[0], row[1]));
        rows.push_back(std::move(row));
    }
    std::vector<Row> rows;

private:
    static std::string blankIfEmpty(const std::string& s) { return s.empty() ? " " : s; }
    std::unordered_set<std::string> written_;
};

}  // namespace

void TForm2::SpeedButton3Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    ui::StringGrid& table = priceTable();
    ui::StringGrid& snapshot = StringGrid(2);

    // 1. Widths and header, on both grids.
    for (ui::StringGrid* g : {&table, &snapshot}) {
        g->ColWidths = {0, main.Edit(1).Width, 100, 100};
    }
    const Row header{Edit(34).text(), Edit(35).text(), Edit(36).text(), Edit(37).text()};
    for (int c = 0; c < kColumns; ++c) {
        table.setCell(c, 0, header[static_cast<std::size_t>(c)]);
        snapshot.setCell(c, 0, header[static_cast<std::size_t>(c)]);
    }

    // 2. The snapshot: the whole table as it stands.
    snapshot.setRowCount(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c) snapshot.setCell(c, r, table.cell(c, r));
    // A rebuild while the post-pass waits sees empty prices: the earlier ones stay pending.
    if (!Timer(1).enabled()) pendingPrices_ = cellsOf(snapshot, 3);

    // 4. The post-pass; starting it while it waits does not postpone it.
    Timer(1).start();

    // 5. The rows of every kind in use, slot by slot.
    RowWriter out;
    for (int k = 1; k <= kSlots; ++k) {
        const std::string name = main.nameEdit(k).text();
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
            const std::string yesNoKey = Edit(slotBinding(k).yesNoKeyEdit).text();
            const bool isPresent = out.present(name, yesNoKey);
            out.append(name, name);
            if (!isPresent) out.append(name, yesNoKey);
        }
    }

    // 3. Data cells emptied, then the new rows written, spare rows after them.
    table.setRowCount(1 + static_cast<int>(out.rows.size()) + kSpareRows);
    for (int r = 1; r < table.rowCount(); ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1);
        for (int c = 0; c < kColumns; ++c)
            table.setCell(c, r, i < out.rows.size() ? out.rows[i][static_cast<std::size_t>(c)] : std::string());
    }

    // 6. Article fragments carried from the snapshot.
    carry(table, cellsOf(snapshot, 2), 2);
}

void TForm2::Timer1Timer() {
    ui::StringGrid& table = priceTable();
    // 1. Prices carried from the table as it was before the rebuild.
    carry(table, pendingPrices_, 3);
    pendingPrices_.clear();

    // 2. Blank rows removed, the others in order.
    for (int r = table.rowCount() - 1; r >= 0; --r) {
        std::string joined;
        for (int c = 0; c < kColumns; ++c) joined += table.cell(c, r);
        if (trimmed(joined).empty()) table.deleteRow(r);
    }
    const std::string& mark = Edit(33).text();
    for (int r = 0; r < table.rowCount(); ++r) {
        // 3. Single blanks emptied.
        for (int c = 0; c < kColumns; ++c)
            if (table.cell(c, r) == " ") table.setCell(c, r, "");
        // 4. Rows whose name and value agree after trimming are not priced.
        if (trimmed(table.cell(0, r)) == trimmed(table.cell(1, r))) {
            table.setCell(2, r, mark);
            table.setCell(3, r, mark);
        }
    }
    // 5. Marker rows carry no price.
    for (const std::string& marker : {Edit(1).text(), Edit(2).text()})
        for (int r = 1; r < table.rowCount(); ++r)
            if (table.cell(1, r) == marker) table.setCell(3, r, mark);
    // 6. Title rows.
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.cell(0, r) == table.cell(1, r)) table.setCell(1, r, "--- " + table.cell(1, r) + " ---");
    // 7. The value column fitted to its widest text.
    int width = 1;
    for (int r = 0; r < table.rowCount(); ++r) width = std::max(width, table.textWidth(table.cell(1, r)));
    table.ColWidths[1] = width + 3;
    // 8.
    Timer(1).stop();
}

}  // namespace quotaris
