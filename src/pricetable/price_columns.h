// The columns of the price table (TForm2.StringGrid1).
#pragma once

namespace quotaris::PriceCol {

inline constexpr int Name = 0;     // the slot's name (hidden)
inline constexpr int Value = 1;    // value, option, marker or "(K) V" text
inline constexpr int Article = 2;  // article fragment
inline constexpr int Price = 3;    // price text

}  // namespace quotaris::PriceCol
