// A value chosen or typed in a slot's drop-down list: the recompute pass, then
// the price look-up of the value the person left there.
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::ComboBoxChange(int k) {
    runRecomputePass(PassTrigger::ValueChoice);
    if (k <= kListSlots) lookUpListValue(k);
    else lookUpWideValue(k);
}

void TForm1::lookUpListValue(int k) {
    const ui::StringGrid& table = slots::priceTable(*this);
    const std::string name = nameEdit(k).text();
    const std::string value = ComboBox(k).text();
    ui::Edit& price = priceEdit(k);
    slots::takeLastMatchingRow(table, name, value, ArticleFragment[k], price);
    slots::takeLastArticlelessRow(table, name, value, ArticleFragment[k], price);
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
    std::string article = table.cell(PriceCol::Article, r);
    ArticleFragment[k] = ui::trim(article).empty() ? std::string() : article;
    priceEdit(k).setText(table.cell(PriceCol::Price, r));
}

}  // namespace quotaris
