#include "project/project_text.h"

#include "editmode/password.h"
#include "options/option_dialog.h"
#include "project/cipher.h"
#include "shell/catalog.h"
#include "shell/main_window.h"
#include "shell/windows.h"
#include "ui/form.h"
#include "ui/numbers.h"

namespace quotaris {

namespace {

// A value never carries a line break into the text.
void appendOneLine(std::string& out, const std::string& v) {
    const std::size_t from = out.size();
    out += v;
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

ui::StringList listForWriting() {
    ui::StringList l;
    l.strictDelimiter = true;
    l.quoteEdgeBlanks = true;
    return l;
}

std::string textOf(const ui::Control& c) {
    if (auto* e = dynamic_cast<const ui::Edit*>(&c)) return e->text();
    if (auto* b = dynamic_cast<const ui::ComboBox*>(&c)) return b->text();
    if (auto* m = dynamic_cast<const ui::Memo*>(&c)) return m->text();
    return c.caption();
}

void setTextOf(ui::Control& c, const std::string& v) {
    if (auto* e = dynamic_cast<ui::Edit*>(&c)) return e->setText(v);
    if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) return b->setText(v);
    c.setCaption(v);
}

bool checkedOf(const ui::Control& c) {
    auto* b = dynamic_cast<const ui::CheckBox*>(&c);
    return b && b->checked();
}

// The cell as saved: a block marker the code page cannot hold becomes the English one.
void toSavedCell(std::string& cell, const std::string& codePage) {
    if (blockStartMarker().isAnyOf(cell) && !codePageHolds(cell, codePage)) cell = blockStartMarker().en;
    else if (blockEndMarker().isAnyOf(cell) && !codePageHolds(cell, codePage)) cell = blockEndMarker().en;
}

std::string storedPassword(const std::string& current) {
    if (current.empty() || isPasswordVerifier(current)) return current;
    return makePasswordVerifier(current);
}

// The controls of the layout, by key, found once per program: windows define
// every control when they are created.
ui::Control* cachedControl(const WindowSet& w, const LayoutKey& k) {
    std::vector<ui::Control*>& cache = w.Form1->layoutControlCache;
    const auto& layout = projectLayout();
    if (cache.size() != layout.size()) {
        cache.resize(layout.size());
        for (std::size_t i = 0; i < layout.size(); ++i) cache[i] = layoutControl(w, layout[i]);
    }
    return cache[static_cast<std::size_t>(&k - layout.data())];
}

std::string valueOf(const WindowSet& w, const LayoutKey& k, const std::string& codePage) {
    const ui::Control* c = cachedControl(w, k);
    if (!c) return k.prop == Prop::Checked || k.prop == Prop::Shown || k.prop == Prop::RowPresent ? "0" : "";
    switch (k.prop) {
        case Prop::Text:
        case Prop::Caption:
        case Prop::Quantity: return textOf(*c);
        case Prop::Checked: return checkedOf(*c) ? "1" : "0";
        case Prop::Shown: return c->Visible ? "1" : "0";
        case Prop::RowPresent: {
            const auto& dialog = w.optionDialog(k.slot);
            return dialog.optionRowPresent(std::stoi(k.control.substr(8))) ? "1" : "0";
        }
        case Prop::Lines: {
            ui::StringList l = listForWriting();
            if (auto* m = dynamic_cast<const ui::Memo*>(c)) l.assignItems(m->Lines);
            return l.commaText();
        }
        case Prop::RowCount: {
            auto* g = dynamic_cast<const ui::StringGrid*>(c);
            return g ? std::to_string(g->rowCount()) : "1";
        }
        case Prop::Column: {
            auto* g = dynamic_cast<const ui::StringGrid*>(c);
            if (!g) return "";
            ui::StringList l = listForWriting();
            const bool markers = k.holder == Holder::Params && k.column == 1;
            for (int r = 0; r < g->rowCount(); ++r) {
                std::string cell = g->cell(k.column, r);
                if (markers && r > 0) toSavedCell(cell, codePage);
                l.add(std::move(cell));
            }
            return l.commaText();
        }
        case Prop::Password: return storedPassword(textOf(*c));
        case Prop::Width: return std::to_string(c->Width);
        case Prop::Height: return std::to_string(c->Height);
    }
    return "";
}

bool wholeNumber(const std::string& v) {
    try {
        ui::strToInt(v);
        return true;
    } catch (const ui::ConvertError&) {
        return false;
    }
}

// A missing item empties its cell; an empty one is written as one blank.
void setColumn(ui::StringGrid& g, int column, const std::string& comma) {
    ui::CommaTextReader items(comma, true);
    bool more = true;
    g.writeColumn(column, [&](int, std::string& cell) {
        if (more) more = items.next(cell);
        else cell.clear();
        if (more && cell.empty()) cell = " ";
    });
}

std::string holderName(Holder h) {
    switch (h) {
        case Holder::Main: return "Form1";
        case Holder::Params: return "Form2";
        case Holder::Lists: return "Form3";
        case Holder::Rules: return "Form4";
        case Holder::Print: return "Form29";
        case Holder::Settings: return "Form40";
        case Holder::Dialog: return "dialog";
    }
    return "";
}

}  // namespace

std::string writeProjectText(const WindowSet& w, const std::string& codePage) {
    std::string out;
    out.reserve(1 << 19);
    const std::string* section = nullptr;
    for (const LayoutKey& k : projectLayout()) {
        if (!section || *section != k.section) {
            section = &k.section;
            out += '[';
            out += k.section;
            out += "]\r\n";
        }
        out += k.key;
        out += '=';
        appendOneLine(out, valueOf(w, k, codePage));
        out += "\r\n";
    }
    return out;
}

namespace {

// Decimal, or hexadecimal after "0x" or "$", within 32 bits; def when missing or not a number.
int numberOf(const std::string* v, int def) {
    if (!v) return def;
    try {
        return ui::strToIntHex(*v);
    } catch (const ui::ConvertError&) {
        return def;
    }
}

bool flagOf(const std::string* v, bool def) { return numberOf(v, def ? 1 : 0) != 0; }

}  // namespace

int ProjectReader::number(const std::string& section, const std::string& key, int def) const {
    return numberOf(ini_.find(section, key), def);
}

const std::string* ProjectReader::find(const LayoutKey& k) const {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const LayoutKey& key : projectLayout()) n.push_back(ui::IniText::lookupName(key.section, key.key));
        return n;
    }();
    return ini_.findByName(names[static_cast<std::size_t>(&k - projectLayout().data())]);
}

void applyKey(WindowSet& w, const ProjectReader& r, const LayoutKey& k, LoadReport& report) {
    ui::Control* c = cachedControl(w, k);
    if (!c) return;
    switch (k.prop) {
        case Prop::Text:
        case Prop::Caption: {
            const std::string* v = r.find(k);
            setTextOf(*c, v ? *v : textOf(*c));
            break;
        }
        case Prop::Quantity: {
            const std::string* v = r.find(k);
            if (!v) break;
            if (!wholeNumber(*v)) {
                report.badIntegers.push_back(*v);
                break;
            }
            setTextOf(*c, *v);
            break;
        }
        case Prop::Checked:
            if (auto* b = dynamic_cast<ui::CheckBox*>(c)) b->setChecked(flagOf(r.find(k), b->checked()));
            break;
        case Prop::Shown:
        case Prop::RowPresent: c->Visible = flagOf(r.find(k), c->Visible); break;
        case Prop::Lines:
            if (auto* m = dynamic_cast<ui::Memo*>(c)) {
                const std::string* v = r.find(k);
                if (!k.missingEmpties && !v) break;
                ui::StringList l;
                l.strictDelimiter = true;
                l.setCommaText(v ? *v : std::string());
                m->Lines.assignItems(std::move(l));
            }
            break;
        case Prop::RowCount:
            if (auto* g = dynamic_cast<ui::StringGrid*>(c)) {
                int n = numberOf(r.find(k), g->rowCount());
                g->setRowCount(std::min(std::max(n, 1), kMaxRowCount));
            }
            break;
        case Prop::Column:
            if (auto* g = dynamic_cast<ui::StringGrid*>(c)) {
                const std::string* v = r.find(k);
                if (v || k.missingEmpties) setColumn(*g, k.column, v ? *v : std::string());
            }
            break;
        case Prop::Password: {
            const std::string* found = r.find(k);
            std::string v = found ? *found : textOf(*c);
            setTextOf(*c, v.empty() || isPasswordVerifier(v) ? v : makePasswordVerifier(v));
            break;
        }
        case Prop::Width:
        case Prop::Height: break;
    }
}

void applyLoadRows(WindowSet& w, const ProjectReader& r, int first, int last, LoadReport& report) {
    for (const LayoutKey* k : projectLoadOrder())
        if (k->loadRow >= first && k->loadRow <= last) applyKey(w, r, *k, report);
}

std::vector<std::string> missingLayoutControls(const WindowSet& w) {
    std::vector<std::string> missing;
    for (const LayoutKey& k : projectLayout()) {
        ui::Control* c = layoutControl(w, k);
        bool fits = c != nullptr;
        if (c) switch (k.prop) {
                case Prop::Text: fits = dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::ComboBox*>(c); break;
                case Prop::Caption: fits = dynamic_cast<ui::Label*>(c) || dynamic_cast<ui::CheckBox*>(c); break;
                case Prop::Quantity:
                case Prop::Password: fits = dynamic_cast<ui::Edit*>(c) != nullptr; break;
                case Prop::Checked:
                case Prop::RowPresent: fits = dynamic_cast<ui::CheckBox*>(c) != nullptr; break;
                case Prop::Lines: fits = dynamic_cast<ui::Memo*>(c) != nullptr; break;
                case Prop::RowCount:
                case Prop::Column: fits = dynamic_cast<ui::StringGrid*>(c) != nullptr; break;
                default: break;
            }
        if (!fits) {
            const std::string window =
                k.holder == Holder::Dialog ? w.optionDialog(k.slot).name() : holderName(k.holder);
            missing.push_back("[" + k.section + "] " + k.key + " -> " + window + "." + k.control);
        }
    }
    return missing;
}

}  // namespace quotaris
