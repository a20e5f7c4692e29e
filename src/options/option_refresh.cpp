// The refresh every option dialog repeats while it serves its slot, the hand-over
// of its sum, and the withdrawal once the slot is of another kind (both designs).
#include "options/option_dialog.h"

#include "shell/tform1.h"
#include "ui/numbers.h"

namespace quotaris {

std::string OptionDialog::joinBlock() const {
    std::string block = BlockStart;
    for (int j = 1; j <= kOptions; ++j) block += OptionFragment[static_cast<std::size_t>(j)];
    return block + BlockEnd;
}

// Timer1Timer (both designs).
void OptionDialog::ComposeOptionBlock() {
    TForm1& m = mainWindow();
    const auto at = [](int j) { return static_cast<std::size_t>(j); };
    for (int j = 1; j <= kOptions; ++j) {
        if (CheckBox(j).Enabled) continue;
        OptionFragment[at(j)].clear();
        priceBox(j).setText("");
        priceCopy(j).setText("");
    }
    bool anyTicked = false;
    for (int j = 1; j <= kOptions && !anyTicked; ++j) anyTicked = CheckBox(j).checked();
    if (!anyTicked) {
        BlockStart.clear();
        BlockEnd.clear();
    }
    OptionBlock = joinBlock();
    // A slot of another kind keeps its own fragment and price.
    const bool servesSlot = chooseButton().Visible;
    if (servesSlot) m.ArticleFragment[static_cast<std::size_t>(slot())] = OptionBlock;
    std::string code = m.ArticlePrefixCopy;
    for (int k = 1; k <= kSlots; ++k) code += m.ArticleFragment[static_cast<std::size_t>(k)];
    code += m.ArticleSuffixCopy;
    m.ArticleCode = code;
    m.Edit(35).setText(code);
    if (copiesRowOnePrice()) priceCopy(1).setText(priceBox(1).text());
    const char sep = application().system().decimalSeparator();
    // A text that is no number, or one beyond the double range, counts 0.
    double sum = 0;
    for (int j = 1; j <= kOptions; ++j) {
        double v = 0;
        if (!ui::tryStrToFloat(priceCopy(j).text(), sep, v)) v = 0;
        OptionPrice[at(j)] = v;
        sum += v;
    }
    DialogSum = sum;
    if (!servesSlot) return;
    const std::string text = ui::formatGeneral(sum, sep);
    if (ui::Label* label = sumLabel()) label->setCaption(text);
    Edit(63).setText(text);
}

// Edit63Change (both designs).
void OptionDialog::Edit63Change() {
    TForm1& m = mainWindow();
    slotPriceEdit().setText(Edit(63).text());
    m.writePlainSum();
}

void OptionDialog::withdraw() {
    TForm1& m = mainWindow();
    m.ArticleFragment[static_cast<std::size_t>(slot())].clear();
    std::string code = m.ArticlePrefixCopy;
    for (int k = 1; k <= kSlots; ++k) code += m.ArticleFragment[static_cast<std::size_t>(k)];
    code += m.ArticleSuffixCopy;
    m.ArticleCode = code;
    m.Edit(35).setText(code);
    // Its change empties the slot's price and recomputes the total.
    Edit(63).setText("");
}

}  // namespace quotaris
