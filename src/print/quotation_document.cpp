/*
 * Composes the quotation as a single HTML string from values the print command has gathered.
 * ComposeQuotationDocument() writes the parts in reading order: style sheet, header lines, title,
 * information table, parameter table, totals and footer. The small append helpers all add to the
 * same output string, so the order of calls is the order on the page. Font names and sizes are
 * checked before they enter the style sheet, while the other values are escaped as HTML text. The
 * language picks the labels of the closing part.
 */
#include "print/quotation_document.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quotaris {

namespace {

// Ends in the middle of a style rule, right after "font-family:", so the font name must be the
// next thing appended.
const char* const kHead =
    "<!DOCTYPE html><HTML><HEAD><META HTTP-EQUIV=\"CONTENT-TYPE\"CONTENT=\"text/html; charset=windows-1251\">"
    "<TITLE></TITLE><METANAME=\"GENERATOR\"CONTENT=\"OpenOffice.org 3.2 (Win32)\">"
    "<METANAME=\"CREATED\"CONTENT=\"20131101;15271800\"><METANAME=\"CHANGED\"CONTENT=\"20131101;20001300\">"
    "<style>body{padding: 0px; margin: 0px; font-family:";

// The attributes of every head and width cell after its width.
const char* const kCellAttributes = "\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">";
const char* const kPlainCell = "<td cellpadding=\"0\" cellspacing=\"0\">";

// Members are filled by position: unit word, quantity label, sum label, article label. The labels
// are written as raw HTML, which lets the quantity label start with a line break; the unit word is
// escaped, as it comes back through a control.
const LanguageTexts kRussian{" шт.", "<br>Количество: ", "Сумма: ", "Артикул: "};
const LanguageTexts kEnglish{" pcs.", "<br>Quantity: ", "Sum: ", "Product ID: "};
const LanguageTexts kChinese{" 事物", "<br>数量: ", "和: ", "供应商代码: "};

// The div is written even when there are no lines. The class, z1 or z2, selects the header or
// footer font size from the style sheet.
void appendLines(std::string& out, const char* divClass, const std::vector<std::string>& lines) {
    out += "<div class=\"";
    out += divClass;
    out += "\">";
    for (const std::string& line : lines) {
        appendEscaped(out, line);
        out += "<br>\n";
    }
    out += "</div>";
}

// A head or width cell up to its content.
void appendWidthCell(std::string& out, const std::string& width) {
    // The width sits inside a quoted attribute, so it is escaped too; a quote typed into the width
    // field would otherwise end the attribute. The cell is left open for the caller's content.
    out += "<td width=\"";
    appendEscaped(out, width);
    out += kCellAttributes;
}

void appendHeadCell(std::string& out, const std::string& width, const std::string& title) {
    appendWidthCell(out, width);
    appendEscaped(out, title);
    out += "</td></th>";
}

// Fills the value cell according to the row's kind. A quantity of "3" with the unit word " pcs."
// gives " - 3 pcs."; the blank before the unit belongs to the unit word. The print command leaves
// the quantity unset for "0" and "1", so those get no suffix.
void appendValueContent(std::string& out, const ParameterRow& row, const std::string& unitWord) {
    auto suffix = [&] {
        if (!row.quantity) return;
        out += " - ";
        appendEscaped(out, *row.quantity);
        appendEscaped(out, unitWord);
    };
    switch (row.kind) {
    case RowValueKind::List:
        appendEscaped(out, row.text);
        // An empty value gets no quantity, which would otherwise stand alone in the cell.
        if (!row.text.empty()) suffix();
        break;
    case RowValueKind::YesNo:
        if (row.ticked) {
            out += tickedBoxPicture();
            suffix();
        } else {
            out += emptyBoxPicture();
        }
        break;
    case RowValueKind::Options:
        for (const std::string& option : row.optionTexts) {
            appendEscaped(out, option);
            out += "<br>";
        }
        break;
    case RowValueKind::FreeText: appendEscaped(out, row.text); break;
    }
}

}  // namespace

// The match is exact. Null for any other name is a normal result: the print command then keeps the
// previous unit word, and the composer omits the labelled totals. The pointer refers to a constant
// and is not to be freed.
const LanguageTexts* languageTexts(const std::string& language) {
    if (language == "Русский") return &kRussian;
    if (language == "English") return &kEnglish;
    if (language == "中国人") return &kChinese;
    return nullptr;
}

// Copies unchanged stretches in one go and replaces just the four special characters. For "A<B"
// the loop appends "A" and "&lt;" and sets from to 2, and the last append adds "B". Testing single
// bytes works for UTF-8, where bytes of multi-byte characters never equal these ASCII ones.
void appendEscaped(std::string& out, const std::string& text) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* ref = nullptr;
        switch (text[i]) {
        case '&': ref = "&amp;"; break;
        case '<': ref = "&lt;"; break;
        case '>': ref = "&gt;"; break;
        case '"': ref = "&quot;"; break;
        default: continue;
        }
        out.append(text, from, i - from);
        out += ref;
        from = i + 1;
    }
    out.append(text, from, std::string::npos);
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

// Accepts letters of any script, digits, blanks and hyphens; one other character makes the whole
// name fall back. The name enters the style sheet unescaped, so a semicolon, brace or "<" in it
// could end the rule or the style element.
std::string styleFontFamily(const std::string& family) {
    static const std::string fallback = "Times New Roman";
    if (family.empty()) return fallback;
    const auto* s = reinterpret_cast<const std::uint8_t*>(family.data());
    const auto length = static_cast<std::int32_t>(family.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // Reads one whole code point and moves i past it, so the loop has no step of its own; c is
        // negative for malformed bytes.
        U8_NEXT(s, i, length, c);
        if (c < 0) return fallback;  // not UTF-8
        if (c == ' ' || c == '-' || u_isUAlphabetic(c) || u_isdigit(c)) continue;
        return fallback;
    }
    return family;
}

// Accepts digits with at most one point or comma, which needs a digit on both sides. "10" and
// "10.5" are returned unchanged; "", ".5", "9." and "1.2.3" give the fallback.
std::string styleFontSize(const std::string& size, const std::string& fallback) {
    bool separatorSeen = false;
    bool digitBefore = false;
    for (char c : size) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if ((c == '.' || c == ',') && digitBefore && !separatorSeen) {
            separatorSeen = true;
            // Cleared so that a digit must follow the separator; without this "9." would pass the
            // final test.
            digitBefore = false;
        } else {
            return fallback;
        }
    }
    return digitBefore ? size : fallback;
}

std::string ComposeQuotationDocument(const QuotationValues& v) {
    const PrintFormValues& f = v.form;
    const std::string family = styleFontFamily(f.fontFamily);
    const std::string tableSize = styleFontSize(f.tableFontSize, "9");
    const std::string headerSize = styleFontSize(f.headerFontSize, "8");
    const std::string footerSize = styleFontSize(f.footerFontSize, "8");
    const LanguageTexts* texts = languageTexts(v.language);

    std::string out;
    // The estimate only saves reallocations, and a low one does no harm. The 1400 for each
    // parameter row leaves room for markup and an embedded picture, and the extra eighth covers
    // growth from escaping.
    std::size_t estimate = 4096 + f.titleText.size();
    for (const auto& l : v.headerLines) estimate += l.size() + 8;
    for (const auto& l : v.footerLines) estimate += l.size() + 8;
    for (const auto& r : v.informationRows) estimate += r.name.size() + r.value.size() + 80;
    for (const auto& r : v.parameterRows) {
        estimate += r.name.size() + r.text.size() + 1400 + (r.price ? r.price->size() + 60 : 0);
        for (const auto& o : r.optionTexts) estimate += o.size() + 4;
    }
    out.reserve(estimate + estimate / 8);

    // Head and style sheet.
    out += kHead;
    out += family + ";font-size:" + tableSize + "pt}";
    out += ".z1 { font-family:" + family + ";font-size:" + headerSize + "pt}";
    out += ".z2 { font-family:" + family + ";font-size:" + footerSize + "pt}";
    out += "table {table-layout: fixed; border-collapse: collapse;}TD{font-family:" + family +
           ";font-size:" + tableSize + "pt}";
    out += "TD, TH {border: 1px solid black;}";
    out += ".table3 {table-layout: fixed; border-collapse: collapse;} .table3 TD{font-family:" + family +
           ";font-size:" + tableSize + "pt}";
    out += ".table3 TD, TH {border: 0px solid black;}";
    out += "</style></HEAD>";

    if (f.showHeader) appendLines(out, "z1", v.headerLines);
    out += "<body leftmargin=\"15\"rightmargin=\"10\"topmargin=\"15\"bottommargin=\"10\">";

    out += "<b><p align=\"center\">";
    appendEscaped(out, f.titleText);
    out += "</p></b>";

    // Information table; its first width keeps a blank inside the quotes.
    out += "<table><tr><td width=\"";
    // Written out here instead of through appendWidthCell() because of that blank: a width of 200
    // becomes "200 ".
    appendEscaped(out, f.infoColumnWidth1);
    out += " ";
    out += kCellAttributes;
    appendEscaped(out, f.infoColumnTitle1);
    out += "</td></th>";
    appendWidthCell(out, f.infoColumnWidth2);
    appendEscaped(out, f.infoColumnTitle2);
    out += "</td></tr></th>";
    for (const InformationRow& row : v.informationRows) {
        out += "<tr><td>";
        appendEscaped(out, row.name);
        out += "</tr>";
        out += kPlainCell;
        appendEscaped(out, row.value);
        out += "</td>";
    }
    out += "</table><br><br>";

    // Head row of the parameter table in a borderless table left open.
    out += "<table class=\"table3\"><tr>";
    appendHeadCell(out, f.paramColumnWidth1, f.paramColumnTitle1);
    appendHeadCell(out, f.paramColumnWidth2, f.paramColumnTitle2);
    if (f.showPriceColumn) appendHeadCell(out, f.priceColumnWidth, f.priceColumnTitle);
    out += "</tr>";

    // The bordered table: a width row (left open without the price column),
    // then the parameter rows.
    out += "<table><tr>";
    // With the fixed table layout the first row sets the column widths, so this row has empty
    // titles and repeats the widths of the head table above, which keeps the titles over their
    // columns.
    appendHeadCell(out, f.paramColumnWidth1, "");
    appendWidthCell(out, f.paramColumnWidth2);
    if (f.showPriceColumn) {
        out += "</td></th>";
        appendHeadCell(out, f.priceColumnWidth, "");
        out += "</tr>";
    }
    // Rows keep the order they were given, which the print command makes the slot order.
    for (const ParameterRow& row : v.parameterRows) {
        out += "<tr>";
        out += kPlainCell;
        appendEscaped(out, row.name);
        out += "</tr>";
        out += kPlainCell;
        appendValueContent(out, row, v.unitWord);
        // Tests the row, not showPriceColumn: the print command sets a price only when the column
        // is shown and the slot's price field is visible.
        if (row.price) {
            out += "<td cellpadding=\"0\" cellspacing=\"0\" align=\"center\">";
            appendEscaped(out, *row.price);
            out += "</td>";
        }
        out += "</td>";
    }
    out += "</table>";
    if (f.showPriceColumn) out += "</table>";

    // Tail: quantity, sum, article, footer.
    if (texts) {
        out += texts->quantityLabel;
        appendEscaped(out, v.overallQuantity);
    }
    out += "<br><br>";
    // The sum depends on the price column as well as on a known language; hiding prices hides the
    // total too.
    if (texts && f.showPriceColumn) {
        out += texts->sumLabel;
        appendEscaped(out, v.totalSum);
        out += " ";
        appendEscaped(out, v.currency);
        out += "<br><br>";
    }
    if (texts && v.showArticle) {
        out += texts->articleLabel;
        appendEscaped(out, v.articleCode);
    }
    out += "<br><br>";
    appendLines(out, "z2", v.footerLines);
    out += "</body>";
    return out;
}

}  // namespace quotaris
