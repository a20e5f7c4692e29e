// The print form settings window: activation, defaults, preview button,
// wheel, and typed values reaching the quotation as typed.
#include "print_fixture.h"

namespace quotaris::testing {
namespace {

// The values are read before the form has been shown, so they are what a print run gets when
// nobody opened the settings. The title is still empty at this point while the price title is set;
// activation, tested next, fills the title.
TEST_F(PrintTest, SettingsStartFromTheFormDefaults) {
    const PrintFormValues v = form().printFormValues();
    EXPECT_FALSE(v.showHeader);
    EXPECT_TRUE(v.showPriceColumn);
    EXPECT_EQ(v.fontFamily, "Times New Roman");
    EXPECT_EQ(v.tableFontSize, "9");
    EXPECT_EQ(v.headerFontSize, "8");
    EXPECT_EQ(v.footerFontSize, "8");
    EXPECT_EQ(v.infoColumnWidth1, "200");
    EXPECT_EQ(v.infoColumnWidth2, "499,5");
    EXPECT_EQ(v.paramColumnWidth1, "200");
    EXPECT_EQ(v.paramColumnWidth2, "499,5");
    EXPECT_EQ(v.priceColumnWidth, "60");
    EXPECT_EQ(v.titleText, "");
    EXPECT_EQ(v.priceColumnTitle, "Цена, RUB");  // written at start-up
    EXPECT_EQ(form().ComboBox(1).Items.items(),
              (std::vector<std::string>{"Arial", "Times New Roman", "MS Sans Serif"}));
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(form().ComboBox(n).Items.items(),
                  (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_FALSE(form().Memo(2).Visible);
    EXPECT_FALSE(form().Memo(4).Visible);
}

TEST_F(PrintTest, ActivationFillsAnEmptyTitleAndPriceTitle) {
    settings().showForm();
    settings().SpeedButton(1).userClick();
    EXPECT_TRUE(form().Visible);
    EXPECT_EQ(form().Edit(6).text(), main().Label(8).caption());
    // Without this check the equality above would also hold if both texts were empty and nothing
    // had been filled in.
    EXPECT_FALSE(form().Edit(6).text().empty());
    for (int n = 1; n <= 11; ++n) EXPECT_TRUE(form().Edit(n).Centered) << n;

    form().Edit(6).userSetText("Мой заголовок");
    form().Edit(11).userSetText("");
    // Going to the settings window and back shows the form anew. The typed title survives that,
    // the emptied price title comes back: only an empty text is filled.
    settings().showForm();
    form().showForm();
    EXPECT_EQ(form().Edit(6).text(), "Мой заголовок");
    EXPECT_EQ(form().Edit(11).text(), "Цена, RUB");

    // A title of blanks is not empty.
    form().Edit(11).userSetText("  ");
    settings().showForm();
    form().showForm();
    EXPECT_EQ(form().Edit(11).text(), "  ");

    // The language changes before the text is emptied, so the text filled in must be the English
    // one and cannot be left over from start-up.
    main().switchToEnglish();
    form().Edit(11).userSetText("");
    settings().showForm();
    form().showForm();
    EXPECT_EQ(form().Edit(11).text(), "Price, RUB");
}

TEST_F(PrintTest, DefaultsButtonRestoresOnlyTheLayout) {
    form().showForm();
    // Each text control gets a value of its own, so one that is reset, kept or exchanged by
    // mistake shows. The button must put back Edits 1 to 5, the four combo boxes and CheckBox(1);
    // Edits 6 to 11, the memos and CheckBox(3) must keep what was entered.
    for (int n = 1; n <= 11; ++n) form().Edit(n).userSetText("e" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) form().ComboBox(n).userSetText("c" + std::to_string(n));
    form().Memo(1).userSetText("head");
    form().Memo(3).userSetText("foot");
    form().CheckBox(1).userClick();
    form().CheckBox(3).userClick();
    form().Button(1).userClick();
    const std::vector<std::string> edits = {"200", "499,5", "200", "499,5", "60", "e6", "e7", "e8", "e9", "e10", "e11"};
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(form().Edit(n).text(), edits[n - 1]) << n;
    EXPECT_EQ(form().ComboBox(1).text(), "Times New Roman");
    EXPECT_EQ(form().ComboBox(2).text(), "9");
    EXPECT_EQ(form().ComboBox(3).text(), "8");
    EXPECT_EQ(form().ComboBox(4).text(), "8");
    // A memo ends its last line too, so "head" reads back with CR LF after it.
    EXPECT_EQ(form().Memo(1).text(), "head\r\n");
    EXPECT_EQ(form().Memo(3).text(), "foot\r\n");
    EXPECT_FALSE(form().CheckBox(1).checked());
    EXPECT_TRUE(form().CheckBox(3).checked());
}

TEST_F(PrintTest, PreviewButtonGivesTheMenuCommandsDocument) {
    listSlot(1, "L", {"V"});
    main().valueBox(1).setText("V");
    form().showForm();
    form().Button(2).userClick();
    ASSERT_EQ(p.preview.documents.size(), 1u);
    EXPECT_TRUE(form().Visible);
    EXPECT_EQ(p.preview.documents[0], print());
}

TEST_F(PrintTest, WheelScrollsFifteenPixelsAndStopsAtBothEnds) {
    form().showForm();
    ui::ScrollBox& box = form().ScrollBox(1);
    ASSERT_GT(box.maxScroll(), 15);
    box.userWheel(-1);
    EXPECT_EQ(box.scrollPos(), 0);
    // A positive count goes down: one notch to 15, two more to 15 + 30 = 45, one back to 30. From
    // there 1000 notches would reach 15030, so the position stops at maxScroll().
    box.userWheel(1);
    EXPECT_EQ(box.scrollPos(), 15);
    box.userWheel(2);
    EXPECT_EQ(box.scrollPos(), 45);
    box.userWheel(-1);
    EXPECT_EQ(box.scrollPos(), 30);
    box.userWheel(1000);
    EXPECT_EQ(box.scrollPos(), box.maxScroll());
    box.userWheel(1);
    EXPECT_EQ(box.scrollPos(), box.maxScroll());
    box.userWheel(-1000);
    EXPECT_EQ(box.scrollPos(), 0);
}

TEST_F(PrintTest, TypedSizesAndWidthsPrintAsTyped) {
    form().showForm();
    // 20 is not in the list of 5 to 14, yet it is printed. "abc" as the header size gives the
    // default 8 in the style sheet, while "abc" as a width goes into the attribute unchanged,
    // followed by the blank that the first column's width has in the document. An empty width
    // prints as an empty attribute.
    form().ComboBox(2).userSetText("20");
    form().ComboBox(3).userSetText("abc");
    form().Edit(1).userSetText("abc");
    form().Edit(5).userSetText("");
    form().ComboBox(1).userSetText("Arial");
    const std::string doc = print();
    EXPECT_NE(doc.find("font-family:Arial;font-size:20pt}.z1 { font-family:Arial;font-size:8pt}"), std::string::npos);
    EXPECT_NE(doc.find("<table><tr><td width=\"abc \" cellpadding"), std::string::npos);
    EXPECT_NE(doc.find("<td width=\"\" cellpadding=\"0\" cellspacing=\"0\" th align=\"center\">Цена, RUB"),
              std::string::npos);
    // The window keeps every text as typed.
    EXPECT_EQ(form().ComboBox(3).text(), "abc");
}

}  // namespace
}  // namespace quotaris::testing
