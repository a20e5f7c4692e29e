// Restore of selections, the totals step and the compositions every other
// pricing step shares.
#include "slots/slot_support.h"

namespace quotaris {

void TForm1::Timer2Timer() {
    // Writing a list's text from code runs no value choice.
    for (int k = 1; k <= kSlots; ++k) ComboBox(k).setText(SavedSelection[k]);
    step(Step::Restore).stop();
}

void TForm1::Timer3Timer() {
    for (int k = 1; k <= kSlots; ++k) {
        if (!ComboBox(k).Visible || !ComboBox(k).text().empty()) continue;
        ArticleFragment[k].clear();
        priceEdit(k).setText("");
    }
    composeArticle();
    writePlainSum();
    step(Step::Totals).stop();
}

void TForm1::composeArticle() {
    takeAffixCopies();
    writeArticleCode();
}

void TForm1::takeAffixCopies() {
    const TForm2& params = *windows().Form2;
    // A disabled affix field is not in use; its copy keeps what it last took.
    if (params.articlePrefix().Enabled) ArticlePrefixCopy = params.articlePrefix().text();
    if (params.articleSuffix().Enabled) ArticleSuffixCopy = params.articleSuffix().text();
}

PriceRowIndex& TForm1::priceRowIndex() const {
    if (!priceRowIndex_) priceRowIndex_ = std::make_unique<PriceRowIndex>(slots::priceTable(*this));
    return *priceRowIndex_;
}

std::string TForm1::articleFromCopies() const {
    std::string code = ArticlePrefixCopy;
    for (int k = 1; k <= kSlots; ++k) code += ArticleFragment[k];
    return code + ArticleSuffixCopy;
}

void TForm1::writeArticleCode() {
    ArticleCode = articleFromCopies();
    articleCode().setText(ArticleCode);
}

double TForm1::addSlotPrices(double factor) {
    char sep = application().system().decimalSeparator();
    double total = 0;
    for (int k = 1; k <= kSlots; ++k) {
        double v = 0;
        if (!ui::tryStrToFloat(priceEdit(k).text(), sep, v)) v = 0;
        SlotPriceValue[k] = v;
        total += factor * v;
    }
    return total;
}

void TForm1::writeTotal(double total) {
    TotalValue = total;
    std::string text = ui::formatGeneral(total, application().system().decimalSeparator());
    Label(5).setCaption(text);
    sumText().setText(text);
}

void TForm1::writePlainSum() {
    writeTotal(addSlotPrices(1));
    // Also when Edit139 already held this text, so the shown sum is always multiplied.
    step(Step::OverallQuantity).start();
}

void TForm1::clearSlotPricing(int k) {
    ArticleFragment[k].clear();
    priceEdit(k).setText("");
}

}  // namespace quotaris
