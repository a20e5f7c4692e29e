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
    auto language = languageNamed(w.Form40->ComboBox(1).text());
    if (!language) return;
    for (int r = 1; r < prices.rowCount(); ++r)
        if (const std::string* to = renamedMarker(prices.cellRef(PriceCol::Value, r), *language))
            prices.setCell(PriceCol::Value, r, *to);
}

// An affix edit whose box is not ticked takes no typing.
void disableUntickedAffixEdits(TForm2& params) {
    if (!params.CheckBox(16).checked()) params.Edit(204).Enabled = false;
    if (!params.CheckBox(17).checked()) params.Edit(205).Enabled = false;
}

}  // namespace

void TForm1::RebuildAfterLoad() {
    WindowSet& w = windows();
    TForm2& params = *w.Form2;
    renameBlockMarkers(w);
    fillValueBoxesFromLists();
    disableUntickedAffixEdits(params);
    layOutQuantityColumns(params.CheckBox(3).checked());
    // Also into the price heading and the dialogs' currency labels.
    showCurrency(w, params.ComboBox(2).text());
    const bool showPrice = params.CheckBox(1).checked();
    for (int n : {2, 3, 4, 5, 10}) Label(n).Visible = showPrice;
    fillEmptyPrintTitles();
    params.rebuildPriceTable();
    // The product title as its editor holds it.
    Label(8).setCaption(Edit(80).text());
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
    SpeedButton(slot(k).minusButton).Visible = shown;
    SpeedButton(slot(k).plusButton).Visible = shown;
}

// The price column and quantity groups for the mode and the quantity option;
// only list and yes/no rows show a quantity group.
void TForm1::layOutQuantityColumns(bool showQuantity) {
    for (int k = 1; k <= kListSlots; ++k) showQuantityGroup(k, false);
    layOutSlotColumns();
    Panel(3).Visible = showQuantity;
    if (showQuantity)
        for (int k = 1; k <= kListSlots; ++k)
            if (valueBox(k).Visible || yesNoBox(k).Visible) showQuantityGroup(k, true);
}

// The print form's title and price heading, where the project left them empty.
void TForm1::fillEmptyPrintTitles() {
    TForm29& print = *windows().Form29;
    if (auto* title = print.find<ui::Edit>("Edit6"); title && title->text().empty()) title->setText(Label(8).caption());
    if (auto* priceTitle = print.find<ui::Edit>("Edit11"); priceTitle && priceTitle->text().empty())
        priceTitle->setText(Label(3).caption() + " " + Label(2).caption());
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
    for (int n = 1; n <= 7; ++n)
        if (Edit(20 + n).Visible) Edit(27 + n).Visible = true;
    for (int n = 1; n <= 7; ++n)
        if (!Edit(20 + n).Visible) {
            Edit(27 + n).Visible = false;
            if (n >= 2) SpeedButton(20 + n).Visible = false;
        }
}

// Without the article code its caption goes; without the price caption the
// sum line and the slot prices go.
void TForm1::hideArticleAndPricesWithoutCaptions() {
    if (!articleCode().Visible) Label(1).Visible = false;
    if (!Label(3).Visible) {
        for (int n : {2, 4, 5}) Label(n).Visible = false;
        for (int k = 1; k <= kListSlots; ++k) priceEdit(k).Visible = false;
    }
}

}  // namespace quotaris
