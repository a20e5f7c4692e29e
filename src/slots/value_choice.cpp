// A value chosen or typed in a slot's drop-down list: the recompute pass, then
// the price look-up of the value the person left there.
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::ComboBoxChange(int k) {
    Button(31).click();
    for (int j = 1; j <= kSlots; ++j) Button(slot(j).valueRuleButton).click();
    for (int j = 1; j <= kSlots; ++j) Button(slot(j).tickRuleButton).click();
    Timer(2).start();
    Timer(3).start();
    Button(33).click();
    if (k <= kListSlots)
        lookUpListValue(k);
    else
        lookUpWideValue(k);
}

void TForm1::lookUpListValue(int k) {
    const ui::StringGrid& table = slots::priceTable(*this);
    const std::string name = nameEdit(k).text();
    const std::string value = ComboBox(k).text();
    ui::Edit& price = priceEdit(k);
    auto matches = [&](int r) { return slots::isRowOf(table, r, name, value); };
    int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!matches(r)) continue;
        ArticleFragment[k] = table.cell(2, r);
        price.setText(table.cell(3, r));
    }
    // A row without an article takes precedence.
    for (int r = 1; r < rows; ++r) {
        if (!matches(r) || !table.cell(2, r).empty()) continue;
        ArticleFragment[k].clear();
        price.setText(table.cell(3, r));
    }
    if (!price.Visible || !quantityEdit(k).Visible) return;
    slots::writeQuantityPrices(table, name, value, quantityEdit(k), price);
}

void TForm1::lookUpWideValue(int k) {
    ui::StringGrid& table = slots::priceTable(*this);
    const std::string name = nameEdit(k).text();
    const std::string value = ComboBox(k).text();
    int r = priceRowIndex().find(name, value);
    if (r < 0) return;
    table.setRow(r);
    std::string article = table.cell(2, r);
    ArticleFragment[k] = ui::trim(article).empty() ? std::string() : article;
    priceEdit(k).setText(table.cell(3, r));
}

}  // namespace quotaris
