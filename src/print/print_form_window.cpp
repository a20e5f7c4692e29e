/*
 * Builds the settings window for the printed quotation and hands its contents over as one
 * PrintFormValues. The constructor creates the controls with their starting values and connects
 * the handlers. Activation fills two titles from the main window if they are blank, and one button
 * restores the layout defaults. The preview button starts the print command on the main window,
 * which comes back here through printFormValues() to read the controls. No copy of the settings is
 * kept, so a change in a control counts from the next print on.
 */
#include "print/print_form_window.h"

#include "shell/main_window.h"

namespace quotaris {

namespace {
// Sizes are bare numbers because ComposeQuotationDocument() appends "pt" itself.
const char* const kSizes[] = {"5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};

// Fills a box with the shared size list and then sets its starting text; the box is handed in
// already created, since its name, parent and place differ per group.
ui::ComboBox& sizeBox(ui::ComboBox& box, const char* text) {
    for (const char* s : kSizes) box.Items.add(s);
    box.setText(text);
    return box;
}
}  // namespace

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
    // Returns a pointer so that the two table headings can be collected in a list and styled in
    // one loop below.
    auto label = [&](ui::Control* group, const char* name, int l, int t, const char* caption) {
        return &makeLabel(group, name, l, t, caption);
    };
    auto check = [&](ui::Control* group, const char* name, int t, const char* caption) {
        auto& c = make<ui::CheckBox>(group, name, 16, t, 300, 17);
        c.setCaption(caption);
        return &c;
    };

    // The groups are placed by fixed numbers: this one covers 0 to 300, the next 310 to 1010, the
    // last 1020 to 1300, with gaps of 10. Making one taller means moving those below it.
    auto& upper = make<ui::GroupBox>(&box, "GroupBox2", 0, 0, 565, 300);
    upper.setCaption("Верхняя часть формы");
    check(&upper, "CheckBox3", 24, "Отображать шапку");
    label(&upper, "Label4", 16, 54, "Размер шрифта шапки");
    label(&upper, "Label1", 16, 90, "Текст шапки");
    sizeBox(make<ui::ComboBox>(&upper, "ComboBox3", 250, 50, 80, 24), "8");
    make<ui::Memo>(&upper, "Memo1", 16, 108, 530, 176);

    auto& central = make<ui::GroupBox>(&box, "GroupBox1", 0, 310, 565, 700);
    central.setCaption("Центральная часть формы");
    check(&central, "CheckBox1", 24, "Отображать цену")->setChecked(true);
    label(&central, "Label5", 16, 54, "Шрифт");
    auto& family = make<ui::ComboBox>(&central, "ComboBox1", 250, 50, 200, 24);
    for (const char* f : {"Arial", "Times New Roman", "MS Sans Serif"}) family.Items.add(f);
    family.setText("Times New Roman");
    label(&central, "Label6", 16, 90, "Размер шрифта таблицы");
    sizeBox(make<ui::ComboBox>(&central, "ComboBox2", 250, 86, 80, 24), "9");
    label(&central, "Label19", 16, 126, "Текст заголовка");
    make<ui::Edit>(&central, "Edit6", 16, 144, 530, 24);
    for (ui::Label* heading : {label(&central, "Label9", 16, 190, "Параметры таблицы №1"),
                               label(&central, "Label10", 16, 400, "Параметры таблицы №2")}) {
        // The font is set before the fit, because bold letters are wider and a label fitted
        // earlier would be too narrow.
        heading->font.bold = true;
        heading->fitToCaption();
    }
    // Column titles above column widths, one column beside the other.
    label(&central, "Label17", 16, 220, "Заголовок столбца №1");
    label(&central, "Label18", 196, 220, "Заголовок столбца №2");
    make<ui::Edit>(&central, "Edit7", 16, 238, 170, 24);
    make<ui::Edit>(&central, "Edit8", 196, 238, 170, 24);
    label(&central, "Label3", 16, 300, "Ширина столбца №1");
    label(&central, "Label7", 196, 300, "Ширина столбца №2");
    // Widths are kept as text with a decimal comma and reach the document's width attributes as
    // typed. Button1Click() repeats these starting values, so change both places together.
    make<ui::Edit>(&central, "Edit1", 16, 318, 170, 24).setText("200");
    make<ui::Edit>(&central, "Edit2", 196, 318, 170, 24).setText("499,5");
    label(&central, "Label14", 16, 430, "Заголовок столбца №1");
    label(&central, "Label15", 196, 430, "Заголовок столбца №2");
    label(&central, "Label16", 376, 430, "Заголовок столбца №3");
    make<ui::Edit>(&central, "Edit9", 16, 448, 170, 24);
    make<ui::Edit>(&central, "Edit10", 196, 448, 170, 24);
    make<ui::Edit>(&central, "Edit11", 376, 448, 170, 24);
    label(&central, "Label11", 16, 510, "Ширина столбца №1");
    label(&central, "Label12", 196, 510, "Ширина столбца №2");
    label(&central, "Label13", 376, 510, "Ширина столбца №3");
    make<ui::Edit>(&central, "Edit3", 16, 528, 170, 24).setText("200");
    make<ui::Edit>(&central, "Edit4", 196, 528, 170, 24).setText("499,5");
    make<ui::Edit>(&central, "Edit5", 376, 528, 170, 24).setText("60");

    auto& lower = make<ui::GroupBox>(&box, "GroupBox3", 0, 1020, 565, 280);
    lower.setCaption("Нижняя часть формы");
    label(&lower, "Label8", 16, 24, "Размер шрифта нижней части");
    label(&lower, "Label2", 16, 60, "Текст в нижней части");
    sizeBox(make<ui::ComboBox>(&lower, "ComboBox4", 250, 20, 80, 24), "8");
    make<ui::Memo>(&lower, "Memo3", 16, 78, 530, 186);

    // The print command's scratch space for the header and footer lines.
    add<ui::Memo>(nullptr, "Memo2").Visible = false;
    add<ui::Memo>(nullptr, "Memo4").Visible = false;
    // The controls are all created above this call, and numbered lookups such as Button(1) come
    // after it; a new control goes above it to keep that order.
    indexControls();

    OnActivate = [this] { FormActivate(); };
    Button(1).OnClick = [this] { Button1Click(); };
    Button(2).OnClick = [this] { Button2Click(); };
    box.OnMouseWheelDown = [this](bool& handled) { ScrollBox1MouseWheelDown(handled); };
    box.OnMouseWheelUp = [this](bool& handled) { ScrollBox1MouseWheelUp(handled); };
}

// Only blank titles are filled, so text typed by the user survives, while a title that was cleared
// comes back at the next activation. printFormValues() doesn't do this filling itself.
void TForm29::FormActivate() {
    for (int n = 1; n <= 11; ++n) Edit(n).Centered = true;
    TForm1& main = *windows().Form1;
    if (Edit(6).text().empty()) Edit(6).setText(main.productTitle().caption());
    if (Edit(11).text().empty()) Edit(11).setText(main.printPriceTitle());
}

// Restores widths, font family and sizes to what the constructor sets. Titles, check boxes and the
// header and footer texts stay as they are.
void TForm29::Button1Click() {
    Edit(1).setText("200");
    Edit(2).setText("499,5");
    Edit(3).setText("200");
    Edit(4).setText("499,5");
    Edit(5).setText("60");
    ComboBox(1).setText("Times New Roman");
    ComboBox(2).setText("9");
    ComboBox(3).setText("8");
    ComboBox(4).setText("8");
}

// Nothing has to be stored first: the print command reads this window's controls directly.
void TForm29::Button2Click() { windows().Form1->N3->click(); }

// The up handler passes the same step negated, so one constant governs both directions: with a
// step of 15, four notches move the box by 60.
void TForm29::ScrollBox1MouseWheelDown(bool& handled) {
    ScrollBox(1).scrollBy(kWheelStep);
    handled = true;
}

void TForm29::ScrollBox1MouseWheelUp(bool& handled) {
    ScrollBox(1).scrollBy(-kWheelStep);
    handled = true;
}

// Copies the control texts unchecked; the composer replaces unusable fonts and sizes and escapes
// the other texts.
PrintFormValues TForm29::printFormValues() const {
    PrintFormValues v;
    v.showHeader = CheckBox(3).checked();
    v.showPriceColumn = CheckBox(1).checked();
    v.fontFamily = ComboBox(1).text();
    v.tableFontSize = ComboBox(2).text();
    v.headerFontSize = ComboBox(3).text();
    v.footerFontSize = ComboBox(4).text();
    v.titleText = Edit(6).text();
    v.infoColumnTitle1 = Edit(7).text();
    v.infoColumnTitle2 = Edit(8).text();
    // Control numbers don't follow the column order: the information table takes widths from edits
    // 1 and 2 and titles from 7 and 8, the parameter table widths from 3 to 5 and titles from 9 to
    // 11.
    v.infoColumnWidth1 = Edit(1).text();
    v.infoColumnWidth2 = Edit(2).text();
    v.paramColumnTitle1 = Edit(9).text();
    v.paramColumnTitle2 = Edit(10).text();
    v.priceColumnTitle = Edit(11).text();
    v.paramColumnWidth1 = Edit(3).text();
    v.paramColumnWidth2 = Edit(4).text();
    v.priceColumnWidth = Edit(5).text();
    return v;
}

}  // namespace quotaris
