// Information rows (a name and a value each, rows 1-7) and the three
// editable headings of the main window.
#include "print/print_form_window.h"
#include "shell/main_window.h"

namespace quotaris {

void TForm1::bindInfoRows() {
    for (int row = 2; row <= kInfoRows; ++row) {
        infoRowAddButton(row).OnClick = [this, row] { InfoRowAddClick(row); };
        infoRowDeleteButton(row).OnClick = [this, row] { InfoRowDeleteClick(row); };
    }
    for (int h = 1; h <= 3; ++h) {
        SpeedButton(heading(h).pencil).OnClick = [this, h] { HeadingStartClick(h); };
        SpeedButton(heading(h).confirm).OnClick = [this, h] { HeadingApplyClick(h); };
    }
}

// The row buttons are the author's: outside edit mode (the reset and the load
// add and remove rows then too) they stay hidden.
void TForm1::InfoRowAddClick(int row) {
    const bool editing = ToolBar1->Visible;
    for (int r = 2; r <= kInfoRows; ++r)
        if (r != row) infoRowDeleteButton(r).Visible = false;
    infoNameEdit(row).Visible = true;
    infoValueEdit(row).Visible = true;
    infoRowDeleteButton(row).Visible = editing;
    for (int r = 2; r <= kInfoRows; ++r) infoRowAddButton(r).Visible = editing && r == row + 1;
    step(Step::InfoRowCount).start();
}

void TForm1::InfoRowDeleteClick(int row) {
    const bool editing = ToolBar1->Visible;
    infoNameEdit(row).Visible = false;
    infoValueEdit(row).Visible = false;
    infoRowDeleteButton(row).Visible = false;
    for (int r = 2; r <= kInfoRows; ++r) infoRowAddButton(r).Visible = editing && r == row;
    if (row >= 3) infoRowDeleteButton(row - 1).Visible = editing;
    step(Step::InfoRowCount).start();
}

void TForm1::Timer40Timer() {
    int k = 1;
    for (int row = 1; row <= kInfoRows; ++row)
        if (infoNameEdit(row).Visible) k = row;
    ui::Label& count = Label(15);
    count.setCaption(std::to_string(k) + "/7");
    count.Left = infoValueEdit(1).Left + infoValueEdit(1).Width - count.Width;
    count.Top = Label(7).Top + 5;
    step(Step::InfoRowCount).stop();
}

void TForm1::HeadingStartClick(int h) {
    const HeadingControls& d = heading(h);
    SpeedButton(d.confirm).Visible = true;
    SpeedButton(d.pencil).Visible = false;
    Edit(d.editor).Visible = true;
    Label(d.label).Visible = false;
}

void TForm1::HeadingApplyClick(int h) {
    const HeadingControls& d = heading(h);
    Label(d.label).Visible = true;
    Label(d.label).setCaption(Edit(d.editor).text());
    SpeedButton(d.confirm).Visible = false;
    Edit(d.editor).Visible = false;
    SpeedButton(d.pencil).Visible = true;
    // The product title is also the quotation's title.
    if (h == 1) windows().Form29->titleEdit().setText(Edit(d.editor).text());
}

}  // namespace quotaris
