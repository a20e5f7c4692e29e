// Entering and leaving edit mode: the author's view of the main window and of
// the option dialogs of slots 1-20, the slot column layout both views share,
// and the parameter row count.
#include "shell/main_window.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"

namespace quotaris {

namespace {

// Edit mode: a heading or editor this far right of its pencil or confirm
// button, the information and parameters headings at this left edge.
constexpr int kBesideButton = 25;
constexpr int kSectionHeadingLeft = 56;
// The dialogs' heading outside edit mode.
constexpr int kDialogHeadingLeft = 136;
// A price without quantities this far right of its anchor, outside and in
// edit mode; the quantity heading this far left of its column.
constexpr int kPriceGapSelling = 10;
constexpr int kPriceGapEditing = 50;
constexpr int kQuantityHeadingInset = 5;

void loadOnto(Window& w, int button, const char* file) {
    // A picture that cannot be read leaves the button's picture as it was.
    if (w.SpeedButton.has(button)) w.SpeedButton(button).loadPicture(file);
}

// The dialogs of slots 1-20 leave edit mode: an open option rename ends with
// its old caption, so the row stays present; an open heading edit ends keeping
// the heading. Then their editors are read-only and their edit buttons hidden.
void leaveDialogEditMode(WindowSet& w) {
    auto dialogs = [&w](auto&& step) {
        for (int k = 1; k <= kListSlots; ++k) step(*w.dialogA[static_cast<std::size_t>(k)]);
    };
    dialogs([](OptionDialogA& d) {
        d.ToolBar1->Visible = false;
        d.cancelRename();
        d.close();
    });
    dialogs([](OptionDialogA& d) {
        for (int i = 1; i <= kOptions; ++i) d.priceBox(i).ReadOnly = true;
    });
    // Every edit button but row 1's remove, which is never shown.
    dialogs([](OptionDialogA& d) {
        for (int i = 1; i <= kOptions; ++i) {
            d.renameButton(i).Visible = false;
            if (i > 1) d.deleteButton(i).Visible = false;
            d.confirmButton(i).Visible = false;
        }
        d.headingEditButton().Visible = false;
    });
}

}  // namespace

void TForm1::bindEditMode() {
    Button(73).OnClick = [this] { Button73Click(); };
    SpeedButton(78).OnClick = [this] { SpeedButton78Click(); };
    Timer(39).OnTimer = [this] { Timer39Timer(); };
    Button(69).OnClick = [this] { Button69Click(); };
    for (int k = 2; k <= kListSlots; ++k) {
        SpeedButton(slot(k).deleteButton).OnClick = [this, k] { RowRemoveClick(k); };
        SpeedButton(slot(k).addButton).OnClick = [this, k] { RowAddClick(k); };
    }
    for (int k = 1; k <= kListSlots; ++k) {
        const SlotBinding& b = slot(k);
        SpeedButton(b.toYesNo).OnClick = [this, k] { ToYesNoClick(k); };
        SpeedButton(b.toOption).OnClick = [this, k] { ToOptionClick(k); };
        SpeedButton(b.toFreeText).OnClick = [this, k] { ToFreeTextClick(k); };
        SpeedButton(b.toList).OnClick = [this, k] { ToListClick(k); };
        SpeedButton(b.editListButton).OnClick = [this, k] { ListEditClick(k); };
        nameEdit(k).OnChange = [this, k] { NameEditChange(k); };
    }
}

// SlotPrice column and quantity groups. Outside edit mode the quantity group
// follows the drop-down list and a price without quantities stands a small gap
// right of its anchor; in edit mode the group follows the switch to the yes/no
// kind and the gap leaves room for the kind switches.
void TForm1::layOutSlotColumns() {
    const bool editing = ToolBar1->Visible;
    const bool quantities = windows().Form2->showQuantityBox().checked();
    for (int k = 1; k <= kListSlots; ++k) {
        const ui::Control& after =
            editing ? static_cast<ui::Control&>(toYesNoButton(k)) : static_cast<ui::Control&>(valueBox(k));
        quantityMinusButton(k).Left = after.right();
    }
    for (int k = 1; k <= kListSlots; ++k) quantityEdit(k).Left = quantityMinusButton(k).right();
    for (int k = 1; k <= kListSlots; ++k) quantityPlusButton(k).Left = quantityEdit(k).right();
    const int gap = editing ? kPriceGapEditing : kPriceGapSelling;
    for (int k = 1; k <= kSlots; ++k) {
        // The anchor of slots 21-30 is their hidden marker button.
        if (!quantities) priceEdit(k).Left = toYesNoButton(k).Left + gap;
        else if (k <= kListSlots) priceEdit(k).Left = quantityPlusButton(k).right();
        else continue;
        priceEdit(k).Top = valueBox(k).Top;
    }
    // The price and quantity headings over their columns.
    Panel(2).Left = priceEdit(1).Left;
    quantityHeading().Top = Panel(2).Top;
    quantityHeading().Left = quantityEdit(1).Left - kQuantityHeadingInset;
}

void TForm1::Button73Click() {
    showRowCounters(true);
    placeHeadingsBesidePencils();
    loadMainEditPictures();
    for (int k = 1; k <= kSlots; ++k) windows().optionDialog(k).loadEditPictures();
    // A yes/no row has no list to edit.
    for (int k = 1; k <= kListSlots; ++k)
        if (yesNoBox(k).Visible) SpeedButton(slot(k).editListButton).Visible = false;
    // The editors start from the headings as they stand; unconfirmed typing is lost.
    for (const HeadingControls& h : kHeadings) Edit(h.editor).setText(Label(h.label).caption());
    showEditToolbars();
    makeSectionHeadingsAndNamesEditable();
    // Columns with room for the kind switches.
    layOutSlotColumns();
    showLastRowButtons();
    showLastInfoRowButtons();
    // The article caption comes back with its code.
    if (articleCode().Visible) articleCaption().Visible = true;
    showKindSwitches();
}

// The row counters of the main window and of the dialogs of slots 1-20.
void TForm1::showRowCounters(bool shown) {
    for (int k = 1; k <= kListSlots; ++k)
        windows().dialogA[static_cast<std::size_t>(k)]->rowCountLabel().Visible = shown;
    Label(14).Visible = shown;
    Label(15).Visible = shown;
}

// Headings: the label right of its pencil, the editor right of its confirm button.
void TForm1::placeHeadingsBesidePencils() {
    for (const HeadingControls& h : kHeadings) {
        ui::SpeedButton& pencil = SpeedButton(h.pencil);
        pencil.Visible = true;
        Label(h.label).Top = pencil.Top;
        if (h.label == 8) Label(h.label).Left = pencil.Left + kBesideButton;
        Edit(h.editor).Left = SpeedButton(h.confirm).Left + kBesideButton;
        Edit(h.editor).Top = SpeedButton(h.confirm).Top;
    }
}

// The pictures of the main window's edit buttons, read again at every entry.
void TForm1::loadMainEditPictures() {
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).editListButton, "Image/edit.bmp");
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).deleteButton, "Image/-.bmp");
    for (int row = 2; row <= kInfoRows; ++row) infoRowDeleteButton(row).loadPicture("Image/-.bmp");
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).toOption, "Image/checkbox.bmp");
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).toYesNo, "Image/checkbox2.bmp");
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).toFreeText, "Image/String.bmp");
    for (int k = 1; k <= kListSlots; ++k) loadOnto(*this, slot(k).toList, "Image/box.bmp");
    // The heading pencils and their confirm buttons carry no caption: without
    // the dialogs' heading pictures they would be blank squares.
    for (const HeadingControls& h : kHeadings) {
        loadOnto(*this, h.pencil, "Image/edit2.bmp");
        loadOnto(*this, h.confirm, "Image/ok.bmp");
    }
}

// The main window's edit toolbar; the dialogs lay themselves out for edit mode
// at their next activation.
void TForm1::showEditToolbars() {
    ToolBar1->Visible = true;
    for (int k = 1; k <= kListSlots; ++k) {
        OptionDialogA& d = *windows().dialogA[static_cast<std::size_t>(k)];
        d.ToolBar1->Visible = true;
        d.close();
    }
}

void TForm1::makeSectionHeadingsAndNamesEditable() {
    Label(7).Left = kSectionHeadingLeft;
    Label(6).Left = kSectionHeadingLeft;
    for (int k = 1; k <= kSlots; ++k) nameEdit(k).ReadOnly = false;
    for (int row = 1; row <= kInfoRows; ++row) infoNameEdit(row).ReadOnly = false;
}

// The highest row with a name; row 1 is always there.
int TForm1::lastParameterRow() const {
    int last = 1;
    for (int k = 1; k <= kListSlots; ++k)
        if (nameEdit(k).Visible) last = k;
    return last;
}

// Only the highest row's delete button and the next row's add button.
void TForm1::showLastRowButtons() {
    const int last = lastParameterRow();
    for (int k = 2; k <= kListSlots; ++k) {
        SpeedButton(slot(k).deleteButton).Visible = k == last;
        SpeedButton(slot(k).addButton).Visible = k == last + 1;
    }
    for (int k = kListSlots + 1; k <= kSlots; ++k) SpeedButton(slot(k).addButton).Visible = false;
}

// The same for the information rows.
void TForm1::showLastInfoRowButtons() {
    int lastInfo = 1;
    for (int row = 1; row <= kInfoRows; ++row)
        if (infoNameEdit(row).Visible) lastInfo = row;
    for (int row = 2; row <= kInfoRows; ++row) {
        infoRowDeleteButton(row).Visible = row == lastInfo;
        infoRowAddButton(row).Visible = row == lastInfo + 1;
    }
}

// Each row's switch to its next kind; a list row's list editor button.
void TForm1::showKindSwitches() {
    for (int k = 1; k <= kListSlots; ++k)
        if (yesNoBox(k).Visible) SpeedButton(slot(k).toOption).Visible = true;
    for (int k = 1; k <= kListSlots; ++k)
        if (valueBox(k).Visible) {
            SpeedButton(slot(k).editListButton).Visible = true;
            toYesNoButton(k).Visible = true;
        }
    for (int k = 1; k <= kListSlots; ++k)
        if (chooseButton(k).Visible) SpeedButton(slot(k).toFreeText).Visible = true;
    for (int k = 1; k <= kListSlots; ++k)
        if (freeTextEdit(k).Visible) SpeedButton(slot(k).toList).Visible = true;
}

void TForm1::SpeedButton78Click() {
    showRowCounters(false);
    for (int k = 1; k <= kListSlots; ++k) toYesNoButton(k).Visible = false;
    // The seller's columns (the toolbar decides, so it goes first).
    ToolBar1->Visible = false;
    layOutSlotColumns();
    returnHeadingsToLabels();
    leaveDialogEditMode(windows());
    for (int k = 1; k <= kListSlots; ++k) nameEdit(k).ReadOnly = true;
    for (int row = 1; row <= kInfoRows; ++row) infoNameEdit(row).ReadOnly = true;
    for (int k = 1; k <= kListSlots; ++k)
        windows().dialogA[static_cast<std::size_t>(k)]->headingLabel().Left = kDialogHeadingLeft;
    hideRowButtons();
}

// Headings back to their labels; an editor's unconfirmed text is not applied.
void TForm1::returnHeadingsToLabels() {
    for (const HeadingControls& h : kHeadings) Edit(h.editor).Visible = false;
    for (const HeadingControls& h : kHeadings) Label(h.label).Visible = true;
    for (const HeadingControls& h : kHeadings) {
        ui::SpeedButton& pencil = SpeedButton(h.pencil);
        pencil.Visible = false;
        Label(h.label).Left = Edit(h.editor).Left = pencil.Left;
        Label(h.label).Top = Edit(h.editor).Top = pencil.Top;
        SpeedButton(h.confirm).Visible = false;
    }
}

// Every row button of the slot and information rows.
void TForm1::hideRowButtons() {
    for (int k = 1; k <= kListSlots; ++k) {
        const SlotBinding& b = slot(k);
        for (int n : {b.deleteButton, b.editListButton, b.toOption, b.toFreeText, b.toList})
            SpeedButton(n).Visible = false;
        if (b.addButton) SpeedButton(b.addButton).Visible = false;
    }
    for (int row = 2; row <= kInfoRows; ++row) {
        infoRowDeleteButton(row).Visible = false;
        infoRowAddButton(row).Visible = false;
    }
    for (int k = kListSlots + 1; k <= kSlots; ++k) SpeedButton(slot(k).addButton).Visible = false;
}

void TForm1::placeRowCountLabel(const ui::Control& at) {
    Label(14).Left = at.right() - Label(14).Width;
    Label(14).Top = Label(6).Top + 5;
}

void TForm1::Timer39Timer() {
    Label(14).setCaption(std::to_string(lastParameterRow()) + "/20");
    // A free-text row 1 has none of these; the label stays where it is.
    for (ui::Control* c : {static_cast<ui::Control*>(&ComboBox(1)), static_cast<ui::Control*>(&CheckBox(1)),
                           static_cast<ui::Control*>(&chooseButton(1))})
        if (c->Visible) placeRowCountLabel(*c);
    step(Step::RowCount).stop();
}

}  // namespace quotaris
