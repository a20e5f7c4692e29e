// Re-evaluation after a project load: every rule once, then the loaded values
// of slots 1-20 priced, the deferred steps of yes/no and option slots started,
// and the article and sum composed and placed.
#include "options/option_dialog_a.h"
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::Button65Click() {
    runRecomputePass(PassTrigger::Load);
    if (nameEdit(2).Visible) SpeedButton(slot(2).addButton).Visible = false;
    step(Step::Reevaluation).start();
}

void TForm1::Timer37Timer() {
    const ui::StringGrid& table = slots::priceTable(*this);
    for (int k = 1; k <= kListSlots; ++k)
        if (ComboBox(k).Visible)
            slots::takeLastMatchingRow(table, nameEdit(k).text(), ComboBox(k).text(), ArticleFragment[k], priceEdit(k));
    for (int k = 1; k <= kListSlots; ++k) {
        if (!ComboBox(k).Visible || !priceEdit(k).Visible || !quantityEdit(k).Visible) continue;
        slots::writeQuantityPrices(table, nameEdit(k).text(), ComboBox(k).text(), quantityEdit(k), priceEdit(k));
    }
    for (int k = 1; k <= kListSlots; ++k)
        if (CheckBox(slot(k).checkBox).Visible) yesNoStep(k).start();
    for (int k = 1; k <= kListSlots; ++k) {
        if (!chooseButton(k).Visible) continue;
        for (int j = 1; j <= kOptions; ++j) windows().dialogA[static_cast<std::size_t>(k)]->optionTimer(j).start();
    }
    composeArticle();
    // The overall-quantity step follows the change of Edit139; the closing step multiplies anyway.
    writeTotal(addSlotPrices(1));
    step(Step::ReevaluationEnd).start();
    step(Step::Reevaluation).stop();
}

void TForm1::Timer38Timer() {
    writeMultipliedSum();
    ui::Label& article = Label(1);
    article.Left = Label(9).Left;
    bool showPrice = windows().Form2->showPriceBox().checked();
    article.Top = (showPrice ? Label(4).Top : Label(9).Top) + 35;
    articleCode().Top = article.Top;
    articleCode().Left = article.Left + article.Width + 10;
    repaint();
    for (int k = 1; k <= kListSlots; ++k) dialogWindow(k).repaint();
    step(Step::RowCount).start();
    step(Step::InfoRowCount).start();
    // The dialogs' own row counts too: the load made their rows present directly.
    for (int k = 1; k <= kListSlots; ++k) windows().dialogA[static_cast<std::size_t>(k)]->rowCountStep().start();
    step(Step::ReevaluationEnd).stop();
}

}  // namespace quotaris
