// The print form settings window: what the quotation looks like. The
// settings live only in its controls.
#pragma once

#include "print/quotation_document.h"
#include "shell/window.h"

namespace quotaris {

class TForm29 : public Window {
public:
    TForm29(ui::Application& app, WindowSet& windows);

    void FormActivate();
    void Button1Click();  // the layout defaults
    void Button2Click();  // the print command, as its menu item runs it
    void ScrollBox1MouseWheelDown(bool& handled);
    void ScrollBox1MouseWheelUp(bool& handled);

    // The controls the other windows fill or read.
    ui::Button& previewButton() const { return Button(2); }     // its caption titles the preview window
    ui::CheckBox& showPriceBox() const { return CheckBox(1); }  // the price column printed
    ui::Edit& titleEdit() const { return Edit(6); }             // the quotation's title
    ui::Edit& priceTitleEdit() const { return Edit(11); }       // the price column's title
    ui::Memo& headerText() const { return Memo(1); }
    ui::Memo& footerText() const { return Memo(3); }
    // The print command's scratch space for the chosen header and footer lines.
    ui::Memo& headerScratch() const { return Memo(2); }
    ui::Memo& footerScratch() const { return Memo(4); }

    // The settings as the controls hold them now.
    PrintFormValues printFormValues() const;

    static constexpr int kWheelStep = 15;
};

}  // namespace quotaris
