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

}  // namespace

void TForm1::RebuildAfterLoad() {
    WindowSet& w = windows();
    TForm2& params = *w.Form2;
    ui::StringGrid& prices = params.priceTable();

    // 1. Block markers of all three languages into the interface language.
    if (auto language = languageNamed(w.Form40->ComboBox(1).text())) {
        for (int r = 1; r < prices.rowCount(); ++r)
            if (const std::string* to = renamedMarker(prices.cellRef(PriceCol::Value, r), *language))
                prices.setCell(PriceCol::Value, r, *to);
    }
    // 2. Drop-down lists from the value lists; the shown text stays.
    for (int k = 1; k <= kSlots; ++k) valueBox(k).Items.assignItems(w.Form3->Memo(k).Lines);
    // 3. Affix edits.
    if (!params.CheckBox(16).checked()) params.Edit(204).Enabled = false;
    if (!params.CheckBox(17).checked()) params.Edit(205).Enabled = false;
    // 4. Quantity controls hidden.
    for (int k = 1; k <= kListSlots; ++k) {
        quantityEdit(k).Visible = false;
        SpeedButton(slot(k).minusButton).Visible = false;
        SpeedButton(slot(k).plusButton).Visible = false;
    }
    // 5. Price column by ShowQuantity.
    const bool showQuantity = params.CheckBox(3).checked();
    auto anchor = [this](int k) -> ui::SpeedButton& { return SpeedButton(k <= kListSlots ? 183 + k : 210 + k); };
    if (!showQuantity) {
        for (int k = 1; k <= kSlots; ++k) priceEdit(k).Left = anchor(k).Left + 10;
        for (int k = 1; k <= kSlots; ++k) priceEdit(k).Top = valueBox(k).Top;
        Panel(2).Left = Edit(36).Left;
        Panel(3).Visible = false;
    } else {
        for (int k = 1; k <= kListSlots; ++k) priceEdit(k).Left = SpeedButton(slot(k).plusButton).right();
        for (int k = 1; k <= kListSlots; ++k) priceEdit(k).Top = valueBox(k).Top;
        Panel(3).Visible = true;
        Panel(2).Left = Edit(36).Left;
    }
    Panel(3).Top = Panel(2).Top;
    Panel(3).Left = Edit(118).Left - 5;
    // 6. Quantity controls of list and yes/no slots.
    if (showQuantity)
        for (int k = 1; k <= kListSlots; ++k)
            if (valueBox(k).Visible || yesNoBox(k).Visible) {
                quantityEdit(k).Visible = true;
                SpeedButton(slot(k).minusButton).Visible = true;
                SpeedButton(slot(k).plusButton).Visible = true;
            }
    // 7. Currency, also into the price heading and the dialogs' currency labels.
    showCurrency(w, params.ComboBox(2).text());
    // 8. Price labels.
    const bool showPrice = params.CheckBox(1).checked();
    for (int n : {2, 3, 4, 5, 10}) Label(n).Visible = showPrice;
    // 9. Print form defaults.
    if (auto* title = w.Form29->find<ui::Edit>("Edit6"); title && title->text().empty())
        title->setText(Label(8).caption());
    if (auto* priceTitle = w.Form29->find<ui::Edit>("Edit11"); priceTitle && priceTitle->text().empty())
        priceTitle->setText(Label(3).caption() + " " + Label(2).caption());
    // 10. Price table.
    params.rebuildPriceTable();
    // 11. Product title.
    Label(8).setCaption(Edit(80).text());
    // 12. Edit mode, as it was.
    const bool passwordAsked = ToolBar1->Visible && !editPassword().text().empty();
    if (ToolBar1->Visible) Edit56Click();
    // 13. Absent parameter rows.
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
    // 14. Information rows.
    for (int n = 1; n <= 7; ++n)
        if (Edit(20 + n).Visible) Edit(27 + n).Visible = true;
    for (int n = 1; n <= 7; ++n)
        if (!Edit(20 + n).Visible) {
            Edit(27 + n).Visible = false;
            if (n >= 2) SpeedButton(20 + n).Visible = false;
        }
    // 15. Article line.
    if (!articleCode().Visible) Label(1).Visible = false;
    // 16. Prices hidden.
    if (!Label(3).Visible) {
        for (int n : {2, 4, 5}) Label(n).Visible = false;
        for (int k = 1; k <= kListSlots; ++k) priceEdit(k).Visible = false;
    }
    // 17. Re-evaluation.
    reevaluateAfterLoad();
    // 18, 19. Usable again; the password window keeps the main window disabled.
    if (!passwordAsked) Enabled = true;
    w.Form27->hideForm();
    // 20, 21: the load step removes its staging file and is stopped already.
    step(Step::Load).stop();
}

}  // namespace quotaris
