// A started program with helpers that set up the main window as a loaded
// project would have it, run the print command as a person does and pick
// pieces out of the document.
#pragma once

#include <string>

#include "options/option_dialog_a.h"
#include "print/quotation_document.h"
#include "print/print_form_window.h"
#include "shell_support.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "slot_fixture.h"

namespace quotaris::testing {

const std::string kCell = R"(<td cellpadding="0" cellspacing="0">)";
const std::string kPriceCell = R"(<td cellpadding="0" cellspacing="0" align="center">)";

class PrintWorld : public SlotWorld {
public:
    PrintWorld() {
        main().step(TForm1::Step::StartUp).start();
        startUp(p);
        main().showForm();
    }

    TForm29& form() const { return *p.windows->Form29; }
    TForm40& settings() const { return *p.windows->Form40; }
    OptionDialogA& dialog(int k) const { return static_cast<OptionDialogA&>(main().dialogWindow(k)); }

    void language(const std::string& text) { settings().ComboBox(1).setText(text); }

    void freeTextSlot(int k, const std::string& name, const std::string& text) {
        listSlot(k, name, {});
        main().valueBox(k).Visible = false;
        main().freeTextEdit(k).Visible = true;
        main().freeTextEdit(k).setText(text);
    }

    // Chooses "Печать" in the menu "Файл"; returns the document shown.
    std::string print() {
        std::size_t before = p.preview.documents.size();
        main().N3->userClick();
        EXPECT_EQ(p.preview.documents.size(), before + 1);
        return p.preview.documents.empty() ? std::string() : p.preview.documents.back();
    }

    // The value cell of the row named name, up to the row's end; "" without one.
    static std::string valueCell(const std::string& doc, const std::string& name) {
        const std::string start = "<tr>" + kCell + name + "</tr>" + kCell;
        std::size_t at = doc.find(start);
        if (at == std::string::npos) return "";
        at += start.size();
        std::size_t end = doc.find("<tr>", at);
        if (end == std::string::npos) end = doc.find("</table>", at);
        return doc.substr(at, end - at);
    }
    static bool hasRow(const std::string& doc, const std::string& name) {
        return doc.find("<tr>" + kCell + name + "</tr>") != std::string::npos;
    }
};

class PrintTest : public ::testing::Test, public PrintWorld {};

}  // namespace quotaris::testing
