/*
 * Plays a short text script against the live windows, so that they reach a wanted state without a
 * person at the controls. runScreenshotSteps cuts the script at blanks, split cuts each step at
 * its colons, and one if chain picks the control to click or fill. Steps run in the order written,
 * and each one acts on the state the earlier ones left.
 */
#include "app/screenshot_steps.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "pricetable/list_editor_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/windows.h"

namespace quotaris {
namespace {

// An empty part in the middle is kept, but nothing is added after a final separator: "name:3:"
// gives two parts, so the name step does not match it.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

}  // namespace

void runScreenshotSteps(WindowSet& w, const std::string& steps) {
    TForm1& m = *w.Form1;
    std::istringstream in(steps);
    std::string step;
    while (in >> step) {
        const std::vector<std::string> f = split(step, ':');
        // atoi gives 0 for text that is not a number and slotOk refuses 0, so "yesno:x" ends in
        // the unknown step message.
        const int k = f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
        const bool slotOk = k >= 1 && k <= kListSlots;
        if (f[0] == "edit") m.enterEditMode();
        else if (f[0] == "leave") m.leaveEditMode();
        else if (f[0] == "add" && k >= 2 && slotOk) m.rowAddButton(k).userClick();
        else if (f[0] == "name" && slotOk && f.size() > 2) m.nameEdit(k).userSetText(f[2]);
        else if (f[0] == "yesno" && slotOk) m.toYesNoButton(k).userClick();
        else if (f[0] == "option" && slotOk) m.toOptionButton(k).userClick();
        else if (f[0] == "free" && slotOk) m.toFreeTextButton(k).userClick();
        else if (f[0] == "list" && slotOk && f.size() > 2) {
            m.editListButton(k).userClick();
            std::string lines;
            for (const std::string& v : split(f[2], ',')) lines += v + "\n";
            w.Form3->valueList(k).userSetText(lines);
            w.Form3->applyButton().userClick();
        } else if (f[0] == "pick" && slotOk && f.size() > 2) {
            const int i = m.valueBox(k).Items.indexOf(f[2]);
            // A value the list does not hold is passed over without a message.
            if (i >= 0) m.valueBox(k).userPick(i);
        } else if (f[0] == "tick" && slotOk) m.yesNoBox(k).userClick();
        else if (f[0] == "lang" && f.size() > 1 && f[1] == "ru") m.switchToRussian();
        else if (f[0] == "lang" && f.size() > 1 && f[1] == "en") m.switchToEnglish();
        else if (f[0] == "lang" && f.size() > 1 && f[1] == "zh") m.switchToChinese();
        else if (f[0] == "rule" && f.size() > 4) {
            for (int i = 1; i <= 4; ++i) w.Form4->ruleBox(i).setText(f[static_cast<std::size_t>(i)]);
            w.Form4->writeRuleButton().click();
        } else std::fprintf(stderr, "screenshot: unknown step %s\n", step.c_str());
    }
}

}  // namespace quotaris
