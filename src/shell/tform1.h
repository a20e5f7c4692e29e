// The main window: product title, information rows, the thirty parameter
// slot rows, the bottom panel, the main menu, the edit toolbar and the hidden
// command buttons and deferred steps the other windows call.
#pragma once

#include <array>
#include <string>

#include "shell/catalog.h"
#include "shell/window.h"
#include "slots/slot_binding.h"

namespace quotaris {

class TForm1 : public Window {
public:
    TForm1(ui::Application& app, WindowSet& windows);

    ui::ToolBar* ToolBar1 = nullptr;
    ui::WebBrowser* WebBrowser1 = nullptr;
    ui::MenuItem *File1 = nullptr, *N2 = nullptr, *Open = nullptr, *N1 = nullptr, *N3 = nullptr,
                 *N8 = nullptr, *Edit56 = nullptr;

    // Slot K's controls.
    const SlotBinding& slot(int k) const { return slotBinding(k); }
    ui::Edit& nameEdit(int k) const { return Edit(slot(k).nameEdit); }
    ui::ComboBox& valueBox(int k) const { return ComboBox(k); }
    ui::CheckBox& yesNoBox(int k) const { return CheckBox(k); }
    ui::SpeedButton& chooseButton(int k) const { return SpeedButton(slot(k).chooseButton); }
    ui::Edit& freeTextEdit(int k) const { return Edit(slot(k).freeTextEdit); }
    ui::Edit& priceEdit(int k) const { return Edit(slot(k).priceEdit); }
    ui::Edit& quantityEdit(int k) const { return Edit(slot(k).quantityEdit); }

    // Per-slot values kept outside the controls (index = slot).
    std::array<std::string, kSlots + 1> SavedSelection{};
    std::array<std::string, kSlots + 1> ArticleFragment{};
    std::array<double, kSlots + 1> SlotPriceValue{};
    std::string ArticlePrefixCopy, ArticleSuffixCopy;
    std::string LoadPath;

    bool isMaker() const { return Edit(117).text() == "1"; }
    bool isViewer() const { return Edit(117).text() == "2"; }
    bool isClientEdition() const { return Edit(140).text() == "жрд"; }

    // --- Program entry and creation
    void FormCreate();
    static std::string ReadSystemLanguageName(ui::Application& app);
    // Layout rules run by the creation handler.
    void layOutFrame();
    void layOutInfoRows();
    void layOutSlotRows();
    void layOutHeadings();
    void layOutBottomPanel();
    void Button72Click();
    void ScrollBoxWheel(int box, bool down);

    // --- Option dialogs
    void chooseClick(int k);

    // --- Message catalogue and language switches (shell/catalog.cpp, shell/language.cpp)
    void defineMessageTexts();
    void bindLanguageSwitches();
    void Button68Click();  // Russian
    void Button67Click();  // English
    void Button74Click();  // Chinese
    void applyLanguage(Language language);
    void relayOutBottomPanel(Language language);

    // --- Start-up step, settings, menu and toolbar commands, information rows
    //     (shell/startup.cpp, shell/commands.cpp, slots/info_rows.cpp)
    void bindShellCommands();
    void Timer1Timer();
    void Timer42Timer();
    // The main window's file dialogs; each keeps the last file name as its next proposal.
    ui::FileDialogOptions OpenDialog1, SaveDialog1;
    // A Yes/No question titled caption; captionList names the Yes and No buttons
    // ("Да, Нет"); a missing caption leaves the platform's. Returns 6 for Yes.
    static int ConfirmDialog(ui::Application& app, const std::string& text, const std::string& caption,
                             const std::string& captionList);
    void N2Click();
    void OpenClick();
    void N1Click();
    void Edit56Click();
    void N8Click();
    void SpeedButton4Click();
    void SpeedButton183Click();
    void SpeedButton5Click();
    void SpeedButton292Click();
    void bindInfoRows();
    // Information rows 2..7: add (SpeedButton29Click..SpeedButton34Click) and
    // delete (SpeedButton22Click..SpeedButton27Click); the row count step.
    void InfoRowAddClick(int row);
    void InfoRowDeleteClick(int row);
    void Timer40Timer();
    // Headings 1..3 (product title, information, parameters): start
    // (SpeedButton20/79/80Click) and apply (SpeedButton81/82/251Click).
    void HeadingStartClick(int heading);
    void HeadingApplyClick(int heading);

    // --- Parameter slots and pricing (slots/*.cpp)
    void bindSlotEvents();

private:
    void defineWindow();
    void bindHandlers();
};

}  // namespace quotaris
