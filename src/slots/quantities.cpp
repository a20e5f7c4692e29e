// Slot quantities (slots 1-20) and the overall quantity of the product.
#include "slots/slot_support.h"

namespace quotaris {

// Replaces the slot's price with quantity times unit price: 3 of "250" writes "750". Without a
// matching priced row the price keeps its text, but the sum is still rewritten.
void TForm1::RecomputeQuantityPrice(int k) {
    std::int64_t q = ui::strToInt(quantityEdit(k).text());
    const ui::StringGrid& table = slots::priceTable(*this);
    const std::string name = nameEdit(k).text();
    const std::string value = ComboBox(k).text();
    const std::string key = slots::yesNoKey(*this, k);
    ui::Edit& price = priceEdit(k);
    int rows = table.rowCount();
    // The walk does not stop at a match, so the lowest matching row is the one that stays.
    auto pass = [&](const std::string& wanted, bool active) {
        for (int r = 1; r < rows; ++r) {
            if (!active || !slots::isRowOf(table, r, name, wanted) || table.cell(PriceCol::Price, r).empty()) continue;
            price.setText(ui::intToStr(slots::quantityTimesPrice(q, table.cell(PriceCol::Price, r))));
        }
    };
    pass(value, true);
    // After the list pass, so a ticked box's row wins over a list row.
    pass(key, CheckBox(slot(k).checkBox).checked());
    writePlainSum();
}

void TForm1::QuantityMinusClick(int k) {
    std::int64_t q = ui::strToInt(quantityEdit(k).text());
    quantityEdit(k).setText(ui::intToStr(q - 1));
}

void TForm1::QuantityPlusClick(int k) {
    std::int64_t q = ui::strToInt(quantityEdit(k).text());
    quantityEdit(k).setText(ui::intToStr(q + 1));
}

// The factor applies to each slot price: 100 and 50 at 3 give 450, while SlotPriceValue keeps 100
// and 50.
void TForm1::writeMultipliedSum() {
    double q = ui::strToInt(Edit(138).text());
    writeTotal(addSlotPrices(q));
}

void TForm1::Edit138Change() { writeMultipliedSum(); }

void TForm1::Edit139Change() { step(Step::OverallQuantity).start(); }

void TForm1::Timer46Timer() {
    writeMultipliedSum();
    // Placed after the sum is written, because the new caption can change the width of Label 5.
    Label(10).Top = Label(5).Top;
    Label(10).Left = Label(5).Left + Label(5).Width + 5;
    Label(10).setCaption(windows().Form2->currencyBox().text());
    // Stopping last also cancels a start that writing the sum made through Edit139Change, so the
    // step does not keep itself running.
    step(Step::OverallQuantity).stop();
}

}  // namespace quotaris
