/*
 * Creates the program's windows and ties them together through one shared window set.
 * createWindowSet builds the forms in a fixed order and records their addresses, and each form
 * receives the set so that it can reach the others later. The edition passed in is stored in the
 * set before the first form is made.
 */
#include "shell/windows.h"

#include <stdexcept>

#include "editmode/password_windows.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {

namespace {
// The product strings "1" and "2" are the values that TForm1's isMaker and isViewer test for; the
// client mark is set at build time.
Edition builtEdition(const char* product) {
    Edition e;
    e.product = product;
#ifdef QUOTARIS_CLIENT_EDITION
    e.client = "жрд";
#endif
    return e;
}
}  // namespace

Edition makerEdition() { return builtEdition("1"); }
Edition viewerEdition() { return builtEdition("2"); }

// Both arrays are indexed by the slot number itself, so slot 21 is dialogB[21], not dialogB[0].
// Slots 0 and 31 throw.
OptionDialog& WindowSet::optionDialog(int slot) const {
    if (slot >= 1 && slot <= 20) return *dialogA[static_cast<std::size_t>(slot)];
    if (slot >= 21 && slot <= 30) return *dialogB[static_cast<std::size_t>(slot)];
    throw std::out_of_range("no option dialog for slot " + std::to_string(slot));
}

std::unique_ptr<WindowSet> createWindowSet(ui::Application& app, const Edition& edition) {
    // Allocated first, so its address stays fixed while the forms keep references to it. During a
    // form's constructor, the pointers to forms created later are not yet filled.
    auto w = std::unique_ptr<WindowSet>(new WindowSet{app, edition});
    w->Form1 = &app.createForm<TForm1>(*w);
    w->Form2 = &app.createForm<TForm2>(*w);
    w->Form3 = &app.createForm<TForm3>(*w);
    w->Form4 = &app.createForm<TForm4>(*w);
    // The name's number is the slot plus 5: slot 2 gives 7 and slot 20 gives 25.
    for (int slot = 2; slot <= 20; ++slot)
        w->dialogA[static_cast<std::size_t>(slot)] =
            &app.createForm<OptionDialogA>(*w, DialogBinding{slot, "Tform" + std::to_string(slot + 5)});
    w->dialogA[1] = &app.createForm<OptionDialogA>(*w, DialogBinding{1, "TForm6"});
    w->Form26 = &app.createForm<TForm26>(*w);
    w->Form27 = &app.createForm<TForm27>(*w);
    w->Form29 = &app.createForm<TForm29>(*w);
    // Here the offset is 9, so slots 21 to 30 take the numbers 30 to 39.
    for (int slot = 21; slot <= 30; ++slot)
        w->dialogB[static_cast<std::size_t>(slot)] =
            &app.createForm<OptionDialogB>(*w, DialogBinding{slot, "TForm" + std::to_string(slot + 9)});
    w->Form40 = &app.createForm<TForm40>(*w);
    w->Form28 = &app.createForm<TForm28>(*w);
    w->Form45 = &app.createForm<TForm45>(*w);
    w->Form46 = &app.createForm<TForm46>(*w);
    w->Form47 = &app.createForm<TForm47>(*w);
    return w;
}

}  // namespace quotaris
