/*
 * Carries the behaviour behind the control tree: docking, scroll limits, text and check changes,
 * the grid's cells and selection, and timer registration. A person's action enters through a user*
 * method, is dropped unless reachable() holds, and runs inside Application::dispatch, which
 * reports an escaping error and ends the turn with a realign and OnIdle. Setters called from code
 * skip dispatch and run their handlers nested, with the new state already stored when a change or
 * click handler runs. Timers keep no clock here: they join and leave the application's running
 * list.
 */
#include "ui/controls.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Control::Control(Kind kind, Form* form, Control* parent, std::string name)
    : kind_(kind), name_(std::move(name)), form_(form), parent_(parent) {
    // The font is copied once, here; a later change of the parent's font does not reach children
    // already built.
    if (parent_) font = parent_->font;
}

Application& Control::app() const { return form_->application(); }

bool Control::reachable() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->Visible || !c->Enabled) return false;
    return true;
}

// Each pass takes the room the earlier ones left, so the order top, bottom, left, client matters.
// In a 600 by 400 panel, a top bar 30 high, a bottom bar 20 high and a left pane 100 wide leave a
// client child at left 100, top 30, 500 wide and 350 high.
void Control::realign() {
    // Docking is fixed by the definition: the docked children are found again
    // only when children were added. A turn's end realigns every docking
    // parent, so it must not walk all the children of a large window.
    if (dockedOf_ != children_.size()) {
        // dockedOf_ starts at the largest size_t, so the first call builds the list even for a
        // control without children. A child whose Align changes later goes unnoticed until the
        // number of children changes.
        docked_.clear();
        for (Control* c : children_)
            if (c->Align != ui::Align::None) docked_.push_back(c);
        dockedOf_ = children_.size();
    }
    int top = 0, bottom = Height;
    int width = Width;
    if (kind_ == Kind::Form) {
        auto* f = static_cast<Form*>(this);
        bottom = f->clientHeight();
        width = f->clientWidth();
    }
    for (Control* c : docked_) {
        if (!c->Visible) continue;
        if (c->Align == ui::Align::Top) {
            c->setBounds(0, top, width, c->Height);
            top += c->Height;
        }
    }
    // Walked backwards, so the last bottom child in the list sits at the very edge and the earlier
    // ones stack above it.
    for (auto it = docked_.rbegin(); it != docked_.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible) continue;
        if (c->Align == ui::Align::Bottom) {
            bottom -= c->Height;
            c->setBounds(0, bottom, width, c->Height);
        }
    }
    int left = 0;
    for (Control* c : docked_) {
        if (!c->Visible || c->Align != ui::Align::Left) continue;
        c->setBounds(left, top, c->Width, std::max(0, bottom - top));
        left += c->Width;
    }
    for (Control* c : docked_)
        if (c->Visible && c->Align == ui::Align::Client)
            c->setBounds(left, top, std::max(0, width - left), std::max(0, bottom - top));
}

// --- ScrollBox

int ScrollBox::contentHeight() const {
    int h = 0;
    for (Control* c : children())
        if (c->Visible) h = std::max(h, c->bottom());
    return h;
}

int ScrollBox::contentWidth() const {
    int w = 0;
    for (Control* c : children())
        if (c->Visible) w = std::max(w, c->right());
    return w;
}

namespace {

// Which bars an automatically scrolling box shows: one bar takes room the
// content may then need the other for.
struct Bars {
    bool across = false, down = false;
};

// A bar across can force one down, and the reverse, so the first answer is tested again. With a
// bar of 16, a 100 by 100 box and content 100 wide and 120 high: nothing is needed across at
// first, 120 > 100 needs the bar down, that leaves 84 across, and 100 > 84 now needs both.
Bars barsOf(const ScrollBox& box) {
    const int bar = box.app().ScrollBarSize, cw = box.contentWidth(), ch = box.contentHeight();
    Bars b;
    b.across = cw > box.Width;
    b.down = ch > box.Height - (b.across ? bar : 0);
    if (b.down && !b.across) b.across = cw > box.Width - bar;
    if (b.across) b.down = ch > box.Height - bar;
    return b;
}

}  // namespace

int ScrollBox::viewWidth() const { return std::max(0, Width - (barsOf(*this).down ? app().ScrollBarSize : 0)); }

int ScrollBox::viewHeight() const { return std::max(0, Height - (barsOf(*this).across ? app().ScrollBarSize : 0)); }

int ScrollBox::maxScroll() const { return std::max(0, contentHeight() - viewHeight()); }

void ScrollBox::setScrollPos(int pos) { scrollPos_ = std::clamp(pos, 0, maxScroll()); }

void ScrollBox::userWheel(int notches) {
    if (!reachable() || notches == 0) return;
    app().dispatch([&] {
        // All notches share one dispatch, so the turn ends once, after the last of them. The
        // handled flag is not read back: moving the box is left to the handler.
        for (int i = 0; i < std::abs(notches); ++i) {
            bool handled = false;
            auto& h = notches > 0 ? OnMouseWheelDown : OnMouseWheelUp;
            if (h) h(handled);
        }
    });
}

// --- Label

void Label::setCaption(const std::string& c) {
    caption_ = c;
    if (AutoSize) fitToCaption();
}

void Label::fitToCaption() {
    // Measuring goes through the system service, so the application must have one before an
    // auto-size label is given a caption.
    Width = app().system().textWidth(font, caption_);
    Height = app().system().textHeight(font, caption_);
}

// --- Edit

void Edit::setText(const std::string& t) {
    // Equal text stops here, which also ends the recursion when a handler writes back the text it
    // was called for.
    if (t == text_) return;
    text_ = t;
    ++textRevision_;
    if (!OnChange) return;
    try {
        OnChange();
    } catch (const std::exception& e) {
        // The error is caught here rather than in dispatch so that code writing several edits in a
        // row carries on. The new text stays in place.
        app().reportError(e);
    }
}

void Edit::bringToFront() {
    if (Control* p = parent()) {
        (void)p;
        touch();
    }
}

namespace {
// Splits a UTF-8 text into its characters.
std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The loop relies on a length of at least 1 to move on; substr cuts a character short if
        // the text ends inside it.
        std::size_t len = utf8CharLength(static_cast<unsigned char>(s[i]));
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}
// Drops trailing continuation bytes (binary 10xxxxxx), then the lead byte. For bytes 61 C3 A9 the
// loop removes A9 and the last step C3, leaving 61.
void popChar(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

void Edit::userType(const std::string& chars) {
    if (!reachable() || ReadOnly) return;
    // Each character is its own turn and is added to the text as the previous handler left it,
    // with the limit counted afresh in characters, not bytes. Typing "1a234" into an empty
    // NumbersOnly edit with MaxLength 3 skips the letter and ends at "123".
    for (const std::string& ch : utf8Chars(chars)) {
        if (NumbersOnly && !(ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')) continue;
        if (MaxLength > 0 && static_cast<int>(utf8Length(text_)) >= MaxLength) continue;
        std::string next = text_ + ch;
        app().dispatch([&] { setText(next); });
    }
}

void Edit::userBackspace() {
    if (!reachable() || ReadOnly || text_.empty()) return;
    std::string next = text_;
    popChar(next);
    app().dispatch([&] { setText(next); });
}

void Edit::userPaste(const std::string& t) { userSetText(t); }

void Edit::userSetText(const std::string& t) {
    if (!reachable() || ReadOnly) return;
    app().dispatch([&] { setText(t); });
}

// --- Memo

void Memo::userSetText(const std::string& t) {
    if (!reachable() || ReadOnly) return;
    // Unlike Edit::setText, no comparison is made: OnChange runs even when the same text comes in
    // again.
    app().dispatch([&] {
        Lines.setText(t);
        if (OnChange) OnChange();
    });
}

// --- ComboBox

void ComboBox::userPick(int index) {
    if (!reachable() || index < 0 || index >= Items.count()) return;
    app().dispatch([&] {
        text_ = Items[index];
        if (OnChange) OnChange();
    });
}

void ComboBox::userType(const std::string& chars) {
    if (!reachable()) return;
    for (const std::string& ch : utf8Chars(chars)) {
        app().dispatch([&] {
            text_ += ch;
            if (OnChange) OnChange();
        });
    }
}

void ComboBox::userSetText(const std::string& t) {
    if (!reachable()) return;
    app().dispatch([&] {
        text_ = t;
        if (OnChange) OnChange();
    });
}

void ComboBox::userWheel(int notches) {
    if (IgnoreWheel || !reachable() || Items.empty()) return;
    int i = itemIndex();
    // Text that matches no item gives i = -1, and a notch either way then picks the first item.
    // Otherwise the move stops at the ends: from item 8 of 10, five notches down give 9. The
    // empty-list test above keeps the upper bound from falling below 0.
    int next = std::clamp(i < 0 ? 0 : i + notches, 0, Items.count() - 1);
    if (next != i) userPick(next);
}

// --- CheckBox

void CheckBox::setChecked(bool v) {
    if (v == checked_) return;
    // Stored before OnClick because the handler may write the box again, as TForm1::CheckBoxClick
    // does when it unticks a box without a name; that write runs OnClick a second time, nested in
    // the first. An error in the handler passes on to the caller.
    checked_ = v;
    if (OnClick) OnClick();
}

void CheckBox::userClick() {
    if (!reachable()) return;
    app().dispatch([&] { setChecked(!checked_); });
}

// --- Buttons and menu items

void Button::userClick() {
    if (!reachable()) return;
    app().dispatch([&] { click(); });
}

bool SpeedButton::loadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {0, 0};
    // Only the two signature bytes of a bitmap file are checked, and only the path is kept. On
    // failure nothing is written, so picture_ stays as it was.
    if (!in || !in.read(magic, 2) || magic[0] != 'B' || magic[1] != 'M') return false;
    picture_ = path;
    touch();
    return true;
}

void MenuItem::userClick() {
    if (!reachable()) return;
    app().dispatch([&] { click(); });
}

void ToolBar::arrange() {
    int x = 0;
    for (Control* c : children()) {
        if (!c->Visible) continue;
        c->Left = x;
        c->Top = 0;
        x += c->Width;
    }
}

// --- StringGrid

void StringGrid::resize() {
    // Callers set the counts first; this brings the storage into line with them. Going from 5 rows
    // to 2 sets rows 4, 3 and 2 aside in that order, and growing again takes row 2's storage back
    // first.
    ++contentRevision_;
    const auto rows = static_cast<std::size_t>(rowCount_);
    // Dropped rows keep their storage for the next growth: a table emptied
    // and filled again (a new project, then a load) writes into it.
    while (cells_.size() > rows) {
        spareRows_.push_back(std::move(cells_.back()));
        cells_.pop_back();
    }
    if (cells_.size() < rows) cells_.reserve(rows);
    while (cells_.size() < rows && !spareRows_.empty()) {
        // Without this the texts of a dropped row would reappear in the new one; clearing keeps
        // the strings' capacity.
        for (std::string& cell : spareRows_.back()) cell.clear();
        cells_.push_back(std::move(spareRows_.back()));
        spareRows_.pop_back();
    }
    cells_.resize(rows);
    const auto cols = static_cast<std::size_t>(colCount_);
    // Rows taken back may date from another column count, and brand-new ones have no cells yet.
    // Narrowing discards the texts of the columns cut off.
    for (auto& r : cells_)
        if (r.size() != cols) r.resize(cols);
    ColWidths.resize(static_cast<std::size_t>(colCount_), 64);
    StrictColumns.resize(static_cast<std::size_t>(colCount_), false);
}

void StringGrid::setColCount(int n) {
    colCount_ = std::max(1, n);
    resize();
    col_ = std::min(col_, colCount_ - 1);
}

void StringGrid::setRowCount(int n) {
    rowCount_ = std::max(1, n);
    resize();
    // The current row is pulled in without any event, and growing does not put it back: a grid cut
    // to one row and filled again stays on row 0 until something selects another.
    row_ = std::min(row_, rowCount_ - 1);
    anchor_ = std::min(anchor_, rowCount_ - 1);
}

std::string StringGrid::cell(int c, int r) const {
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return {};
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

const std::string& StringGrid::cellRef(int c, int r) const {
    // Static, so the reference returned for an absent cell outlives the call.
    static const std::string kNone;
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return kNone;
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void StringGrid::setCell(int c, int r, const std::string& v) {
    // A write outside the grid is dropped and leaves the revision alone; a write of an equal text
    // inside it still counts as a change.
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return;
    cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
    ++contentRevision_;
}

void StringGrid::setCell(int c, int r, std::string&& v) {
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return;
    cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = std::move(v);
    ++contentRevision_;
}

void StringGrid::assignCell(int c, int r, std::string_view v) {
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return;
    cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].assign(v);
    ++contentRevision_;
}

void StringGrid::setRow(int r) {
    if (r < 0 || r >= rowCount_ || r == row_) return;
    bool can = true;
    // Asked while row_ still holds the old row; a refusal leaves selection and editor untouched.
    if (OnSelectCell) OnSelectCell(col_, r, can);
    if (!can) return;
    EditorMode = false;
    row_ = r;
    anchor_ = r;
    if (OnClick) OnClick();
}

StringList StringGrid::column(int c) const {
    StringList l;
    l.strictDelimiter = c >= 0 && c < colCount_ && StrictColumns[static_cast<std::size_t>(c)];
    for (int r = 0; r < rowCount_; ++r) l.add(cell(c, r));
    return l;
}

void StringGrid::setColumn(int c, const StringList& items) {
    if (c < 0 || c >= colCount_) return;
    if (items.count() > rowCount_) setRowCount(items.count());
    // Rows beyond the list are blanked, and the grid is never shortened: three items in a five-row
    // grid empty rows 3 and 4, while eight items make it eight rows. Row 0 is written too, heading
    // or not.
    for (int r = 0; r < rowCount_; ++r) setCell(c, r, r < items.count() ? items[r] : std::string());
}

std::string StringGrid::columnCommaText(int c) const { return column(c).commaText(); }

void StringGrid::setColumnCommaText(int c, const std::string& text) {
    StringList l;
    // The delimiter mode has to stand before the text is parsed into the list.
    l.strictDelimiter = c >= 0 && c < colCount_ && StrictColumns[static_cast<std::size_t>(c)];
    l.setCommaText(text);
    setColumn(c, l);
}

int StringGrid::findCI(int c, const std::string& text) const {
    for (int r = 0; r < rowCount_; ++r)
        if (sameTextCI(cell(c, r), text)) return r;
    return -1;
}

void StringGrid::deleteRow(int r) {
    if (r < 0 || r >= rowCount_ || rowCount_ <= 1) return;
    // The row's storage waits for the next growth, as a dropped row's does.
    spareRows_.push_back(std::move(cells_[static_cast<std::size_t>(r)]));
    cells_.erase(cells_.begin() + r);
    --rowCount_;
    ++contentRevision_;
    // The number stays, not the text: with row 3 current, deleting row 1 leaves row 3 current, now
    // showing what was row 4. No event fires.
    row_ = std::min(row_, rowCount_ - 1);
    anchor_ = std::min(anchor_, rowCount_ - 1);
}

// The current cell chosen again runs OnClick without asking OnSelectCell. The anchor is left to
// the callers, which treat it differently.
bool StringGrid::selectAsPerson(int c, int r) {
    if (r == row_ && c == col_) {
        if (OnClick) OnClick();
        return true;
    }
    bool can = true;
    if (OnSelectCell) OnSelectCell(c, r, can);
    if (!can) return false;
    // Moving on closes the editor; a click handler may open it on the new cell.
    EditorMode = false;
    row_ = r;
    col_ = c;
    if (OnClick) OnClick();
    return true;
}

void StringGrid::userSelectCell(int c, int r) {
    if (!reachable() || c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return;
    app().dispatch([&] {
        // Reads row_ rather than r, since the click handler may have moved the current row.
        if (selectAsPerson(c, r)) anchor_ = row_;
    });
}

void StringGrid::userSelectRange(int c, int r) {
    if (!reachable() || c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return;
    app().dispatch([&] {
        // Taken before the handlers run, because a setRow in one of them would move anchor_. With
        // the anchor at 2, extending to 6 selects rows 2 to 6, and then extending to 1 selects 1
        // to 2.
        int anchor = RangeSelect ? anchor_ : r;
        if (selectAsPerson(c, r)) anchor_ = anchor;
    });
}

void StringGrid::userWheel(int notches) {
    if (!reachable()) return;
    // One turn per notch, so each starts from the row the previous one left and the handler can
    // decide anew.
    for (int i = 0; i < std::abs(notches); ++i) {
        app().dispatch([&] {
            bool handled = false;
            auto& handler = notches > 0 ? OnMouseWheelDown : OnMouseWheelUp;
            if (handler) handler(handled);
            if (handled) return;
            int r = std::clamp(row_ + (notches > 0 ? 1 : -1), FixedRows, rowCount_ - 1);
            if (r != row_ && selectAsPerson(col_, r)) anchor_ = row_;
        });
    }
}

void StringGrid::userScroll(int r) {
    if (!reachable()) return;
    // The inner max keeps the clamp's bounds in order when all rows are fixed.
    app().dispatch([&] { TopRow = std::clamp(r, FixedRows, std::max(FixedRows, rowCount_ - 1)); });
}

void StringGrid::userResizeColumn(int c, int width) {
    if (!reachable() || !ColSizing || c < 0 || c >= static_cast<int>(ColWidths.size())) return;
    app().dispatch([&] {
        ColWidths[static_cast<std::size_t>(c)] = std::max(0, width);
        touch();
    });
}

void StringGrid::userOpenEditor() {
    if (!reachable() || !Editing) return;
    app().dispatch([&] { setEditorMode(true); });
}

void StringGrid::userEditCell(int c, int r, const std::string& text) {
    if (!reachable() || !Editing) return;
    app().dispatch([&] {
        // The cell is written before the hook runs, so the hook reads the new text and may replace
        // it.
        setCell(c, r, text);
        if (OnSetEditText) OnSetEditText(c, r, text);
    });
}

void StringGrid::setEditorMode(bool on) {
    if (!on || !Editing || row_ < FixedRows || col_ < FixedCols) {
        EditorMode = false;
        return;
    }
    // An editor already open is left alone, so its text is not fetched again.
    if (EditorMode) return;
    EditorMode = true;
    // The hook works on a copy: what it changes shows in the editor, not in the cell.
    std::string value = cell(col_, row_);
    if (OnGetEditText) OnGetEditText(col_, row_, value);
    EditText = value;
    touch();
}

// Measured from the grid's first cell, without regard to TopRow. With widths 64, 64 and 100 and
// rows 24 high, column 2 of row 3 spans 128 to 228 across and 72 to 96 down.
Rect StringGrid::cellRect(int c, int r) const {
    Rect rect;
    for (int i = 0; i < c && i < colCount_; ++i) rect.left += ColWidths[static_cast<std::size_t>(i)];
    rect.right = rect.left + (c >= 0 && c < colCount_ ? ColWidths[static_cast<std::size_t>(c)] : 0);
    rect.top = r * DefaultRowHeight;
    rect.bottom = rect.top + DefaultRowHeight;
    return rect;
}

void StringGrid::drawCell(int c, int r, GridCanvas& canvas) {
    Rect rect = cellRect(c, r);
    if (!DefaultDrawing && OnDrawCell) {
        // The hook paints the whole cell, background included.
        OnDrawCell(c, r, rect, canvas);
        return;
    }
    canvas.fillRect(rect);
    canvas.drawCentredText(rect, cell(c, r));
}

int StringGrid::textWidth(const std::string& text) const { return app().system().textWidth(font, text); }

void StringGrid::userClick() {
    if (!reachable()) return;
    app().dispatch([&] {
        if (OnClick) OnClick();
    });
}

// --- Timer

Timer::~Timer() {
    // The application's running list holds plain pointers, so a running timer must leave it before
    // it dies.
    if (enabled_) app().timerStopped(this);
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // The wait begins again in full: a timer started at 0 with 1000 ms and set to 500 at 600 falls
    // due at 1100. An interval of 0 or less stays enabled but is passed over by nextTimer.
    if (enabled_) {  // a new interval restarts a running timer
        app().timerStopped(this);
        app().timerStarted(this);
    }
}

void Timer::setEnabled(bool on) {
    // Keeps a timer in the running list at most once. A handler that stops its own timer, as
    // YesNoStepTimer does, makes it a one-shot; the next start waits a full interval.
    if (on == enabled_) return;
    enabled_ = on;
    if (on) app().timerStarted(this);
    else app().timerStopped(this);
}

}  // namespace ui
