// Re-evaluation after a project load: every rule once, then the loaded values
// of slots 1-20 priced, the deferred steps of yes/no and option slots started,
// and the article and sum composed and placed.
#include "options/option_dialog.h"
#include "options/option_dialog_a.h"
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::Button65Click() {
    Button(31).click();
    for (int j = 1; j <= kSlots; ++j) Button(slot(j).tickRuleButton).click();
    for (int j = 1; j <= kSlots; ++j) Button(slot(j).valueRuleButton).click();
    for (int k = 1; k <= kListSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) dialogWindow(k).Button(j).click();
    if (nameEdit(2).Visible) SpeedButton(slot(2).addButton).Visible = false;
    Timer(37).start();
}

void TForm1::Timer37Timer() {
    const ui::StringGrid& table = slots::priceTable(*this);
    int rows = table.rowCount();
    auto matches = [&](int k, int r) { return slots::isRowOf(table, r, nameEdit(k).text(), ComboBox(k).text()); };
    for (int k = 1; k <= kListSlots; ++k) {
        if (!ComboBox(k).Visible) continue;
        for (int r = 1; r < rows; ++r) {
            if (!matches(k, r)) continue;
            ArticleFragment[k] = table.cell(2, r);
            priceEdit(k).setText(table.cell(3, r));
        }
    }
    for (int k = 1; k <= kListSlots; ++k) {
        if (!ComboBox(k).Visible || !priceEdit(k).Visible || !quantityEdit(k).Visible) continue;
        slots::writeQuantityPrices(table, nameEdit(k).text(), ComboBox(k).text(), quantityEdit(k), priceEdit(k));
    }
    for (int k = 1; k <= kListSlots; ++k)
        if (CheckBox(slot(k).checkBox).Visible) Timer(slot(k).yesNoTimer).start();
    for (int k = 1; k <= kListSlots; ++k) {
        if (!chooseButton(k).Visible) continue;
        for (int j = 1; j <= kOptions; ++j) dialogWindow(k).Timer(j + 1).start();
    }
    composeArticle();
    // The overall-quantity step follows the change of Edit139; the closing step multiplies anyway.
    writeTotal(addSlotPrices(1));
    Timer(38).start();
    Timer(37).stop();
}

void TForm1::Timer38Timer() {
    writeMultipliedSum();
    ui::Label& article = Label(1);
    article.Left = Label(9).Left;
    bool showPrice = windows().Form2->CheckBox(1).checked();
    article.Top = (showPrice ? Label(4).Top : Label(9).Top) + 35;
    Edit(35).Top = article.Top;
    Edit(35).Left = article.Left + article.Width + 10;
    repaint();
    for (int k = 1; k <= kListSlots; ++k) dialogWindow(k).repaint();
    Timer(39).start();
    Timer(40).start();
    // The dialogs' own row counts too: the load made their rows present directly.
    for (int k = 1; k <= kListSlots; ++k) windows().dialogA[static_cast<std::size_t>(k)]->Timer(17).start();
    Timer(38).stop();
}

}  // namespace quotaris
