// The refresh every option dialog repeats while it serves its slot, the hand-over
// of its sum, and the withdrawal once the slot is of another kind (both designs).
#include "options/option_dialog.h"

#include "shell/main_window.h"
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
    // A run that changes no control leaves the front end nothing to redraw.
    bool changed = false;
    const auto put = [&changed](ui::Edit& e, const std::string& text) {
        if (e.text() == text) return;
        changed = true;
        e.setText(text);
    };
    for (int j = 1; j <= kOptions; ++j) {
        if (CheckBox(j).Enabled) continue;
        OptionFragment[at(j)].clear();
        put(priceBox(j), "");
        put(priceCopy(j), "");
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
    m.ArticleCode = m.articleFromCopies();
    put(m.articleCode(), m.ArticleCode);
    if (copiesRowOnePrice()) put(priceCopy(1), priceBox(1).text());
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
    if (servesSlot) {
        const std::string text = ui::formatGeneral(sum, sep);
        if (ui::Label* label = sumLabel(); label && label->caption() != text) {
            changed = true;
            label->setCaption(text);
        }
        put(sumText(), text);
    }
    if (!changed) application().quietTurn();
}

// Edit63Change (both designs).
void OptionDialog::Edit63Change() {
    TForm1& m = mainWindow();
    slotPriceEdit().setText(sumText().text());
    m.writePlainSum();
}

void OptionDialog::withdraw() {
    TForm1& m = mainWindow();
    m.ArticleFragment[static_cast<std::size_t>(slot())].clear();
    m.writeArticleCode();
    // Its change empties the slot's price and recomputes the total.
    sumText().setText("");
}

}  // namespace quotaris
