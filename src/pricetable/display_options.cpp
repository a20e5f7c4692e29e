// The parameters window's article and display options: prefix, suffix, what
// the main window shows, and the currency.
#include "options/option_dialog.h"
#include "pricetable/tform2.h"
#include "print/tform29.h"
#include "shell/tform1.h"

namespace quotaris {
namespace {

void repaintMainAndDialogs(WindowSet& w) {
    w.Form1->repaint();
    for (int k = 1; k <= kListSlots; ++k) w.dialogA[static_cast<std::size_t>(k)]->repaint();
}

// "Показать цену" (SpeedButton48) or "Скрыть цену" (SpeedButton52) of every
// option dialog in slot order, both designs.
void clickInEveryDialog(WindowSet& w, int button) {
    for (int k = 1; k <= kSlots; ++k) w.optionDialog(k).SpeedButton(button).click();
}

}  // namespace

void TForm2::CheckBox16Click() {
    TForm1& main = *windows().Form1;
    Edit(204).Enabled = CheckBox(16).checked();
    // The copy is taken from the enabled edit as the article is composed.
    if (!CheckBox(16).checked()) main.ArticlePrefixCopy.clear();
    main.composeArticle();
}

void TForm2::CheckBox17Click() {
    TForm1& main = *windows().Form1;
    Edit(205).Enabled = CheckBox(17).checked();
    if (!CheckBox(17).checked()) main.ArticleSuffixCopy.clear();
    main.composeArticle();
    Edit(204).Enabled = CheckBox(16).checked();
    Edit(205).Enabled = CheckBox(17).checked();
}

void TForm2::CheckBox2Click() {
    TForm1& main = *windows().Form1;
    main.Label(1).Visible = CheckBox(2).checked();
    main.Edit(35).Visible = CheckBox(2).checked();
    main.repaint();
}

void TForm2::CheckBox1Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    const bool show = CheckBox(1).checked();
    if (show) {
        for (int k = 1; k <= kListSlots; ++k)
            if (main.nameEdit(k).Visible) main.priceEdit(k).Visible = true;
    } else {
        w.Form29->CheckBox(1).setChecked(false);
        for (int k = 1; k <= kListSlots; ++k) main.priceEdit(k).Visible = false;
    }
    for (int n : {2, 3, 4, 5, 10}) main.Label(n).Visible = show;
    if (show) w.Form29->CheckBox(1).setChecked(true);
    clickInEveryDialog(w, show ? 48 : 52);
    // The article line takes the sum line's place while the sum is hidden.
    main.Label(1).Top = (show ? main.Label(4).Top : main.Label(9).Top) + 35;
    main.Label(1).Left = main.Label(9).Left;
    main.Edit(35).Top = main.Label(1).Top;
    main.Edit(35).Left = main.Label(1).Left + main.Label(1).Width + 10;
    repaintMainAndDialogs(w);
}

void TForm2::CheckBox3Click() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    const bool show = CheckBox(3).checked();
    // Price column and quantity groups for the mode and the option.
    main.layOutSlotColumns();
    main.Panel(3).Visible = show;
    // Only list and yes/no slots have quantities.
    for (int k = 1; k <= kListSlots; ++k) {
        if (!main.valueBox(k).Visible && !main.yesNoBox(k).Visible) continue;
        const SlotBinding& b = main.slot(k);
        main.quantityEdit(k).Visible = show;
        main.SpeedButton(b.minusButton).Visible = show;
        main.SpeedButton(b.plusButton).Visible = show;
    }
    repaintMainAndDialogs(w);
}

// At every keystroke and pick: the currency beside every price of slots 1-20
// and after the sum, and the print form's price column title.
void TForm2::ComboBox2Change() {
    WindowSet& w = windows();
    TForm1& main = *w.Form1;
    const std::string currency = ComboBox(2).text();
    main.Label(2).setCaption(currency);
    for (int k = 1; k <= kListSlots; ++k) w.dialogA[static_cast<std::size_t>(k)]->Label(5).setCaption(currency);
    main.Label(10).setCaption(currency);
    w.Form29->Edit(11).setText(main.Label(3).caption() + " " + main.Label(2).caption());
    repaintMainAndDialogs(w);
}

}  // namespace quotaris
