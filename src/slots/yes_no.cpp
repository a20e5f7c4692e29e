// Yes/no boxes: the box's event runs the pass in its yes/no form and starts the
// slot's deferred step, which prices the box as it stands when the step runs.
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::CheckBoxClick(int k) {
    ui::CheckBox& box = CheckBox(slot(k).checkBox);
    if (nameEdit(k).text().empty() && box.checked()) {
        // Texts read now, so the message is in the language last applied.
        application().messages().show(ui::MessageKind::Plain, message(Message::ErrorTitle).text(),
                                      message(Message::EmptyLine).text());
        box.setChecked(false);
    }
    if (nameEdit(k).text().empty()) return;
    runRecomputePass(k <= kListSlots ? PassTrigger::YesNoSlot1To20 : PassTrigger::YesNoSlot21To30);
    yesNoStep(k).start();
}

void TForm1::YesNoStepTimer(int k) {
    ui::StringGrid& table = slots::priceTable(*this);
    const std::string name = nameEdit(k).text();
    const std::string key = slots::yesNoKey(*this, k);
    bool ticked = CheckBox(slot(k).checkBox).checked();
    ui::Edit& price = priceEdit(k);
    int rows = table.rowCount();

    if (k <= kListSlots) {
        if (ticked) {
            slots::takeLastMatchingRow(table, name, key, ArticleFragment[k], price);
            if (price.Visible && quantityEdit(k).Visible)
                slots::writeQuantityPrices(table, name, key, quantityEdit(k), price);
        } else if (rows > 1) {
            ArticleFragment[k].clear();
            price.setText("");
        }
    } else {
        // The slot's own yes/no row only, its key compared without regard to case.
        int r = priceRowIndex().find(name, key);
        if (r > 0) {
            table.setRow(r);
            ArticleFragment[k] = ticked ? table.cell(PriceCol::Article, r) : std::string();
            price.setText(ticked ? table.cell(PriceCol::Price, r) : std::string());
        }
    }

    composeArticle();
    // The overall-quantity step follows the change of Edit139 or the totals step started here.
    writeTotal(addSlotPrices(1));
    step(Step::Restore).start();
    step(Step::Totals).start();
    yesNoStep(k).stop();
}

}  // namespace quotaris
