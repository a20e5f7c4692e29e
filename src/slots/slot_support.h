// Helpers shared by the pricing handlers of the main window.
#pragma once

#include <cstdint>
#include <string>

#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "shell/main_window.h"
#include "ui/numbers.h"

namespace quotaris::slots {

inline ui::StringGrid& priceTable(const TForm1& f) { return f.windows().Form2->priceTable(); }

// The slot's yes/no key "(K) V" held by the parameters window.
inline std::string yesNoKey(const TForm1& f, int k) { return f.windows().Form2->yesNoKey(k).text(); }

// Whether price-table row r is the row of this parameter name and value,
// both compared exactly. The references may be a control's live text.
inline bool isRowOf(const ui::StringGrid& table, int r, const std::string& name, const std::string& value) {
    return table.cell(PriceCol::Name, r) == name && table.cell(PriceCol::Value, r) == value;
}

// Every row of the name and value writes its article fragment and price in
// turn, so the last such row is what stays; without a row both stay as they were.
inline void takeLastMatchingRow(const ui::StringGrid& table, const std::string& name, const std::string& value,
                                std::string& fragment, ui::Edit& price) {
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!isRowOf(table, r, name, value)) continue;
        fragment = table.cell(PriceCol::Article, r);
        price.setText(table.cell(PriceCol::Price, r));
    }
}

// Then a row of the name and value without an article takes precedence: the
// last such row empties the fragment and writes its price.
inline void takeLastArticlelessRow(const ui::StringGrid& table, const std::string& name, const std::string& value,
                                   std::string& fragment, ui::Edit& price) {
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!isRowOf(table, r, name, value) || !table.cell(PriceCol::Article, r).empty()) continue;
        fragment.clear();
        price.setText(table.cell(PriceCol::Price, r));
    }
}

// Quantity times unit price, both whole numbers. 64 bits: the product is
// shown exactly.
inline std::int64_t quantityTimesPrice(std::int64_t quantity, const std::string& price) {
    return quantity * ui::strToInt(price);
}

// The same with the quantity read first, so its failure is the one reported.
inline std::int64_t quantityTimesPrice(const std::string& quantity, const std::string& price) {
    std::int64_t q = ui::strToInt(quantity);
    return quantityTimesPrice(q, price);
}

// Every row of the name and value with a unit price writes the quantity times
// that price into the price edit (the last such row stays); the quantity is
// read at each such row.
inline void writeQuantityPrices(const ui::StringGrid& table, const std::string& name, const std::string& value,
                                const ui::Edit& quantity, ui::Edit& price) {
    for (int r = 1; r < table.rowCount(); ++r) {
        if (!isRowOf(table, r, name, value) || table.cell(PriceCol::Price, r).empty()) continue;
        price.setText(ui::intToStr(quantityTimesPrice(quantity.text(), table.cell(PriceCol::Price, r))));
    }
}

}  // namespace quotaris::slots
