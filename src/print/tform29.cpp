/*
 * Lays out the print form settings window wholly in its constructor: two buttons on top and, under
 * them, a scroll box holding three group boxes for the upper, central and lower part of the form.
 * Positions are fixed numbers counted from the parent control, so moving a group moves all it
 * holds. Two small helpers make the labels and check boxes, and indexing the controls closes the
 * construction.
 */
#include "print/tform29.h"

namespace quotaris {

TForm29::TForm29(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form29") {
    setCaption("Настройка печатной формы");
    setClientWidth(609);
    setClientHeight(733);
    Color = ui::kWindowColor;
    make<ui::Button>(nullptr, "Button2", 12, 8, 200, 25).setCaption("Предварительный просмотр");
    make<ui::Button>(nullptr, "Button1", 397, 8, 200, 25).setCaption("Настройки по умолчанию");

    // The settings scroll in one box, in three groups one under the other.
    auto& box = make<ui::ScrollBox>(nullptr, "ScrollBox1", 12, 41, 585, 645);
    box.Color = ui::kWindowColor;
    // Returns a pointer so that the heading labels can be listed and styled in one loop; most
    // callers ignore it.
    auto label = [&](ui::Control* group, const char* name, int l, int t, const char* caption) {
        return &makeLabel(group, name, l, t, caption);
    };
    auto check = [&](ui::Control* group, const char* name, int t, const char* caption) {
        auto& c = make<ui::CheckBox>(group, name, 16, t, 300, 17);
        c.setCaption(caption);
        return &c;
    };

    // The groups stand 10 apart: this one ends at 300 and the next starts at 310, which ends at
    // 1010, and the last starts at 1020. A change of height here means moving every group below.
    // Together they reach 1300, twice the box's 645, hence the scrolling.
    auto& upper = make<ui::GroupBox>(&box, "GroupBox2", 0, 0, 565, 300);
    upper.setCaption("Верхняя часть формы");
    check(&upper, "CheckBox3", 24, "Отображать шапку");
    label(&upper, "Label4", 16, 54, "Размер шрифта шапки");
    label(&upper, "Label1", 16, 90, "Текст шапки");
    make<ui::Memo>(&upper, "Memo1", 16, 108, 530, 176);

    auto& central = make<ui::GroupBox>(&box, "GroupBox1", 0, 310, 565, 700);
    central.setCaption("Центральная часть формы");
    check(&central, "CheckBox1", 24, "Отображать цену")->setChecked(true);
    label(&central, "Label5", 16, 54, "Шрифт");
    label(&central, "Label6", 16, 90, "Размер шрифта таблицы");
    label(&central, "Label19", 16, 126, "Текст заголовка");
    make<ui::Edit>(&central, "Edit6", 16, 144, 530, 24);
    for (ui::Label* heading : {label(&central, "Label9", 16, 190, "Параметры таблицы №1"),
                               label(&central, "Label10", 16, 400, "Параметры таблицы №2")}) {
        // Bold comes before the fit, since bold text is wider and the label would otherwise keep
        // the width of the plain caption.
        heading->font.bold = true;
        heading->fitToCaption();
    }
    // Column titles above column widths, one column beside the other.
    label(&central, "Label17", 16, 220, "Заголовок столбца №1");
    label(&central, "Label18", 196, 220, "Заголовок столбца №2");
    label(&central, "Label3", 16, 300, "Ширина столбца №1");
    label(&central, "Label7", 196, 300, "Ширина столбца №2");
    label(&central, "Label14", 16, 430, "Заголовок столбца №1");
    label(&central, "Label15", 196, 430, "Заголовок столбца №2");
    label(&central, "Label16", 376, 430, "Заголовок столбца №3");
    // Columns start at 16, 196 and 376, 180 apart; 376 + 170 ends at 546, level with the 530 wide
    // fields that start at 16.
    make<ui::Edit>(&central, "Edit11", 376, 448, 170, 24);
    label(&central, "Label11", 16, 510, "Ширина столбца №1");
    label(&central, "Label12", 196, 510, "Ширина столбца №2");
    label(&central, "Label13", 376, 510, "Ширина столбца №3");

    auto& lower = make<ui::GroupBox>(&box, "GroupBox3", 0, 1020, 565, 280);
    lower.setCaption("Нижняя часть формы");
    label(&lower, "Label8", 16, 24, "Размер шрифта нижней части");
    label(&lower, "Label2", 16, 60, "Текст в нижней части");
    make<ui::Memo>(&lower, "Memo3", 16, 78, 530, 186);
    // Stays last, after every control has been made.
    indexControls();
}

}  // namespace quotaris
