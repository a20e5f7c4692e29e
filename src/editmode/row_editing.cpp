// Parameter rows 2-20 added and removed, a slot's kind switched round the
// cycle list, yes/no box, option dialog, free text, list, and the list editor
// opened for a slot. Unticked boxes withdraw their contribution through their
// own handlers, nested in the click.
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {

namespace {
void untickOptions(OptionDialog& d) {
    for (int j = 1; j <= kOptions; ++j) d.option(j).setChecked(false);
}

// A row that becomes a list row again shows the value it held; leaving the list
// kind took that value's fragment and price away, so they are looked up again.
void priceShownValue(TForm1& m, int k) {
    if (m.valueBox(k).text().empty()) return;
    m.lookUpListValue(k);
    m.step(TForm1::Step::Totals).start();
}
}  // namespace

// Remove row K: SpeedButton8Click, SpeedButton39Click, SpeedButton41Click,
// SpeedButton43Click, SpeedButton45Click, SpeedButton47Click, SpeedButton49Click,
// SpeedButton51Click, SpeedButton53Click, SpeedButton55Click, SpeedButton57Click,
// SpeedButton59Click, SpeedButton61Click, SpeedButton63Click, SpeedButton2Click,
// SpeedButton7Click, SpeedButton13Click, SpeedButton15Click, SpeedButton17Click (rows 2..20).
// The new-project reset runs them outside edit mode too; the row buttons then stay hidden.
void TForm1::RowRemoveClick(int k) {
    const SlotBinding& b = slot(k);
    const bool editing = ToolBar1->Visible;
    const bool listRow = valueBox(k).Visible;
    // The row is gone before any handler below recomputes.
    for (ui::Control* c : {static_cast<ui::Control*>(&nameEdit(k)), static_cast<ui::Control*>(&priceEdit(k)),
                           static_cast<ui::Control*>(&valueBox(k))})
        c->Visible = false;
    for (int n : {b.editListButton, b.deleteButton, b.toYesNo}) SpeedButton(n).Visible = false;
    if (k >= 3) SpeedButton(slot(k - 1).deleteButton).Visible = editing;
    for (int n : {b.toOption, b.toFreeText, b.toList, b.chooseButton}) SpeedButton(n).Visible = false;
    freeTextEdit(k).Visible = false;
    for (int r = 2; r <= kListSlots; ++r) SpeedButton(slot(r).addButton).Visible = editing && r == k;
    priceEdit(k).setText("");
    if (listRow) {
        // The chosen value leaves the article and the sum with its row.
        clearSlotPricing(k);
        step(Step::Totals).start();
    }
    OptionDialog& dialog = dialogWindow(k);
    untickOptions(dialog);
    dialog.withdraw();
    yesNoBox(k).setChecked(false);
    yesNoBox(k).Visible = false;
    for (ui::Control* c :
         {static_cast<ui::Control*>(&quantityEdit(k)), static_cast<ui::Control*>(&SpeedButton(b.minusButton)),
          static_cast<ui::Control*>(&SpeedButton(b.plusButton))})
        c->Visible = false;
    step(Step::RowCount).start();
}

// Add row K as a list row: SpeedButton75Click, SpeedButton76Click,
// SpeedButton162Click..SpeedButton178Click (rows 2..20).
void TForm1::RowAddClick(int k) {
    const SlotBinding& b = slot(k);
    const bool editing = ToolBar1->Visible;
    const TForm2& params = *windows().Form2;
    nameEdit(k).Visible = true;
    priceEdit(k).Visible = true;
    valueBox(k).Visible = true;
    for (int n : {b.editListButton, b.deleteButton, b.toYesNo}) SpeedButton(n).Visible = editing;
    if (k < kListSlots) SpeedButton(slot(k + 1).addButton).Visible = editing;
    for (int r = 2; r <= kListSlots; ++r)
        if (r != k) SpeedButton(slot(r).deleteButton).Visible = false;
    SpeedButton(b.addButton).Visible = false;
    if (params.showQuantityBox().checked()) {
        quantityEdit(k).Visible = true;
        SpeedButton(b.minusButton).Visible = true;
        SpeedButton(b.plusButton).Visible = true;
    }
    if (!params.showPriceBox().checked())
        for (int r = 1; r <= kListSlots; ++r) priceEdit(r).Visible = false;
    priceShownValue(*this, k);
    step(Step::RowCount).start();
}

// List -> yes/no: SpeedButton184Click..SpeedButton203Click (rows 1..20).
void TForm1::ToYesNoClick(int k) {
    const SlotBinding& b = slot(k);
    valueBox(k).Visible = false;
    SpeedButton(b.editListButton).Visible = false;
    SpeedButton(b.toOption).Visible = true;
    SpeedButton(b.toYesNo).Visible = false;
    yesNoBox(k).Visible = true;
    // The list's value no longer prices the slot.
    clearSlotPricing(k);
    step(Step::Totals).start();
    if (k == 1) placeRowCountLabel(yesNoBox(1));
}

// Yes/no -> option dialog: SpeedButton83Click..SpeedButton102Click (rows 1..20).
void TForm1::ToOptionClick(int k) {
    const SlotBinding& b = slot(k);
    SpeedButton(b.toOption).Visible = false;
    SpeedButton(b.toFreeText).Visible = true;
    chooseButton(k).Visible = true;
    yesNoBox(k).Visible = false;
    SpeedButton(b.editListButton).Visible = false;
    yesNoBox(k).setChecked(false);
    quantityEdit(k).Visible = false;
    SpeedButton(b.minusButton).Visible = false;
    SpeedButton(b.plusButton).Visible = false;
    if (k == 1) placeRowCountLabel(chooseButton(1));
}

// Option dialog -> free text: SpeedButton103Click..SpeedButton122Click (rows 1..20).
void TForm1::ToFreeTextClick(int k) {
    const SlotBinding& b = slot(k);
    SpeedButton(b.toFreeText).Visible = false;
    SpeedButton(b.toList).Visible = true;
    chooseButton(k).Visible = false;
    freeTextEdit(k).Visible = true;
    OptionDialog& dialog = dialogWindow(k);
    untickOptions(dialog);
    dialog.withdraw();
    if (k == 1) placeRowCountLabel(valueBox(1));
}

// Free text -> list: SpeedButton123Click..SpeedButton142Click (rows 1..20).
void TForm1::ToListClick(int k) {
    const SlotBinding& b = slot(k);
    SpeedButton(b.toList).Visible = false;
    freeTextEdit(k).Visible = false;
    valueBox(k).Visible = true;
    SpeedButton(b.editListButton).Visible = true;
    SpeedButton(b.toYesNo).Visible = true;
    if (windows().Form2->showQuantityBox().checked()) {
        SpeedButton(b.minusButton).Visible = true;
        SpeedButton(b.plusButton).Visible = true;
        quantityEdit(k).Visible = true;
    }
    priceShownValue(*this, k);
    if (k == 1) placeRowCountLabel(valueBox(1));
}

// The list editor on slot K's list: SpeedButton9Click, SpeedButton38Click,
// SpeedButton40Click, .., SpeedButton64Click, SpeedButton1Click, SpeedButton6Click,
// SpeedButton12Click, SpeedButton14Click, SpeedButton16Click (rows 1..20).
void TForm1::ListEditClick(int k) {
    TForm3& editor = *windows().Form3;
    // Another list being typed in keeps its lines, not applied.
    for (int s = 1; s <= kSlots; ++s) editor.valueList(s).Visible = false;
    editor.slotNameText().setText(nameEdit(k).text());
    editor.valueList(slot(k).memo).Visible = true;
    editor.showForm();
}

}  // namespace quotaris
