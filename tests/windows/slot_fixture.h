// A main window with its start-up step stopped, and small helpers that set up
// slots, value lists and price table rows as the author would have them.
#pragma once

#include <string>
#include <vector>

#include "fixture.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"

namespace quotaris::testing {

struct PriceRow {
    std::string name, value, article, price;
};

// One program with helpers; a table test makes one per case.
class SlotWorld {
public:
    Program p;

    SlotWorld() { main().step(TForm1::Step::StartUp).stop(); }

    TForm1& main() const { return p.main(); }
    ui::StringGrid& table() const { return p.windows->Form2->priceTable(); }
    TForm2& params() const { return *p.windows->Form2; }

    void addRows(const std::vector<PriceRow>& rows) {
        for (const PriceRow& r : rows) {
            table().setCell(0, nextRow_, r.name);
            table().setCell(1, nextRow_, r.value);
            table().setCell(2, nextRow_, r.article);
            table().setCell(3, nextRow_, r.price);
            ++nextRow_;
        }
    }

    // Slot K present as a list slot with its name and value list.
    void listSlot(int k, const std::string& name, const std::vector<std::string>& values) {
        showRow(k, name);
        main().valueBox(k).Visible = true;
        p.windows->Form3->valueList(k).Lines.assign(values);
        main().valueBox(k).Items.assign(values);
    }

    // Slot K (1-20) present as a yes/no slot.
    void yesNoSlot(int k, const std::string& name) {
        showRow(k, name);
        main().valueBox(k).Visible = false;
        main().yesNoBox(k).Visible = true;
    }

    // Slot K present as an option slot.
    void optionSlot(int k, const std::string& name) {
        showRow(k, name);
        main().valueBox(k).Visible = false;
        main().chooseButton(k).Visible = true;
    }

    void pick(int k, const std::string& value) {
        int i = main().valueBox(k).Items.indexOf(value);
        ASSERT_GE(i, 0) << value;
        main().valueBox(k).userPick(i);
    }

    std::string fragment(int k) const { return main().ArticleFragment[k]; }
    std::string price(int k) const { return main().priceEdit(k).text(); }
    std::string sum() const { return main().Label(5).caption(); }

    // Error boxes shown so far, by text.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& m : p.messages.shown)
            if (m.kind == ui::MessageKind::Error) out.push_back(m.text);
        return out;
    }

    // Records, in order, every click of the pass's commands: main window buttons
    // "B<n>", the parameters window's rebuild "Rebuild", dialog rule buttons "D<slot>.<j>".
    std::vector<std::string> clicks;
    void recordClicks() {
        auto wrap = [this](ui::Button& b, std::string tag) {
            auto prev = b.OnClick;
            b.OnClick = [this, prev, tag] {
                clicks.push_back(tag);
                if (prev) prev();
            };
        };
        for (int n = 1; n <= 75; ++n) wrap(main().Button(n), "B" + std::to_string(n));
        wrap(params().SpeedButton(3), "Rebuild");
        for (int k = 1; k <= kSlots; ++k)
            for (int j = 1; j <= kOptions; ++j)
                wrap(main().dialogWindow(k).Button(j), "D" + std::to_string(k) + "." + std::to_string(j));
    }
    static std::vector<std::string> buttons(int from, int to) {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n) out.push_back("B" + std::to_string(n));
        return out;
    }
    // Rule handlers from..to, each followed by the untick command it ends with.
    static std::vector<std::string> ruleHandlers(int from, int to) {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n) {
            out.push_back("B" + std::to_string(n));
            out.push_back("B70");
        }
        return out;
    }
    static std::vector<std::string> dialogButtons(int slot) {
        std::vector<std::string> out;
        for (int j = 1; j <= kOptions; ++j) out.push_back("D" + std::to_string(slot) + "." + std::to_string(j));
        return out;
    }
    static void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

private:
    void showRow(int k, const std::string& name) {
        TForm1& m = main();
        m.nameEdit(k).Visible = true;
        m.nameEdit(k).setText(name);
        m.priceEdit(k).Visible = k <= kListSlots;
        if (k > kListSlots) return;
        const SlotBinding& b = m.slot(k);
        m.quantityEdit(k).Visible = true;
        m.SpeedButton(b.minusButton).Visible = true;
        m.SpeedButton(b.plusButton).Visible = true;
    }
    int nextRow_ = 1;
};

class SlotTest : public ::testing::Test, public SlotWorld {};

}  // namespace quotaris::testing
