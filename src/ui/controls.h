// The control tree of the program's windows. Controls are plain objects owned
// by their form; the windows keep their data in them. Writes from code follow
// one event contract (a changed Text runs OnChange, a programmatic change of
// Checked runs OnClick; see each setter); a person's actions come in through
// the user* entry points, which act only while the control can be reached (it
// and its parents visible and enabled).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/text.h"

namespace ui {

class Application;
class Form;

enum class Kind {
    Form,
    Panel,
    ScrollBox,
    GroupBox,
    Label,
    Edit,
    Memo,
    RichEdit,
    ComboBox,
    CheckBox,
    Button,
    SpeedButton,
    ToolBar,
    MainMenu,
    MenuItem,
    StringGrid,
    Timer,
    WebBrowser
};

constexpr std::uint32_t kWindowColor = 0xFFFFFF;
constexpr std::uint32_t kBtnFaceColor = 0xF0F0F0;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;

struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // pixels
    bool bold = false;
    std::uint32_t color = kBlack;
    int sizePt() const { return (height * 72 + 48) / 96; }
    void setSizePt(int pt) { height = (pt * 96 + 36) / 72; }
    bool operator==(const Font& o) const {
        return name == o.name && height == o.height && bold == o.bold && color == o.color;
    }
};

using Handler = std::function<void()>;

// Docking inside the parent, applied by Control::realign().
enum class Align { None, Top, Bottom, Left, Client };

class Control {
public:
    Control(Kind kind, Form* form, Control* parent, std::string name);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Form* form() const { return form_; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    Application& app() const;

    // Geometry relative to the parent, and the control's own flags. Writing
    // them fires nothing.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true;
    std::string Hint;
    bool ShowHint = false;  // whether the hint pops up over the control
    Font font;
    std::uint32_t Color = kBtnFaceColor;
    ui::Align Align = ui::Align::None;

    // Lays out the visible docked children: top ones stacked from the top,
    // bottom ones from the bottom, left ones from the left between them, a
    // client one filling what is left.
    void realign();

    int right() const { return Left + Width; }
    int bottom() const { return Top + Height; }
    void setBounds(int l, int t, int w, int h) {
        Left = l;
        Top = t;
        Width = w;
        Height = h;
    }
    void show() { Visible = true; }
    void hide() { Visible = false; }

    const std::string& caption() const { return caption_; }
    virtual void setCaption(const std::string& c) { caption_ = c; }

    // Whether a person can act on the control now.
    bool reachable() const;

    // Bumped by writes the front end has to mirror beyond plain fields.
    std::uint64_t revision() const { return revision_; }

protected:
    void touch() { ++revision_; }
    std::string caption_;

private:
    friend class Form;
    Kind kind_;
    std::string name_;
    Form* form_;
    Control* parent_;
    std::vector<Control*> children_;
    std::uint64_t revision_ = 0;
    // The docked children, found when children_ had dockedOf_ entries.
    std::vector<Control*> docked_;
    std::size_t dockedOf_ = static_cast<std::size_t>(-1);
};

class Panel : public Control {
public:
    Panel(Form* f, Control* p, std::string n) : Control(Kind::Panel, f, p, std::move(n)) {}
    bool Border = false;
};

class GroupBox : public Control {
public:
    GroupBox(Form* f, Control* p, std::string n) : Control(Kind::GroupBox, f, p, std::move(n)) {}
};

class ScrollBox : public Control {
public:
    ScrollBox(Form* f, Control* p, std::string n) : Control(Kind::ScrollBox, f, p, std::move(n)) {}
    // Vertical scroll position, kept within [0, maxScroll()].
    int scrollPos() const { return scrollPos_; }
    void setScrollPos(int pos);
    void scrollBy(int dy) { setScrollPos(scrollPos_ + dy); }
    int contentHeight() const;
    int contentWidth() const;
    // The part of the box its content shows in: less a scroll bar across the
    // bottom while the content is wider, and one down the side while taller.
    int viewWidth() const;
    int viewHeight() const;
    int maxScroll() const;
    // Wheel events: the handled flag starts false.
    std::function<void(bool&handled)> OnMouseWheelDown, OnMouseWheelUp;
    // A person turns the wheel: positive notches go down.
    void userWheel(int notches);

private:
    int scrollPos_ = 0;
};

class Label : public Control {
public:
    Label(Form* f, Control* p, std::string n) : Control(Kind::Label, f, p, std::move(n)) {}
    bool AutoSize = true;
    // A caption write resizes an auto-size label at once.
    void setCaption(const std::string& c) override;
    void fitToCaption();
};

class Edit : public Control {
public:
    Edit(Form* f, Control* p, std::string n) : Control(Kind::Edit, f, p, std::move(n)) { Color = kWindowColor; }
    const std::string& text() const { return text_; }
    // A different text fires OnChange at once; an error raised there is
    // reported and the writer goes on.
    void setText(const std::string& t);
    // Bumped by every change of the text: a long one need not be compared to
    // learn that it stayed.
    std::uint64_t textRevision() const { return textRevision_; }
    bool ReadOnly = false;
    bool Centered = false;
    bool Border = true;
    bool NumbersOnly = false;
    int MaxLength = 0;         // 0: no limit
    std::string PasswordChar;  // "*" or empty
    Handler OnChange;

    void bringToFront();

    // A person types characters at the end (limits apply), deletes the last
    // one, pastes over the whole text (no limits), or the front end reports a
    // whole new text.
    void userType(const std::string& chars);
    void userBackspace();
    void userPaste(const std::string& t);
    void userSetText(const std::string& t);

private:
    std::string text_;
    std::uint64_t textRevision_ = 0;
};

class Memo : public Control {
public:
    Memo(Form* f, Control* p, std::string n, Kind k = Kind::Memo) : Control(k, f, p, std::move(n)) {
        Color = kWindowColor;
    }
    // Logical lines; display wrapping never splits one.
    StringList Lines;
    bool ReadOnly = false;
    bool WordWrap = true;
    std::string text() const { return Lines.text(); }
    void setText(const std::string& t) { Lines.setText(t); }
    Handler OnChange;
    void userSetText(const std::string& t);
};

class RichEdit : public Memo {
public:
    RichEdit(Form* f, Control* p, std::string n) : Memo(f, p, std::move(n), Kind::RichEdit) {}
};

class ComboBox : public Control {
public:
    ComboBox(Form* f, Control* p, std::string n) : Control(Kind::ComboBox, f, p, std::move(n)) { Color = kWindowColor; }
    StringList Items;
    // Writing the text or the items fires nothing; the two stay independent.
    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }
    void clear() {
        Items.clear();
        text_.clear();
    }
    int itemIndex() const { return Items.indexOf(text_); }
    int DropDownCount = 8;
    int ItemHeight = 13;
    bool IgnoreWheel = false;  // the main window's value lists
    Handler OnChange;

    // A person picks item i, types characters at the end (each keystroke fires
    // OnChange), or the front end reports a whole new text.
    void userPick(int index);
    void userType(const std::string& chars);
    void userSetText(const std::string& t);
    // A wheel notch over the box: moves the choice unless IgnoreWheel.
    void userWheel(int notches);

private:
    std::string text_;
};

class CheckBox : public Control {
public:
    CheckBox(Form* f, Control* p, std::string n) : Control(Kind::CheckBox, f, p, std::move(n)) {}
    bool checked() const { return checked_; }
    // A real change fires OnClick at once, also while hidden or disabled.
    void setChecked(bool v);
    Handler OnClick;
    void userClick();

private:
    bool checked_ = false;
};

class Button : public Control {
public:
    Button(Form* f, Control* p, std::string n, Kind k = Kind::Button) : Control(k, f, p, std::move(n)) {}
    Handler OnClick;
    // Runs the handler at once, nested, even while hidden or disabled.
    void click() {
        if (OnClick) OnClick();
    }
    void userClick();
};

class SpeedButton : public Button {
public:
    SpeedButton(Form* f, Control* p, std::string n) : Button(f, p, std::move(n), Kind::SpeedButton) {}
    bool Flat = false;  // raised like the platform's buttons; a flat one has no frame until hovered
    // Loads a picture file; one that cannot be read leaves the button without
    // a picture. Returns whether a picture was taken.
    bool loadPicture(const std::string& path);
    const std::string& picture() const { return picture_; }
    void clearPicture() {
        picture_.clear();
        touch();
    }

private:
    std::string picture_;
};

class ToolBar : public Control {
public:
    ToolBar(Form* f, Control* p, std::string n) : Control(Kind::ToolBar, f, p, std::move(n)) {}
    // Lays the visible buttons out left to right.
    void arrange();
};

class MenuItem : public Control {
public:
    MenuItem(Form* f, Control* p, std::string n) : Control(Kind::MenuItem, f, p, std::move(n)) {}
    Handler OnClick;
    void click() {
        if (OnClick) OnClick();
    }
    void userClick();
};

class MainMenu : public Control {
public:
    MainMenu(Form* f, Control* p, std::string n) : Control(Kind::MainMenu, f, p, std::move(n)) {}
};

// A cell rectangle in grid coordinates; right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What a cell drawing hook paints on: the front end draws, tests record.
class GridCanvas {
public:
    virtual ~GridCanvas() = default;
    // Fills with the canvas's current brush (the grid's background colour).
    virtual void fillRect(const Rect& r) = 0;
    // One line of text, centred both ways in r.
    virtual void drawCentredText(const Rect& r, const std::string& text) = 0;
};

class StringGrid : public Control {
public:
    StringGrid(Form* f, Control* p, std::string n) : Control(Kind::StringGrid, f, p, std::move(n)) {
        Color = kWindowColor;
        resize();
    }
    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    void setColCount(int n);
    void setRowCount(int n);
    int FixedRows = 1;
    int FixedCols = 0;
    int DefaultRowHeight = 24;
    bool Editing = false;     // in-place editing allowed (may be set per cell on selection)
    bool EditorMode = false;  // the in-place editor open on the current cell; see setEditorMode
    std::vector<int> ColWidths;
    bool ColSizing = false;  // a person may drag column borders in the fixed rows

    // An absent cell reads as empty.
    std::string cell(int col, int row) const;
    // The same text without a copy; valid until the cell is next written.
    const std::string& cellRef(int col, int row) const;
    void setCell(int col, int row, const std::string& v);
    void setCell(int col, int row, std::string&& v);
    // The same write from a view, into the cell's own storage.
    void assignCell(int col, int row, std::string_view v);
    // Every cell of a column in row order, as setCell row by row would write
    // them: write(row, cell) replaces the text in place, keeping its storage.
    template <class Write>
    void writeColumn(int col, Write&& write) {
        if (col < 0 || col >= colCount_) return;
        const auto c = static_cast<std::size_t>(col);
        const auto rows = static_cast<std::size_t>(rowCount_);
        constexpr std::size_t ahead = 8;  // rows lie apart in memory: the cells to come are fetched early
        for (std::size_t r = 0; r < rows; ++r) {
#if defined(__GNUC__) || defined(__clang__)
            if (r + ahead < rows) __builtin_prefetch(&cells_[r + ahead][c], 1);
#endif
            write(static_cast<int>(r), cells_[r][c]);
            ++contentRevision_;
        }
    }

    int row() const { return row_; }
    int col() const { return col_; }
    // Another row fires OnSelectCell, then OnClick; the same row fires nothing.
    void setRow(int r);
    void setCol(int c) { col_ = c; }

    // Columns as lists (with their own delimiter modes).
    StringList column(int col) const;
    void setColumn(int col, const StringList& items);
    std::vector<bool> StrictColumns;  // per column: comma text split at commas only
    std::string columnCommaText(int col) const;
    void setColumnCommaText(int col, const std::string& text);

    // First row from row 0 whose cell in col equals text without regard to case; -1 if none.
    int findCI(int col, const std::string& text) const;

    void deleteRow(int r);

    // Bumped by every write of a cell and every change of the row or column
    // count, so a reader that keeps what it derived from the cells knows when
    // to derive it again.
    std::uint64_t contentRevision() const { return contentRevision_; }
    // Selection: the rows from the anchor to the current row. Without range
    // selection it is the current row alone.
    bool RangeSelect = false;
    bool RowSelect = false;  // whole rows marked instead of the current cell
    int selectionTop() const { return std::min(anchor_, row_); }
    int selectionBottom() const { return std::max(anchor_, row_); }
    // The first scrollable row shown; the fixed rows stay above it (a top row
    // among them shows the first scrollable row). A shown view goes no further
    // than the last row standing at its bottom, and tells the row it shows
    // through userScroll.
    int TopRow = 0;
    // Wheel events, one call a notch; the handled flag starts false. Unhandled,
    // a notch moves the current row.
    std::function<void(bool&handled)> OnMouseWheelDown, OnMouseWheelUp;

    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    Handler OnClick;
    std::function<void(int col, int row, const std::string& value)> OnSetEditText;

    // Editor mode: while on and Editing is allowed, the in-place editor stands
    // on the current cell (never a fixed one). Opening it asks OnGetEditText
    // for the text it shows; the hook may also centre it.
    bool editorMode() const { return EditorMode; }
    void setEditorMode(bool on);
    std::string EditText;        // what the open editor shows
    bool EditorCentred = false;  // the editor shows its text centred
    std::function<void(int col, int row, std::string& value)> OnGetEditText;

    // Cell painting: with DefaultDrawing off every cell is painted by OnDrawCell.
    bool DefaultDrawing = true;
    std::function<void(int col, int row, const Rect& rect, GridCanvas& canvas)> OnDrawCell;
    Rect cellRect(int col, int row) const;
    // Paints one cell through the hook (or plain text when drawing by default).
    void drawCell(int col, int row, GridCanvas& canvas);

    // Width of a text in the grid's font, measured by the system service.
    int textWidth(const std::string& text) const;

    void userSelectCell(int col, int row);
    void userEditCell(int col, int row, const std::string& text);
    // A click on the current cell (no new selection).
    void userClick();
    // A person extends the selection from its anchor to row (shift-click, shift-arrow).
    void userSelectRange(int col, int row);
    // A person turns the wheel over the grid: positive notches go down.
    void userWheel(int notches);
    // The view scrolled without the model (its bar, the keys, a window grown,
    // a top row further than the rows reach): row is the first scrollable row
    // it shows. Fires nothing.
    void userScroll(int row);
    // A person drags the right border of a column (where ColSizing allows it);
    // the width fires nothing.
    void userResizeColumn(int col, int width);
    // A person opens the editor on the current cell without a click (typing,
    // F2, a double click): editor mode, with its edit-text hook, as from code.
    void userOpenEditor();

private:
    void resize();
    // Moves the current cell as a person does; false when OnSelectCell refuses.
    bool selectAsPerson(int c, int r);
    int colCount_ = 5, rowCount_ = 5;
    int row_ = 1, col_ = 0;
    int anchor_ = 1;
    std::vector<std::vector<std::string>> cells_;      // [row][col]
    std::vector<std::vector<std::string>> spareRows_;  // dropped rows, emptied when taken back
    std::uint64_t contentRevision_ = 0;                // every write of cells_ bumps it (the rule index relies on it)
};

class WebBrowser : public Control {
public:
    WebBrowser(Form* f, Control* p, std::string n) : Control(Kind::WebBrowser, f, p, std::move(n)) {}
};

class Timer : public Control {
public:
    Timer(Form* f, Control* p, std::string n) : Control(Kind::Timer, f, p, std::move(n)) { Visible = false; }
    ~Timer() override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    // Starting a started timer neither restarts nor postpones it.
    void setEnabled(bool on);
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    Handler OnTimer;

private:
    friend class Application;
    int interval_ = 1000;
    bool enabled_ = false;
    std::int64_t due_ = 0;
    std::uint64_t seq_ = 0;
};

}  // namespace ui
