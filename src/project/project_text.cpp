#include "project/project_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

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

// The text a key of text form reads and writes: an edit's or drop-down's
// text, a memo's lines, otherwise the caption. Controls are told apart by
// kind: each kind belongs to one class.
std::string textOf(const ui::Control& c) {
    switch (c.kind()) {
    case ui::Kind::Edit: return static_cast<const ui::Edit&>(c).text();
    case ui::Kind::ComboBox: return static_cast<const ui::ComboBox&>(c).text();
    case ui::Kind::Memo:
    case ui::Kind::RichEdit: return static_cast<const ui::Memo&>(c).text();
    default: return c.caption();
    }
}

void setTextOf(ui::Control& c, const std::string& v) {
    switch (c.kind()) {
    case ui::Kind::Edit: return static_cast<ui::Edit&>(c).setText(v);
    case ui::Kind::ComboBox: return static_cast<ui::ComboBox&>(c).setText(v);
    default: return c.setCaption(v);
    }
}

// A text key into its control; a missing key writes the control's own text
// back. For an edit or a drop-down that writes nothing (the same text fires
// no change), so it is passed over; a caption is written back from where it
// lies, as a label refits itself to it.
void applyText(ui::Control& c, const std::string* v) {
    switch (c.kind()) {
    case ui::Kind::Edit:
    case ui::Kind::ComboBox:
        if (v) setTextOf(c, *v);
        return;
    case ui::Kind::Memo:
    case ui::Kind::RichEdit: c.setCaption(v ? *v : textOf(c)); return;
    default: c.setCaption(v ? *v : c.caption()); return;
    }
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

// The writer appends every value straight into the one text buffer: no list,
// cell or value is copied on the way.

void appendNumber(std::string& out, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void appendFlag(std::string& out, bool on) { out += on ? '1' : '0'; }

// The text a key of text form stores: an edit's or drop-down's text, a memo's
// lines, otherwise the caption.
void appendTextOf(std::string& out, const ui::Control& c) {
    switch (c.kind()) {
    case ui::Kind::Edit: out += static_cast<const ui::Edit&>(c).text(); return;
    case ui::Kind::ComboBox: out += static_cast<const ui::ComboBox&>(c).text(); return;
    case ui::Kind::Memo:
    case ui::Kind::RichEdit: out += static_cast<const ui::Memo&>(c).text(); return;
    default: out += c.caption(); return;
    }
}

// The cell as saved: a block marker the code page cannot hold becomes the English one.
const std::string& savedCell(const std::string& cell, const std::string& codePage) {
    if (blockStartMarker().isAnyOf(cell) && !codePageHolds(cell, codePage)) return blockStartMarker().en;
    if (blockEndMarker().isAnyOf(cell) && !codePageHolds(cell, codePage)) return blockEndMarker().en;
    return cell;
}

// The option row number that ends a control name such as "CheckBox12".
int trailingNumber(const std::string& name) {
    int n = 0;
    for (std::size_t i = name.find_first_of("0123456789"); i < name.size(); ++i) n = n * 10 + (name[i] - '0');
    return n;
}

// A value never carries a line break into the text. Words of eight bytes
// without a control character are passed over whole.
void blankLineBreaks(char* p, char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    for (std::uint64_t x; end - p >= 8; p += 8) {
        std::memcpy(&x, p, 8);
        if (((x - ones * 0x20) & ~x & highs) == 0) continue;
        for (int i = 0; i < 8; ++i)
            if (p[i] == '\r' || p[i] == '\n') p[i] = ' ';
    }
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') *p = ' ';
}

void appendValueOf(std::string& out, const WindowSet& w, const LayoutKey& k, const std::string& codePage) {
    const ui::Control* c = cachedControl(w, k);
    if (!c) {
        if (k.prop == Prop::Checked || k.prop == Prop::Shown || k.prop == Prop::RowPresent) out += '0';
        return;
    }
    constexpr bool strict = true, edgeBlanks = true;
    switch (k.prop) {
    case Prop::Text:
    case Prop::Caption:
    case Prop::Quantity: appendTextOf(out, *c); return;
    case Prop::Checked:
        appendFlag(out, c->kind() == ui::Kind::CheckBox && static_cast<const ui::CheckBox*>(c)->checked());
        return;
    case Prop::Shown: appendFlag(out, c->Visible); return;
    case Prop::RowPresent: appendFlag(out, w.optionDialog(k.slot).optionRowPresent(trailingNumber(k.control))); return;
    case Prop::Lines:
        if (c->kind() == ui::Kind::Memo || c->kind() == ui::Kind::RichEdit) {
            const std::vector<std::string>& lines = static_cast<const ui::Memo*>(c)->Lines.items();
            ui::appendCommaText(
                out, lines.size(), [&](std::size_t i) -> const std::string& { return lines[i]; }, strict, edgeBlanks);
        }
        return;
    case Prop::RowCount:
        if (c->kind() == ui::Kind::StringGrid) appendNumber(out, static_cast<const ui::StringGrid*>(c)->rowCount());
        else out += '1';
        return;
    case Prop::Column: {
        if (c->kind() != ui::Kind::StringGrid) return;
        const auto& g = *static_cast<const ui::StringGrid*>(c);
        const int column = k.column;
        const bool markers = k.holder == Holder::Params && column == 1;
        ui::appendCommaText(
            out, static_cast<std::size_t>(g.rowCount()),
            [&](std::size_t r) -> const std::string& {
                const std::string& cell = g.cellRef(column, static_cast<int>(r));
                return markers && r > 0 ? savedCell(cell, codePage) : cell;
            },
            strict, edgeBlanks);
        return;
    }
    case Prop::Password: out += storedPassword(textOf(*c)); return;
    case Prop::Width: appendNumber(out, c->Width); return;
    case Prop::Height: appendNumber(out, c->Height); return;
    }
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
void setColumn(ui::StringGrid& g, int column, std::string_view comma) {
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

std::string writeProjectText(const WindowSet& w, const std::string& codePage, std::size_t* unheldUnread) {
    if (unheldUnread) *unheldUnread = 0;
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
        const std::size_t value = out.size();
        appendValueOf(out, w, k, codePage);
        blankLineBreaks(out.data() + value, out.data() + out.size());
        if (unheldUnread && !k.loadRow) *unheldUnread += unheldCharacters(out.substr(value), codePage);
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
    static const std::vector<ui::IniText::LookupName> names = [] {
        std::vector<ui::IniText::LookupName> n;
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
    case Prop::Caption: applyText(*c, r.find(k)); break;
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
        if (c->kind() == ui::Kind::CheckBox) {
            auto& b = static_cast<ui::CheckBox&>(*c);
            b.setChecked(flagOf(r.find(k), b.checked()));
        }
        break;
    case Prop::Shown:
    case Prop::RowPresent: c->Visible = flagOf(r.find(k), c->Visible); break;
    case Prop::Lines:
        if (c->kind() == ui::Kind::Memo || c->kind() == ui::Kind::RichEdit) {
            const std::string* v = r.find(k);
            if (!k.missingEmpties && !v) break;
            constexpr bool strict = true;
            static_cast<ui::Memo&>(*c).Lines.assignCommaItems(v ? std::string_view(*v) : std::string_view(), strict);
        }
        break;
    case Prop::RowCount:
        if (c->kind() == ui::Kind::StringGrid) {
            auto& g = static_cast<ui::StringGrid&>(*c);
            int n = numberOf(r.find(k), g.rowCount());
            g.setRowCount(std::min(std::max(n, 1), kMaxRowCount));
        }
        break;
    case Prop::Column:
        if (c->kind() == ui::Kind::StringGrid) {
            const std::string* v = r.find(k);
            if (v || k.missingEmpties)
                setColumn(static_cast<ui::StringGrid&>(*c), k.column, v ? std::string_view(*v) : std::string_view());
        }
        break;
    case Prop::Password: {
        const std::string* found = r.find(k);
        std::string current;
        if (!found) current = textOf(*c);
        const std::string& v = found ? *found : current;
        if (v.empty() || isPasswordVerifier(v)) setTextOf(*c, v);
        else setTextOf(*c, makePasswordVerifier(v));
        break;
    }
    case Prop::Width:
    case Prop::Height: break;
    }
}

void applyKeys(WindowSet& w, const ProjectReader& r, const LayoutKey* const* first, const LayoutKey* const* last,
               LoadReport& report) {
    // The controls lie apart in memory: those of the next keys are fetched
    // while this one is written.
    constexpr std::ptrdiff_t ahead = 6;
    for (const LayoutKey* const* k = first; k != last; ++k) {
#if defined(__GNUC__) || defined(__clang__)
        if (last - k > ahead) __builtin_prefetch(cachedControl(w, *k[ahead]));
#endif
        applyKey(w, r, **k, report);
    }
}

void applyLoadRows(WindowSet& w, const ProjectReader& r, int first, int last, LoadReport& report) {
    // The load order holds each row's keys together, rows ascending.
    const std::vector<const LayoutKey*>& order = projectLoadOrder();
    const auto begin =
        std::partition_point(order.begin(), order.end(), [first](const LayoutKey* k) { return k->loadRow < first; });
    const auto end =
        std::partition_point(begin, order.end(), [last](const LayoutKey* k) { return k->loadRow <= last; });
    applyKeys(w, r, order.data() + (begin - order.begin()), order.data() + (end - order.begin()), report);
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
