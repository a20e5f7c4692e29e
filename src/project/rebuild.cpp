// The last stage of a load: markers, lists, layout, price table, edit mode and
// the re-evaluation, then the program is usable again.
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "project/project_steps.h"
#include "shell/catalog.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {

namespace {

// The target of a marker cell in the interface language; null when it stays.
const std::string* renamedMarker(const std::string& cell, Language l) {
    if (blockStartMarker().isAnyOf(cell) && cell != blockStartMarker()[l]) return &blockStartMarker()[l];
    if (blockEndMarker().isAnyOf(cell) && cell != blockEndMarker()[l]) return &blockEndMarker()[l];
    return nullptr;
}

// Block markers of all three languages into the interface language.
void renameBlockMarkers(WindowSet& w) {
    ui::StringGrid& prices = w.Form2->priceTable();
    auto language = languageNamed(w.Form40->languageBox().text());
    if (!language) return;
    for (int r = 1; r < prices.rowCount(); ++r)
        if (const std::string* to = renamedMarker(prices.cellRef(PriceCol::Value, r), *language))
            prices.setCell(PriceCol::Value, r, *to);
}

// An affix edit whose box is not ticked takes no typing.
void disableUntickedAffixEdits(TForm2& params) {
    if (!params.prefixBox().checked()) params.articlePrefix().Enabled = false;
    if (!params.suffixBox().checked()) params.articleSuffix().Enabled = false;
}

}  // namespace

void TForm1::RebuildAfterLoad() {
    WindowSet& w = windows();
    TForm2& params = *w.Form2;
    renameBlockMarkers(w);
    fillValueBoxesFromLists();
    disableUntickedAffixEdits(params);
    layOutQuantityColumns(params.showQuantityBox().checked());
    // The currency, also into the price heading and the dialogs' currency labels.
    showCurrency(w, params.currencyBox().text());
    showPriceLabels(params.showPriceBox().checked());
    fillEmptyPrintTitles();
    params.rebuildPriceTable();
    // The product title as its editor holds it.
    productTitle().setCaption(Edit(heading(1).editor).text());
    const bool passwordAsked = resumeEditMode();
    hideAbsentParameterRows();
    matchInfoRowsToTheirNames();
    hideArticleAndPricesWithoutCaptions();
    reevaluateAfterLoad();
    // The password window keeps the main window disabled.
    if (!passwordAsked) Enabled = true;
    w.Form27->hideForm();
    // The load step has removed its staging file and is stopped already.
    step(Step::Load).stop();
}

// The drop-down lists from the value lists; the shown text stays.
void TForm1::fillValueBoxesFromLists() {
    for (int k = 1; k <= kSlots; ++k) valueBox(k).Items.assignItems(windows().Form3->valueList(k).Lines);
}

void TForm1::showQuantityGroup(int k, bool shown) {
    quantityEdit(k).Visible = shown;
    quantityMinusButton(k).Visible = shown;
    quantityPlusButton(k).Visible = shown;
}

// The price column and quantity groups for the mode and the quantity option;
// only list and yes/no rows show a quantity group.
void TForm1::layOutQuantityColumns(bool showQuantity) {
    for (int k = 1; k <= kListSlots; ++k) showQuantityGroup(k, false);
    layOutSlotColumns();
    quantityHeading().Visible = showQuantity;
    if (showQuantity)
        for (int k = 1; k <= kListSlots; ++k)
            if (valueBox(k).Visible || yesNoBox(k).Visible) showQuantityGroup(k, true);
}

// The print form's title and price heading, where the project left them empty.
void TForm1::fillEmptyPrintTitles() {
    TForm29& print = *windows().Form29;
    if (print.titleEdit().text().empty()) print.titleEdit().setText(productTitle().caption());
    if (print.priceTitleEdit().text().empty()) print.priceTitleEdit().setText(printPriceTitle());
}

// Edit mode again if it was on; true when that waits for the password.
bool TForm1::resumeEditMode() {
    if (!ToolBar1->Visible) return false;
    const bool passwordAsked = !editPassword().text().empty();
    Edit56Click();
    return passwordAsked;
}

// Rows 1-20 without a name stay hidden with every control of theirs.
void TForm1::hideAbsentParameterRows() {
    for (int k = 1; k <= kListSlots; ++k) {
        if (nameEdit(k).Visible) continue;
        const SlotBinding& b = slot(k);
        nameEdit(k).Visible = false;
        priceEdit(k).Visible = false;
        valueBox(k).Visible = false;
        for (int n : {b.editListButton, b.deleteButton, b.toOption, b.toFreeText, b.toList, b.chooseButton})
            if (n) SpeedButton(n).Visible = false;
        freeTextEdit(k).Visible = false;
    }
}

// An information row's value and delete button follow its name.
void TForm1::matchInfoRowsToTheirNames() {
    for (int row = 1; row <= kInfoRows; ++row)
        if (infoNameEdit(row).Visible) infoValueEdit(row).Visible = true;
    for (int row = 1; row <= kInfoRows; ++row)
        if (!infoNameEdit(row).Visible) {
            infoValueEdit(row).Visible = false;
            if (row >= 2) infoRowDeleteButton(row).Visible = false;
        }
}

// Without the article code its caption goes; without the price caption the
// sum line and the slot prices go.
void TForm1::hideArticleAndPricesWithoutCaptions() {
    if (!articleCode().Visible) articleCaption().Visible = false;
    if (!priceHeading().Visible) {
        for (ui::Label* l : {&priceCurrencyLabel(), &sumCaption(), &totalLabel()}) l->Visible = false;
        for (int k = 1; k <= kListSlots; ++k) priceEdit(k).Visible = false;
    }
}

}  // namespace quotaris
