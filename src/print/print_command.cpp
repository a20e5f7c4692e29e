// The print command: gathers the project from the main window and the option
// dialogs of slots 1-20, composes the quotation and shows its preview.
#include <array>
#include <optional>

#include "options/option_dialog_a.h"
#include "shell/catalog.h"
#include "print/quotation_document.h"
#include "print/print_form_window.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell/windows.h"

namespace quotaris {

namespace {

constexpr int kHeaderLines = 11;
constexpr int kFooterLines = 26;

// The first `positions` lines, empty ones skipped; each also goes into the
// scratch with "<br>" appended.
std::vector<std::string> selectLines(const ui::Memo& source, int positions, ui::Memo& scratch) {
    std::vector<std::string> lines;
    const ui::StringList& all = source.Lines;
    for (int i = 0; i < positions && i < all.count(); ++i) {
        if (all[i].empty()) continue;
        lines.push_back(all[i]);
        scratch.Lines.add(all[i] + "<br>");
    }
    return lines;
}

// Puts the main window back and hides the browser however the preview ends.
class PreviewScope {
public:
    explicit PreviewScope(TForm1& main) : main_(main) { main_.WebBrowser1->Visible = true; }
    ~PreviewScope() {
        main_.State = ui::WindowState::Normal;
        main_.WebBrowser1->Visible = false;
    }
    PreviewScope(const PreviewScope&) = delete;
    PreviewScope& operator=(const PreviewScope&) = delete;

private:
    TForm1& main_;
};

// What the preview window says while its pages are being made.
const Texts kPreparingPages{"Подготовка страниц…", "Preparing the pages…", "正在准备页面…"};

// The preview window's texts in the interface language: its caption is the
// print form's preview button's, which the language switch keeps up to date.
ui::PreviewTexts previewTexts(const WindowSet& w, const std::string& language) {
    ui::PreviewTexts texts;
    texts.caption = w.Form29->previewButton().caption();
    texts.preparing = kPreparingPages[languageNamed(language).value_or(Language::Russian)];
    return texts;
}

}  // namespace

void TForm1::N3Click() {
    WindowSet& w = windows();
    TForm29& form = *w.Form29;
    PreviewScope scope(*this);

    form.headerScratch().Lines.clear();
    form.footerScratch().Lines.clear();

    QuotationValues v;
    v.language = w.Form40->languageBox().text();
    // An unknown language keeps the unit word of the last print.
    if (const LanguageTexts* texts = languageTexts(v.language)) unitWord().setText(texts->unitWord);
    v.unitWord = unitWord().text();

    v.headerLines = selectLines(form.headerText(), kHeaderLines, form.headerScratch());
    v.footerLines = selectLines(form.footerText(), kFooterLines, form.footerScratch());
    v.form = form.printFormValues();

    v.overallQuantity = Edit(138).text();
    v.totalSum = sumText().text();
    v.currency = Label(10).caption();
    v.articleCode = articleCode().text();
    v.showArticle = articleCode().Visible;

    for (int row = 1; row <= kInfoRows; ++row)
        if (infoNameEdit(row).Visible)
            v.informationRows.push_back({infoNameEdit(row).text(), infoValueEdit(row).text()});

    // Each slot's row is decided by the last of these tests that applies.
    std::array<std::optional<ParameterRow>, kListSlots + 1> rows;
    auto setRow = [&](int k, RowValueKind kind) -> ParameterRow& {
        ParameterRow& row = rows[k].emplace();
        row.name = nameEdit(k).text();
        row.kind = kind;
        if (v.form.showPriceColumn && priceEdit(k).Visible) row.price = priceEdit(k).text();
        return row;
    };
    auto suffix = [&](int k) -> std::optional<std::string> {
        const ui::Edit& q = quantityEdit(k);
        if (!q.Visible || q.text() == "0" || q.text() == "1") return std::nullopt;
        return q.text();
    };
    for (int k = 1; k <= kListSlots; ++k)
        if (valueBox(k).Visible) setRow(k, RowValueKind::List).text = valueBox(k).text();
    for (int k = 1; k <= kListSlots; ++k) {
        if (!valueBox(k).Visible || valueBox(k).text().empty()) continue;
        ParameterRow& row = setRow(k, RowValueKind::List);
        row.text = valueBox(k).text();
        row.quantity = suffix(k);
    }
    for (int k = 1; k <= kListSlots; ++k) {
        if (!yesNoBox(k).Visible || !yesNoBox(k).checked()) continue;
        ParameterRow& row = setRow(k, RowValueKind::YesNo);
        row.ticked = true;
        row.quantity = suffix(k);
    }
    for (int k = 1; k <= kListSlots; ++k)
        if (yesNoBox(k).Visible && !yesNoBox(k).checked()) setRow(k, RowValueKind::YesNo);
    for (int k = 1; k <= kListSlots; ++k) {
        if (!chooseButton(k).Visible) continue;
        // A ticked option counts whether its row is present or enabled.
        const auto& dialog = static_cast<const OptionDialogA&>(dialogWindow(k));
        ParameterRow& row = setRow(k, RowValueKind::Options);
        for (int i = 1; i <= kOptions; ++i)
            if (dialog.option(i).checked()) row.optionTexts.push_back(dialog.renameBuffer(i).text());
    }
    for (int k = 1; k <= kListSlots; ++k)
        if (freeTextEdit(k).Visible) setRow(k, RowValueKind::FreeText).text = freeTextEdit(k).text();
    for (auto& row : rows)
        if (row) v.parameterRows.push_back(std::move(*row));

    const std::string document = ComposeQuotationDocument(v);
    State = ui::WindowState::Maximized;
    application().preview().preview(document, previewTexts(w, v.language));
}

}  // namespace quotaris
