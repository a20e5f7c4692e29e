// The quotation: an HTML text composed from values gathered by the print
// command. Composing reads no window; every inserted value is text, never
// markup or style.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quotaris {

// The print form settings as the window holds them, texts as typed.
struct PrintFormValues {
    bool showHeader = false;
    bool showPriceColumn = true;
    std::string fontFamily = "Times New Roman";
    std::string tableFontSize = "9";
    std::string headerFontSize = "8";
    std::string footerFontSize = "8";
    std::string titleText;
    std::string infoColumnTitle1, infoColumnTitle2;
    std::string infoColumnWidth1 = "200", infoColumnWidth2 = "499,5";
    std::string paramColumnTitle1, paramColumnTitle2, priceColumnTitle;
    std::string paramColumnWidth1 = "200", paramColumnWidth2 = "499,5", priceColumnWidth = "60";
};

enum class RowValueKind { List, YesNo, Options, FreeText };

struct InformationRow {
    std::string name, value;
};

struct ParameterRow {
    std::string name;
    RowValueKind kind = RowValueKind::List;
    std::string text;                      // list value or free text
    bool ticked = false;                   // yes/no box
    std::vector<std::string> optionTexts;  // ticked options in option order
    // The shown quantity when it gives a suffix (neither "0" nor "1").
    std::optional<std::string> quantity;
    std::optional<std::string> price;  // no price cell when absent
};

struct QuotationValues {
    PrintFormValues form;
    std::string language;                               // "Русский", "English", "中国人" or anything else
    std::string unitWord;                               // follows a slot quantity
    std::vector<std::string> headerLines, footerLines;  // none empty
    std::vector<InformationRow> informationRows;
    std::vector<ParameterRow> parameterRows;
    std::string overallQuantity, totalSum, currency, articleCode;
    bool showArticle = true;
};

// The texts that depend on the interface language.
struct LanguageTexts {
    std::string unitWord, quantityLabel, sumLabel, articleLabel;
};
// Null for a language text other than the three.
const LanguageTexts* languageTexts(const std::string& language);

std::string ComposeQuotationDocument(const QuotationValues& v);

// Ampersand, less-than, greater-than and quotation mark as character references.
std::string escapeHtml(const std::string& text);
void appendEscaped(std::string& out, const std::string& text);
// What enters the style sheet: a family of letters, digits, blanks and
// hyphens, and a size of digits with one separator, else the fallback.
std::string styleFontFamily(const std::string& family);
std::string styleFontSize(const std::string& size, const std::string& fallback);

// The two box pictures, each one img element.
const std::string& tickedBoxPicture();
const std::string& emptyBoxPicture();

}  // namespace quotaris
