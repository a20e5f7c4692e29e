// The parameters window: price table, block markers, display options,
// article prefix and suffix, currency.
#pragma once

#include <string>
#include <vector>

#include "pricetable/price_columns.h"
#include "shell/window.h"
#include "slots/slot_binding.h"
#include "ui/text_pair_map.h"

namespace quotaris {

class TForm2 : public Window {
public:
    TForm2(ui::Application& app, WindowSet& windows);
    ui::StringGrid& priceTable() const { return StringGrid(1); }
    // Texts held by hidden edits, by what each holds: the block markers in the
    // interface language, the value text of slot K's yes/no row "(K) V", the mark
    // of cells that are not priced ("---") and the header of column col.
    ui::Edit& blockStartText() const { return Edit(1); }
    ui::Edit& blockEndText() const { return Edit(2); }
    ui::Edit& yesNoKey(int k) const { return Edit(slotBinding(k).yesNoKeyEdit); }
    ui::Edit& notApplicableMark() const { return Edit(33); }
    ui::Edit& headerText(int col) const { return Edit(34 + col); }
    // The memo copies of the block markers, which the rebuild reads.
    ui::Memo& blockStartCopy() const { return Memo(4); }
    ui::Memo& blockEndCopy() const { return Memo(5); }
    // The display options, by what each shows.
    ui::CheckBox& showPriceBox() const { return CheckBox(1); }
    ui::CheckBox& showArticleBox() const { return CheckBox(2); }
    ui::CheckBox& showQuantityBox() const { return CheckBox(3); }
    // The article's prefix and suffix; each edit is enabled while its option is on.
    ui::CheckBox& prefixBox() const { return CheckBox(16); }
    ui::CheckBox& suffixBox() const { return CheckBox(17); }
    ui::Edit& articlePrefix() const { return Edit(204); }
    ui::Edit& articleSuffix() const { return Edit(205); }
    // The currency written after every price.
    ui::ComboBox& currencyBox() const { return ComboBox(2); }
    // The hidden command buttons, by what they run.
    void rebuildPriceTable() { SpeedButton(3).click(); }
    void removeBlankRows() { Button(1).click(); }
    // The step that finishes the rebuilt table (marks, titles, value column width).
    ui::Timer& finishTableStep() const { return Timer(1); }

    // --- Price table rebuild and its post-pass
    void SpeedButton3Click();
    void Timer1Timer();

    // --- Opening, refreshing and editing the table
    void FormActivate();
    void SpeedButton2Click();  // "Обновить"
    void SpeedButton1Click();  // "OK"
    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    void StringGrid1Click();
    void StringGrid1GetEditText(int col, int row, std::string& value);
    void StringGrid1DrawCell(int col, int row, const ui::Rect& rect, ui::GridCanvas& canvas);
    void StringGrid1MouseWheelDown(bool& handled);
    void StringGrid1MouseWheelUp(bool& handled);
    void Button1Click();  // blank rows removed before a save

    // --- Article and display options
    void CheckBox16Click();  // prefix
    void CheckBox17Click();  // suffix
    void CheckBox2Click();   // show article
    void CheckBox1Click();   // show price
    void CheckBox3Click();   // show quantity
    void ComboBox2Change();  // currency

    // Key and price (or article) of a table row, kept for the carry-over.
    struct CarriedCell {
        std::string name, value, text;
    };
    // The tables a rebuild and its post-pass fill, kept for their storage.
    struct Scratch {
        ui::TextPairMap<int> exactFirst, trimmedFirst;
        ui::TextPairMap<bool> sourceKeys, written;
        std::vector<ui::TextPair> rows;
    };

private:
    void bindHandlers();
    void keepPendingPrices(const ui::StringGrid& snapshot);
    // The prices the next post-pass carries: taken from the table by a rebuild
    // while no post-pass waits, kept by one that starts while it waits. Only
    // the first pendingCount_ are pending; the others keep their storage.
    std::vector<CarriedCell> pendingPrices_;
    std::size_t pendingCount_ = 0;
    Scratch scratch_;
};

// The currency beside the main window's prices and sum and in the price
// column of the thirty option dialogs.
void showCurrency(WindowSet& w, const std::string& currency);

}  // namespace quotaris
