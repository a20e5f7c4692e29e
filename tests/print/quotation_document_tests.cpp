// The quotation text, piece for piece: whole expected documents, the texts of
// each language, the pictures, and values that must stay text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/quotation_document.h"

namespace quotaris {
namespace {

// The part that no value changes, matched byte for byte, including the blanks that are absent
// between attributes. The second piece needs the ~ delimiter because its text holds a closing
// parenthesis followed by a quote, which would end a plain raw string. The text stops right after
// "font-family:", so whatever follows must begin with the family name.
const std::string kHead =
    R"(<!DOCTYPE html><HTML><HEAD><META HTTP-EQUIV="CONTENT-TYPE"CONTENT="text/html; charset=windows-1251">)"
    R"~(<TITLE></TITLE><METANAME="GENERATOR"CONTENT="OpenOffice.org 3.2 (Win32)">)~"
    R"(<METANAME="CREATED"CONTENT="20131101;15271800"><METANAME="CHANGED"CONTENT="20131101;20001300">)"
    R"(<style>body{padding: 0px; margin: 0px; font-family:)";

// Continues kHead from the bare family name to the end of the head. The family goes into five
// rules; the table size into three of them (body, TD and .table3 TD), the header size into .z1 and
// the footer size into .z2. Arguments are inserted as they are, so a test must pass the family and
// sizes it expects after any fallback, not the raw input.
std::string styleSheet(const std::string& family, const std::string& table, const std::string& header,
                       const std::string& footer) {
    return family + ";font-size:" + table + "pt}" +                                             //
           ".z1 { font-family:" + family + ";font-size:" + header + "pt}" +                     //
           ".z2 { font-family:" + family + ";font-size:" + footer + "pt}" +                     //
           "table {table-layout: fixed; border-collapse: collapse;}TD{font-family:" + family +  //
           ";font-size:" + table + "pt}" +                                                      //
           "TD, TH {border: 1px solid black;}" +                                                //
           ".table3 {table-layout: fixed; border-collapse: collapse;} .table3 TD{font-family:" + family +
           ";font-size:" + table + "pt}" +  //
           ".table3 TD, TH {border: 0px solid black;}</style></HEAD>";
}

// When the header is shown, its z1 block stands between the end of the head and this tag, not
// inside the body; the expected texts below put it there.
const std::string kBody = R"(<body leftmargin="15"rightmargin="10"topmargin="15"bottommargin="10">)";

// What is not set here keeps the defaults of the structs, and the tests build on them: Times New
// Roman, sizes 9, 8 and 8, widths 200 and 499,5, and an article that is shown unless showArticle
// is turned off.
QuotationValues emptyValues() {
    QuotationValues v;
    v.form.showHeader = false;
    v.form.showPriceColumn = false;
    v.language = "";  // no quantity, sum or article line
    return v;
}

TEST(QuotationDocument, HeadIsTheFixedLiteralOf318Characters) {
    // Checks the constant itself first, so an accidental edit of the literal is told apart from a
    // change in the composer.
    EXPECT_EQ(kHead.size(), 318u);
    EXPECT_EQ(ComposeQuotationDocument(emptyValues()).substr(0, 318), kHead);
}

TEST(QuotationDocument, EveryOptionalPieceAbsent) {
    // Even with nothing to print, the title paragraph, the heading row of each table and the
    // footer block remain. Only the first information width has a blank after it. With the price
    // column off, the last heading cell stays open and one closing table tag follows; with it on,
    // the cells and the row are closed and two closing table tags follow. The four breaks are two
    // pairs: one after the place of the quantity, one after that of the article.
    const std::string expected =
        kHead + styleSheet("Times New Roman", "9", "8", "8") + kBody +  //
        R"(<b><p align="center"></p></b>)"
        R"(<table><tr><td width="200 " cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="499,5" cellpadding="0" cellspacing="0" th align="center"></td></tr></th>)"
        R"(</table><br><br>)"
        R"(<table class="table3"><tr><td width="200" cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="499,5" cellpadding="0" cellspacing="0" th align="center"></td></th></tr>)"
        R"(<table><tr><td width="200" cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="499,5" cellpadding="0" cellspacing="0" th align="center">)"
        R"(</table>)"
        R"(<br><br><br><br><div class="z2"></div></body>)";
    EXPECT_EQ(ComposeQuotationDocument(emptyValues()), expected);
}

// Header, two information rows, one slot of each kind, prices, Russian.
QuotationValues fullValues() {
    QuotationValues v;
    PrintFormValues& f = v.form;
    f.showHeader = true;
    f.showPriceColumn = true;
    f.fontFamily = "Arial";
    // Three different sizes, so that two exchanged sizes would show in the style sheet; the comma
    // in 6,5 must come through as typed.
    f.tableFontSize = "10";
    f.headerFontSize = "7";
    f.footerFontSize = "6,5";
    f.titleText = "Кран мостовой";
    f.infoColumnTitle1 = "Поле";
    f.infoColumnTitle2 = "Значение";
    f.infoColumnWidth1 = "150";
    f.infoColumnWidth2 = "400";
    f.paramColumnTitle1 = "Параметр";
    f.paramColumnTitle2 = "Выбор";
    f.priceColumnTitle = "Цена, RUB";
    f.paramColumnWidth1 = "210";
    f.paramColumnWidth2 = "380,5";
    f.priceColumnWidth = "70";
    v.language = "Русский";
    // The unit word brings its own leading blank, because the document joins it directly to the
    // quantity: "2" and " шт." give "2 шт.".
    v.unitWord = " шт.";
    // The second line has blanks at both ends, which the expected document keeps: header lines are
    // not trimmed.
    v.headerLines = {"ООО Ромашка", " г. Москва "};
    v.footerLines = {"Подпись"};
    v.informationRows = {{"Заказчик", "Иванов"}, {"Дата", "01.02.2026"}};
    // The fields in order are name, kind, value text, tick, chosen options, quantity and price.
    // Without a quantity the row has no " - 2 шт." part, and without a price it has no price cell.
    // A price of "0" is still a price and gets its cell, as the unticked row shows.
    ParameterRow list{"Пролёт", RowValueKind::List, "12 м", false, {}, "2", "1500"};
    ParameterRow ticked{"Кабина", RowValueKind::YesNo, "", true, {}, "3", "900"};
    ParameterRow unticked{"Пульт", RowValueKind::YesNo, "", false, {}, std::nullopt, "0"};
    ParameterRow options{"Опции", RowValueKind::Options, "", false, {"Подсветка", "Сирена"}, std::nullopt, "250"};
    ParameterRow freeText{"Примечание", RowValueKind::FreeText, "срочно", false, {}, std::nullopt, std::nullopt};
    v.parameterRows = {list, ticked, unticked, options, freeText};
    v.overallQuantity = "2";
    // The sum is printed as handed over, not worked out by the composer. The prices here do fit
    // it, 1500 + 900 + 0 + 250 = 2650 and twice that is 5300, but ValuesStayTextEverywhere puts
    // arbitrary text in the same place.
    v.totalSum = "5300";
    v.currency = "RUB";
    v.articleCode = "KR-12-C";
    v.showArticle = true;
    return v;
}

// Opening tags of the cells in parameter rows. The value cell of an information row uses kCell as
// well, but its name cell is a plain td without attributes.
const std::string kCell = R"(<td cellpadding="0" cellspacing="0">)";
const std::string kPriceCell = R"(<td cellpadding="0" cellspacing="0" align="center">)";

TEST(QuotationDocument, FullDocumentInRussian) {
    // Rows come out in the order of the vectors. A row with a price ends in two closing td tags,
    // the free text row without one ends in a single tag. Each option is followed by a break, the
    // last one too, and each header or footer line by a break and a newline.
    const std::string expected =
        kHead + styleSheet("Arial", "10", "7", "6,5") +  //
        "<div class=\"z1\">ООО Ромашка<br>\n г. Москва <br>\n</div>" + kBody +
        R"(<b><p align="center">Кран мостовой</p></b>)"
        R"(<table><tr><td width="150 " cellpadding="0" cellspacing="0" th align="center">Поле</td></th>)"
        R"(<td width="400" cellpadding="0" cellspacing="0" th align="center">Значение</td></tr></th>)"
        "<tr><td>Заказчик</tr>" +
        kCell + "Иванов</td>" +  //
        "<tr><td>Дата</tr>" + kCell + "01.02.2026</td>" +
        R"(</table><br><br>)"
        R"(<table class="table3"><tr><td width="210" cellpadding="0" cellspacing="0" th align="center">Параметр</td></th>)"
        R"(<td width="380,5" cellpadding="0" cellspacing="0" th align="center">Выбор</td></th>)"
        R"(<td width="70" cellpadding="0" cellspacing="0" th align="center">Цена, RUB</td></th></tr>)"
        R"(<table><tr><td width="210" cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="380,5" cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="70" cellpadding="0" cellspacing="0" th align="center"></td></th></tr>)" +
        "<tr>" + kCell + "Пролёт</tr>" + kCell + "12 м - 2 шт." + kPriceCell + "1500</td></td>" +  //
        "<tr>" + kCell + "Кабина</tr>" + kCell + tickedBoxPicture() + " - 3 шт." + kPriceCell + "900</td></td>" +
        "<tr>" + kCell + "Пульт</tr>" + kCell + emptyBoxPicture() + kPriceCell + "0</td></td>" + "<tr>" + kCell +
        "Опции</tr>" + kCell + "Подсветка<br>Сирена<br>" + kPriceCell + "250</td></td>" + "<tr>" + kCell +
        "Примечание</tr>" + kCell + "срочно</td>" +  //
        "</table></table>" + "<br>Количество: 2<br><br>Сумма: 5300 RUB<br><br>Артикул: KR-12-C<br><br>" +
        "<div class=\"z2\">Подпись<br>\n</div></body>";
    EXPECT_EQ(ComposeQuotationDocument(fullValues()), expected);
}

TEST(QuotationDocument, PricesOffInEnglish) {
    // Starting from fullValues leaves the total sum at 5300, so the missing sum line in the
    // expected text comes from the price column being off and not from an empty value. The
    // quantity and article lines do not depend on that column.
    QuotationValues v = fullValues();
    v.form.showHeader = false;
    v.form.showPriceColumn = false;
    v.language = "English";
    v.unitWord = " pcs.";
    v.informationRows = {};
    v.footerLines = {};
    // The command gives no price to any row while the column is off.
    ParameterRow list{"Span", RowValueKind::List, "", false, {}, "2", std::nullopt};
    // A quantity does not need a price: this row keeps its " - 3 pcs." although no price cell
    // follows.
    ParameterRow ticked{"Cab", RowValueKind::YesNo, "", true, {}, "3", std::nullopt};
    v.parameterRows = {list, ticked};
    const std::string expected =
        kHead + styleSheet("Arial", "10", "7", "6,5") + kBody +
        R"(<b><p align="center">Кран мостовой</p></b>)"
        R"(<table><tr><td width="150 " cellpadding="0" cellspacing="0" th align="center">Поле</td></th>)"
        R"(<td width="400" cellpadding="0" cellspacing="0" th align="center">Значение</td></tr></th>)"
        R"(</table><br><br>)"
        R"(<table class="table3"><tr><td width="210" cellpadding="0" cellspacing="0" th align="center">Параметр</td></th>)"
        R"(<td width="380,5" cellpadding="0" cellspacing="0" th align="center">Выбор</td></th></tr>)"
        R"(<table><tr><td width="210" cellpadding="0" cellspacing="0" th align="center"></td></th>)"
        R"(<td width="380,5" cellpadding="0" cellspacing="0" th align="center">)" +
        // An empty list value takes no quantity suffix.
        "<tr>" + kCell + "Span</tr>" + kCell + "</td>" +                               //
        "<tr>" + kCell + "Cab</tr>" + kCell + tickedBoxPicture() + " - 3 pcs.</td>" +  //
        "</table>" + "<br>Quantity: 2<br><br>Product ID: KR-12-C<br><br>" +            //
        "<div class=\"z2\"></div></body>";
    EXPECT_EQ(ComposeQuotationDocument(v), expected);
}

TEST(QuotationDocument, TextsPerLanguage) {
    struct Case {
        std::string language, quantityLine, sumLine, articleLine;
    };
    // The language is matched exactly by the name it has in itself: "русский" in lowercase finds
    // nothing and gives the same document as an unknown or empty name. In that case the quantity,
    // sum and article lines all go, but the breaks around them stay.
    const std::vector<Case> cases = {
        {"Русский", "<br>Количество: 4", "Сумма: 10 RUB<br><br>", "Артикул: A1"},
        {"English", "<br>Quantity: 4", "Sum: 10 RUB<br><br>", "Product ID: A1"},
        {"中国人", "<br>数量: 4", "和: 10 RUB<br><br>", "供应商代码: A1"},
        {"русский", "", "", ""},
        {"Deutsch", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        QuotationValues v = emptyValues();
        // The sum line needs the price column, which emptyValues() turns off.
        v.form.showPriceColumn = true;
        v.language = c.language;
        v.overallQuantity = "4";
        v.totalSum = "10";
        v.currency = "RUB";
        v.articleCode = "A1";
        const std::string doc = ComposeQuotationDocument(v);
        // Two breaks follow the quantity and two follow the article whether or not those lines are
        // there, while the sum line brings its own two. For "Deutsch" that leaves just four breaks
        // between the tables and the footer.
        const std::string tail = "</table></table>" + c.quantityLine + "<br><br>" + c.sumLine + c.articleLine +
                                 "<br><br><div class=\"z2\"></div></body>";
        // A document shorter than the tail would make the unsigned start position below wrap
        // round, so the test stops here first.
        ASSERT_GE(doc.size(), tail.size());
        EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail) << c.language;
    }
    EXPECT_EQ(languageTexts("Русский")->unitWord, " шт.");
    EXPECT_EQ(languageTexts("English")->unitWord, " pcs.");
    EXPECT_EQ(languageTexts("中国人")->unitWord, " 事物");
    // An unknown name gives null, so a caller must test the result before using it. "Chinese" is
    // unknown because the key is "中国人".
    EXPECT_EQ(languageTexts("Chinese"), nullptr);
}

TEST(QuotationDocument, ArticleHiddenKeepsBothBreaks) {
    QuotationValues v = emptyValues();
    v.language = "Русский";
    v.overallQuantity = "1";
    // The code is set on purpose: only showArticle may hold the line back. The two breaks after
    // the quantity and the two after the absent article then meet as four.
    v.articleCode = "X";
    v.showArticle = false;
    const std::string doc = ComposeQuotationDocument(v);
    EXPECT_NE(doc.find("</table><br>Количество: 1<br><br><br><br><div class=\"z2\">"), std::string::npos);
}

// Every inserted value is text: no markup, no style rule of its own.
TEST(QuotationDocument, ValuesStayTextEverywhere) {
    // Each pair is the raw text and its form in the document. Angle brackets, the ampersand and
    // the double quote are replaced; a semicolon, a brace or url(x) passes unchanged, since these
    // values land in cell text and quoted attributes, not in the style sheet.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"<b>", "&lt;b&gt;"},
        {"A & B", "A &amp; B"},
        {"\"quoted\"", "&quot;quoted&quot;"},
        {"</style>", "&lt;/style&gt;"},
        {";}", ";}"},
        {"url(x)", "url(x)"},
        {"Ёлка-2", "Ёлка-2"},
        {"", ""},
    };
    for (const auto& [raw, escaped] : values) {
        QuotationValues v = fullValues();
        PrintFormValues& f = v.form;
        // Pointers let one assignment put the raw text into all fifteen fields. The language stays
        // Russian, as without a known language the quantity, sum and article lines would not
        // appear, and the fonts stay because they follow the stricter rules of the style sheet
        // test.
        for (std::string* s :
             {&f.titleText, &f.infoColumnTitle1, &f.infoColumnTitle2, &f.infoColumnWidth1, &f.infoColumnWidth2,
              &f.paramColumnTitle1, &f.paramColumnTitle2, &f.priceColumnTitle, &f.paramColumnWidth1,
              &f.paramColumnWidth2, &f.priceColumnWidth, &v.overallQuantity, &v.totalSum, &v.currency, &v.articleCode})
            *s = raw;
        v.headerLines = {raw};
        v.footerLines = {raw};
        v.informationRows = {{raw, raw}};
        // A yes/no row is left out because its value is a picture, not text. The list row carries
        // the raw text as quantity as well, so the suffix after the value is covered too.
        v.parameterRows = {{raw, RowValueKind::List, raw, false, {}, raw, raw},
                           {raw, RowValueKind::Options, "", false, {raw}, std::nullopt, raw},
                           {raw, RowValueKind::FreeText, raw, false, {}, std::nullopt, std::nullopt}};
        const std::string doc = ComposeQuotationDocument(v);
        const std::string e = escaped;
        // The empty raw text is the special case: the list row then drops its whole " - ... шт."
        // part, since an empty value takes no suffix, while the header and footer lines keep their
        // breaks.
        const std::string expected =
            kHead + styleSheet("Arial", "10", "7", "6,5") + "<div class=\"z1\">" + e + "<br>\n</div>" + kBody +
            "<b><p align=\"center\">" + e + "</p></b>" + "<table><tr><td width=\"" + e +
            " \" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" + e + "</td></th><td width=\"" + e +
            "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" + e + "</td></tr></th>" + "<tr><td>" + e +
            "</tr>" + kCell + e + "</td>" + "</table><br><br>" + "<table class=\"table3\"><tr><td width=\"" + e +
            "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" + e + "</td></th><td width=\"" + e +
            "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" + e + "</td></th><td width=\"" + e +
            "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" + e + "</td></th></tr>" +
            "<table><tr><td width=\"" + e + "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" +
            "</td></th><td width=\"" + e + "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" +
            "</td></th><td width=\"" + e + "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">" +
            "</td></th></tr>" +  //
            "<tr>" + kCell + e + "</tr>" + kCell + e + (raw.empty() ? "" : " - " + e + " шт.") + kPriceCell + e +
            "</td></td>" +                                                                       //
            "<tr>" + kCell + e + "</tr>" + kCell + e + "<br>" + kPriceCell + e + "</td></td>" +  //
            "<tr>" + kCell + e + "</tr>" + kCell + e + "</td>" + "</table></table>" + "<br>Количество: " + e +
            "<br><br>Сумма: " + e + " " + e + "<br><br>Артикул: " + e + "<br><br>" + "<div class=\"z2\">" + e +
            "<br>\n</div></body>";
        EXPECT_EQ(doc, expected) << raw;
    }
}

// The style sheet takes a family of letters, digits, blanks and hyphens and a
// size of digits with one separator; anything else is the default.
TEST(QuotationDocument, StyleSheetFallsBackForWhatIsNotAFontOrSize) {
    // The last three fields are what the style sheet must show. One size goes into all three
    // inputs, but two results are needed because the defaults differ: 9 for the table, 8 for
    // header and footer.
    struct Case {
        std::string family, size, styleFamily, tableSize, headerSize;
    };
    // Family and size fall back separately: "Arial" with ".5" keeps Arial and only the size
    // becomes 9 or 8. A separator needs digits on both sides, so "5." and "1,,2" fail, as does "
    // 9" with its blank. Letters of any of the scripts listed count for a family, but a comma or a
    // newline does not.
    const std::vector<Case> cases = {
        {"Arial", "12", "Arial", "12", "12"},
        {"PT Sans-Narrow 2", "10.5", "PT Sans-Narrow 2", "10.5", "10.5"},
        {"Шрифт Ёжик", "6,5", "Шрифт Ёжик", "6,5", "6,5"},
        {"宋体", "20", "宋体", "20", "20"},
        {"", "", "Times New Roman", "9", "8"},
        {"<b>", "<b>", "Times New Roman", "9", "8"},
        {"Arial&", "1&2", "Times New Roman", "9", "8"},
        {"\"Arial\"", "\"9\"", "Times New Roman", "9", "8"},
        {"Arial</style>", "9</style>", "Times New Roman", "9", "8"},
        {"Arial;}", "9;}", "Times New Roman", "9", "8"},
        {"url(x)", "url(x)", "Times New Roman", "9", "8"},
        {"Arial, serif", "9.5.1", "Times New Roman", "9", "8"},
        {"Arial", ".5", "Arial", "9", "8"},
        {"Arial", "5.", "Arial", "9", "8"},
        {"Arial", "1,,2", "Arial", "9", "8"},
        {"Arial", " 9", "Arial", "9", "8"},
        {"Arial\nx", "abc", "Times New Roman", "9", "8"},
    };
    for (const Case& c : cases) {
        QuotationValues v = emptyValues();
        v.form.fontFamily = c.family;
        v.form.tableFontSize = c.size;
        v.form.headerFontSize = c.size;
        v.form.footerFontSize = c.size;
        const std::string doc = ComposeQuotationDocument(v);
        const std::string expected = kHead + styleSheet(c.styleFamily, c.tableSize, c.headerSize, c.headerSize);
        EXPECT_EQ(doc.substr(0, expected.size()), expected) << c.family << " / " << c.size;
    }
}

// The pictures: one img element each, a 51 x 51 RGBA PNG shown at 14 x 14.
std::vector<std::uint8_t> decodeBase64(const std::string& s) {
    std::vector<std::uint8_t> out;
    int bits = 0, value = 0;
    for (char ch : s) {
        int d;
        // The base64 alphabet in its standard order gives the values 0 to 63. Any other character,
        // such as the "=" of the padding, ends the loop.
        if (ch >= 'A' && ch <= 'Z') d = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') d = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') d = ch - '0' + 52;
        else if (ch == '+') d = 62;
        else if (ch == '/') d = 63;
        else break;
        value = (value << 6) | d;
        bits += 6;
        // Each character adds 6 bits, and a byte goes out once 8 are waiting. The start "iV" gives
        // 34 and 21: after the second, 12 bits hold 34 * 64 + 21 = 2197, and shifting out the 4
        // left over gives 137, the first byte of a PNG.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((value >> bits) & 0xFF));
        }
    }
    return out;
}

TEST(QuotationDocument, PicturesAreSmallPngElements) {
    const std::string prefix = R"(<img width="14" height="14" alt="" src="data:image/png;base64,)";
    for (const std::string* picture : {&tickedBoxPicture(), &emptyBoxPicture()}) {
        // rfind with position 0 can match only at the very start, so this tests for a prefix. Both
        // assertions must hold before the prefix and the two closing characters are cut off to get
        // the base64 text.
        ASSERT_EQ(picture->rfind(prefix, 0), 0u);
        ASSERT_EQ(picture->substr(picture->size() - 2), "\">");
        EXPECT_EQ(picture->find('\n'), std::string::npos);
        const auto png = decodeBase64(picture->substr(prefix.size(), picture->size() - prefix.size() - 2));
        // 33 bytes are the 8 of the signature and the 25 of a whole IHDR chunk, so every position
        // read below, up to 25, exists.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        // PNG stores its numbers with the highest byte first. After the signature, the chunk
        // length and the chunk type, the width begins at 8 + 4 + 4 = 16 and the height at 20.
        auto be32 = [&](std::size_t at) {
            return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        };
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        EXPECT_EQ(be32(16), 51);
        EXPECT_EQ(be32(20), 51);
        EXPECT_EQ(png[24], 8);  // bits per channel
        EXPECT_EQ(png[25], 6);  // RGBA
    }
    EXPECT_NE(tickedBoxPicture(), emptyBoxPicture());
}

}  // namespace
}  // namespace quotaris
