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

    // The settings as the controls hold them now.
    PrintFormValues printFormValues() const;

    static constexpr int kWheelStep = 15;
};

}  // namespace quotaris
