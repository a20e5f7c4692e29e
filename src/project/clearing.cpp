// Clearing the project for a new one (the new-project, open and autorun commands).
#include <algorithm>

#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {

void TForm1::Button66Click() {
    WindowSet& w = windows();
    // No deleted row may come back from an open rename, and no dialog keeps a
    // block or sum in a slot it no longer serves.
    for (int k = 1; k <= kSlots; ++k) w.optionDialog(k).cancelRename();
    for (int k = 1; k <= kSlots; ++k) w.optionDialog(k).withdraw();

    w.Form40->languageBox().Enabled = true;
    w.Form40->languageNote().Visible = false;

    for (int k = 1; k <= kListSlots; ++k) nameEdit(k).setText("");
    editPassword().setText("");
    for (int k = 1; k <= kListSlots; ++k) valueBox(k).clear();
    for (int k = 1; k <= kListSlots; ++k) w.Form3->valueList(k).Lines.clear();
    // Names are empty by now, so these unticks ask nothing and start no pass.
    for (int k = 1; k <= kListSlots; ++k) yesNoBox(k).setChecked(false);
    for (int k = 1; k <= kListSlots; ++k) freeTextEdit(k).setText("");
    for (int row = 1; row <= kInfoRows; ++row) infoNameEdit(row).setText("");
    for (int row = 1; row <= kInfoRows; ++row) infoValueEdit(row).setText("");
    // Rows from the highest down.
    for (int row = kInfoRows; row >= 2; --row) infoRowDeleteButton(row).click();
    for (int k = kListSlots; k >= 2; --k) SpeedButton(slot(k).deleteButton).click();
    for (int k = 1; k <= kListSlots; ++k) quantityEdit(k).setText("1");
    Edit(138).setText("1");
    for (int k = 1; k <= kListSlots; ++k) priceEdit(k).setText("");
    for (int k = 1; k <= kListSlots; ++k) {
        SavedSelection[static_cast<std::size_t>(k)].clear();
        ArticleFragment[static_cast<std::size_t>(k)].clear();
    }
    Label(5).setCaption("0");
    sumText().setText("");
    articleCode().setText("");
    w.Form2->prefixBox().setChecked(false);
    w.Form2->suffixBox().setChecked(false);
    w.Form2->articlePrefix().setText("");
    w.Form2->articleSuffix().setText("");

    for (int k = 1; k <= kListSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) w.optionDialog(k).option(j).setCaption("");
    for (int k = 1; k <= kListSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) w.optionDialog(k).renameBuffer(j).setText("");
    for (int k = 1; k <= kListSlots; ++k)
        for (int i = kOptions; i >= 2; --i) w.dialogA[static_cast<std::size_t>(k)]->deleteButton(i).click();
    for (int k = 1; k <= kListSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) w.optionDialog(k).option(j).setChecked(false);

    ui::StringGrid& prices = w.Form2->priceTable();
    // Rows the new row count drops need no emptying first.
    constexpr int kPriceRows = 400;
    for (int r = 1; r < std::min(prices.rowCount(), kPriceRows); ++r)
        for (int c = 1; c <= 3; ++c) prices.assignCell(c, r, {});  // the cells keep their storage
    prices.setRowCount(kPriceRows);
    ui::StringGrid& rules = w.Form4->ruleTable();
    for (int c = 0; c < rules.colCount(); ++c) rules.setCell(c, 0, "");
    rules.setRowCount(1);

    // Slots 21-30 keep nothing of the old project in the article or the sum.
    for (int k = 21; k <= kSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) w.optionDialog(k).option(j).setChecked(false);
    for (int k = 21; k <= kSlots; ++k) {
        yesNoBox(k).setChecked(false);
        valueBox(k).setText("");
        SavedSelection[static_cast<std::size_t>(k)].clear();
        clearSlotPricing(k);
    }
    composeArticle();
    // The sum as the step above left it, now that slots 21-30 price nothing
    // either: "0" shown, its hidden copy empty until the overall-quantity step.
    TotalValue = addSlotPrices(1);
    Label(5).setCaption("0");
    sumText().setText("");
    step(Step::OverallQuantity).start();
}

}  // namespace quotaris
