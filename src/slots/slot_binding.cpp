/*
 * Builds one table at start-up that turns a slot number into the numbers of its controls. Slots
 * 1-20 mix formulas with the rows of kFirst, slots 21-30 take most of their numbers from kSecond,
 * and both share the formulas at the top of the loop. Look-ups go through slotBinding, which hands
 * out references into the constant table, so callers may hold them without copying.
 */
#include "slots/slot_binding.h"

#include <array>
#include <stdexcept>

namespace quotaris {

namespace {

struct Irregular {
    int choose, del, add, editList;
};
// Slots 1-20: "Выбрать", delete row, add row, edit list.
constexpr std::array<Irregular, 20> kFirst = {{
    {77, 3, 0, 9},      {143, 8, 75, 38},   {144, 39, 76, 40},  {145, 41, 162, 42}, {146, 43, 163, 44},
    {147, 45, 164, 46}, {148, 47, 165, 48}, {149, 49, 166, 50}, {150, 51, 167, 52}, {151, 53, 168, 54},
    {152, 55, 169, 56}, {153, 57, 170, 58}, {154, 59, 171, 60}, {155, 61, 172, 62}, {156, 63, 173, 64},
    {157, 2, 174, 1},   {158, 7, 175, 6},   {159, 13, 176, 12}, {160, 15, 177, 14}, {161, 17, 178, 16},
}};

struct Wide {
    int name, choose, price, editList, add, toYesNo, toOption, toFreeText, toList;
};
// Slots 21-30.
constexpr std::array<Wide, 10> kSecond = {{
    {81, 19, 86, 69, 241, 231, 221, 10, 211},
    {82, 21, 87, 70, 242, 232, 222, 11, 212},
    {83, 28, 88, 71, 243, 233, 223, 18, 213},
    {84, 35, 89, 72, 244, 234, 224, 204, 214},
    {85, 36, 90, 73, 245, 235, 225, 205, 215},
    {91, 37, 96, 74, 246, 236, 226, 206, 216},
    {92, 65, 97, 179, 247, 237, 227, 207, 217},
    {93, 66, 98, 180, 248, 238, 228, 208, 218},
    {94, 67, 99, 181, 249, 239, 229, 209, 219},
    {95, 68, 100, 182, 250, 240, 230, 210, 220},
}};

// Entry 0 stays blank so that the slot number is the index; fields a slot lacks keep their 0.
std::array<SlotBinding, kSlots + 1> build() {
    std::array<SlotBinding, kSlots + 1> t{};
    for (int k = 1; k <= kSlots; ++k) {
        SlotBinding& b = t[static_cast<std::size_t>(k)];
        b.slot = k;
        b.combo = k;
        b.checkBox = k;
        b.valueRuleButton = k;
        // Gives buttons 35-64, past the value-rule buttons 1-30 and clear of 31-34, which have
        // handlers of their own.
        b.tickRuleButton = 34 + k;
        b.yesNoTimer = 4 + k;
        b.memo = k;
        b.yesNoKeyEdit = k + 2;
        if (k <= kListSlots) {
            const Irregular& i = kFirst[static_cast<std::size_t>(k - 1)];
            b.nameEdit = k;
            b.chooseButton = i.choose;
            b.freeTextEdit = 58 + k;
            b.priceEdit = 35 + k;
            b.quantityEdit = 117 + k;
            b.minusButton = 251 + k;
            b.plusButton = 271 + k;
            b.deleteButton = i.del;
            b.addButton = i.add;
            b.editListButton = i.editList;
            b.toYesNo = 183 + k;
            b.toOption = 82 + k;
            b.toFreeText = 102 + k;
            b.toList = 122 + k;
            // Slot 2 gives "Tform7" and slot 20 "Tform25"; of these twenty only slot 1 has the
            // capital F.
            b.dialogName = k == 1 ? "TForm6" : "Tform" + std::to_string(k + 5);
        } else {
            // Slot 21 reads row 0 and slot 30 row 9.
            const Wide& w = kSecond[static_cast<std::size_t>(k - 21)];
            b.nameEdit = w.name;
            b.chooseButton = w.choose;
            b.freeTextEdit = 84 + k;
            b.priceEdit = w.price;
            b.addButton = w.add;
            b.editListButton = w.editList;
            b.toYesNo = w.toYesNo;
            b.toOption = w.toOption;
            b.toFreeText = w.toFreeText;
            b.toList = w.toList;
            b.dialogName = "TForm" + std::to_string(k + 9);
        }
    }
    return t;
}

// Filled at run time, so another file's static initialisation must not count on it.
const std::array<SlotBinding, kSlots + 1> kTable = build();

}  // namespace

const SlotBinding& slotBinding(int slot) {
    // Slot 0 is refused too, although the table has a blank entry for it.
    if (slot < 1 || slot > kSlots) throw std::out_of_range("slot " + std::to_string(slot));
    return kTable[static_cast<std::size_t>(slot)];
}

}  // namespace quotaris
