// Helpers shared by the pricing handlers of the main window.
#pragma once

#include <cstdint>
#include <string>

#include "pricetable/tform2.h"
#include "pricetable/tform3.h"
#include "shell/tform1.h"
#include "ui/numbers.h"

namespace quotaris::slots {

inline ui::StringGrid& priceTable(const TForm1& f) { return f.windows().Form2->priceTable(); }

// The slot's yes/no key "(K) V" held by the parameters window.
inline std::string yesNoKey(const TForm1& f, int k) {
    return f.windows().Form2->Edit(slotBinding(k).yesNoKeyEdit).text();
}

// Quantity times unit price, both read as whole numbers (the quantity first, so
// its failure is the one reported). 64 bits: the product is shown exactly.
inline std::int64_t quantityTimesPrice(const std::string& quantity, const std::string& price) {
    std::int64_t q = ui::strToInt(quantity);
    std::int64_t p = ui::strToInt(price);
    return q * p;
}

}  // namespace quotaris::slots
