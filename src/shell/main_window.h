// The main window: product title, information rows, the thirty parameter
// slot rows, the bottom panel, the main menu, the edit toolbar and the hidden
// command buttons and deferred steps the other windows call.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/catalog.h"
#include "rules/rule_index.h"
#include "slots/price_lookup.h"
#include "shell/window.h"
#include "slots/slot_binding.h"

namespace quotaris {

// The program's name: the main window's caption and the title of the
// project files' own questions and notices.
inline constexpr char kProgramName[] = "Quotaris";

class OptionDialog;
struct PendingLoad;
class ProjectReader;
struct ProjectCipherSettings;
struct StagingFileGuard;

class TForm1 : public Window {
public:
    TForm1(ui::Application& app, WindowSet& windows);

    ui::ToolBar* ToolBar1 = nullptr;
    ui::WebBrowser* WebBrowser1 = nullptr;
    ui::MenuItem *File1 = nullptr, *N2 = nullptr, *Open = nullptr, *N1 = nullptr, *N3 = nullptr, *N8 = nullptr,
                 *Edit56 = nullptr;

    // Slot K's controls.
    const SlotBinding& slot(int k) const { return slotBinding(k); }
    ui::Edit& nameEdit(int k) const { return Edit(slot(k).nameEdit); }
    ui::ComboBox& valueBox(int k) const { return ComboBox(k); }
    ui::CheckBox& yesNoBox(int k) const { return CheckBox(k); }
    ui::SpeedButton& chooseButton(int k) const { return SpeedButton(slot(k).chooseButton); }
    ui::Edit& freeTextEdit(int k) const { return Edit(slot(k).freeTextEdit); }
    ui::Edit& priceEdit(int k) const { return Edit(slot(k).priceEdit); }
    ui::Edit& quantityEdit(int k) const { return Edit(slot(k).quantityEdit); }
    ui::SpeedButton& quantityMinusButton(int k) const { return SpeedButton(slot(k).minusButton); }
    ui::SpeedButton& quantityPlusButton(int k) const { return SpeedButton(slot(k).plusButton); }
    // The switch to the yes/no kind; slots 21-30 keep a hidden one as their price's anchor.
    ui::SpeedButton& toYesNoButton(int k) const { return SpeedButton(slot(k).toYesNo); }
    ui::SpeedButton& toOptionButton(int k) const { return SpeedButton(slot(k).toOption); }
    ui::SpeedButton& toFreeTextButton(int k) const { return SpeedButton(slot(k).toFreeText); }
    ui::SpeedButton& editListButton(int k) const { return SpeedButton(slot(k).editListButton); }
    ui::SpeedButton& rowAddButton(int k) const { return SpeedButton(slot(k).addButton); }  // rows 2..30

    // Information row R's (1..7) name and value, and its delete and add buttons (rows 2..7).
    static constexpr int kInfoRows = 7;
    ui::Edit& infoNameEdit(int row) const { return Edit(20 + row); }
    ui::Edit& infoValueEdit(int row) const { return Edit(27 + row); }
    ui::SpeedButton& infoRowDeleteButton(int row) const { return SpeedButton(20 + row); }
    ui::SpeedButton& infoRowAddButton(int row) const { return SpeedButton(27 + row); }

    // The labels of the title, the price heading and the bottom panel, by what each shows.
    ui::Label& productTitle() const { return Label(8); }
    ui::Label& priceHeading() const { return Label(3); }        // "Цена,"
    ui::Label& priceCurrencyLabel() const { return Label(2); }  // the currency after the price heading
    ui::Label& quantityCaption() const { return Label(9); }     // "Количество:"
    ui::Label& sumCaption() const { return Label(4); }          // "СУММА:"
    ui::Label& totalLabel() const { return Label(5); }          // the total
    ui::Label& sumCurrencyLabel() const { return Label(10); }   // the currency after the total
    ui::Label& articleCaption() const { return Label(1); }      // "Артикул:"
    // The quantity column's heading.
    ui::Panel& quantityHeading() const { return Panel(3); }
    // The price heading, its currency and the sum line, shown or hidden together.
    void showPriceLabels(bool show) {
        for (ui::Label* l : {&priceCurrencyLabel(), &priceHeading(), &sumCaption(), &totalLabel(), &sumCurrencyLabel()})
            l->Visible = show;
    }
    // The print form's price column title: "<price heading> <currency>".
    std::string printPriceTitle() const { return priceHeading().caption() + " " + priceCurrencyLabel().caption(); }

    // Per-slot values kept outside the controls (index = slot).
    std::array<std::string, kSlots + 1> SavedSelection{};
    std::array<std::string, kSlots + 1> ArticleFragment{};
    std::array<double, kSlots + 1> SlotPriceValue{};
    std::string ArticlePrefixCopy, ArticleSuffixCopy;
    std::string LoadPath;

    // --- State held by hidden edits (and the article edit), by what each holds.
    // The edition marker fixed when the program is built: "1" Maker, "2" Viewer.
    enum class Edition { Maker, Viewer, Unknown };
    ui::Edit& editionMarker() const { return Edit(117); }
    Edition edition() const {
        const std::string& marker = editionMarker().text();
        return marker == "1" ? Edition::Maker : marker == "2" ? Edition::Viewer : Edition::Unknown;
    }
    bool isMaker() const { return edition() == Edition::Maker; }
    bool isViewer() const { return edition() == Edition::Viewer; }
    // The client word fixed when the program is built; "жрд" is the client edition.
    ui::Edit& clientMarker() const { return Edit(140); }
    bool isClientEdition() const { return clientMarker().text() == "жрд"; }
    // The article code, shown after "Артикул:".
    ui::Edit& articleCode() const { return Edit(35); }
    // The sum as written beside "СУММА:"; its change starts the overall-quantity step.
    ui::Edit& sumText() const { return Edit(139); }
    // The edit password's verifier; empty while no password is set.
    ui::Edit& editPassword() const { return Edit(155); }
    // "11" once the parameter names have passed their check.
    ui::Edit& nameCheckFlag() const { return Edit(146); }
    bool nameCheckPassed() const { return nameCheckFlag().text() == "11"; }
    // The rule value that stands for a ticked yes/no box ("V").
    ui::Edit& tickMark() const { return Edit(102); }
    // The system locale's language name, read at creation.
    ui::Edit& systemLanguageName() const { return Edit(156); }
    // The quotation's unit word in the interface language.
    ui::Edit& unitWord() const { return Edit(154); }
    // Message texts in the interface language; each value is its edit's number.
    enum class Message {
        // error box
        ErrorTitle = 104,
        EmptyLine = 115,
        EmptyName = 116,
        // new project
        NewProjectQuestion = 141,
        NewProjectTitle = 142,
        YesNoCaptions = 143,
        // name check
        SameLines = 145,
        LineIsListValue = 147,
        LineIsBoxCaption = 148,
        EmptyList = 149,
    };
    ui::Edit& message(Message m) const { return Edit(static_cast<int>(m)); }

    // --- Program entry and creation
    void FormCreate();
    static std::string ReadSystemLanguageName(ui::Application& app);
    // Layout rules run by the creation handler.
    void layOutFrame();
    void layOutInfoRows();
    void layOutSlotRows();
    void layOutHeadings();
    void layOutBottomPanel();
    void placeBottomPanel(bool placeQuantityLabel, bool sumRowShown);
    void Button72Click();
    // ScrollBox1MouseWheelDown, ScrollBox1MouseWheelUp, ScrollBox2MouseWheelDown,
    // ScrollBox2MouseWheelUp: 15 pixels a notch.
    void ScrollBoxWheel(int box, bool down);

    // --- Option dialogs
    // The "Выбрать" buttons of slots 1-30: SpeedButton77Click, SpeedButton143Click, SpeedButton144Click,
    // SpeedButton145Click, SpeedButton146Click, SpeedButton147Click, SpeedButton148Click, SpeedButton149Click,
    // SpeedButton150Click, SpeedButton151Click, SpeedButton152Click, SpeedButton153Click, SpeedButton154Click,
    // SpeedButton155Click, SpeedButton156Click, SpeedButton157Click, SpeedButton158Click, SpeedButton159Click,
    // SpeedButton160Click, SpeedButton161Click, SpeedButton19Click, SpeedButton21Click, SpeedButton28Click,
    // SpeedButton35Click, SpeedButton36Click, SpeedButton37Click, SpeedButton65Click, SpeedButton66Click,
    // SpeedButton67Click, SpeedButton68Click.
    void chooseClick(int k);

    // --- Message catalogue and language switches (shell/catalog.cpp, shell/language.cpp)
    void defineMessageTexts();
    void bindLanguageSwitches();
    void Button68Click();  // Russian
    void Button67Click();  // English
    void Button74Click();  // Chinese
    void applyLanguage(Language language);
    void relayOutBottomPanel(Language language);
    // The print form's price heading: "<sum label> <price heading>".
    void writePrintPriceTitle();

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
                             const std::string& captionList, ui::DefaultAnswer defaultAnswer = ui::DefaultAnswer::Yes);
    void N2Click();
    void OpenClick();
    void N1Click();
    void Edit56Click();
    void N8Click();
    void SpeedButton4Click();
    void SpeedButton183Click();
    void SpeedButton5Click();
    void SpeedButton292Click();
    // Open and autorun: Panel1, ScrollBox1 and ScrollBox2 shown, the Viewer's
    // start panel Panel4 hidden.
    void showProjectRegions();
    void bindInfoRows();
    // Information rows 2..7: add (SpeedButton29Click, SpeedButton30Click,
    // SpeedButton31Click, SpeedButton32Click, SpeedButton33Click,
    // SpeedButton34Click) and delete (SpeedButton22Click, SpeedButton23Click,
    // SpeedButton24Click, SpeedButton25Click, SpeedButton26Click,
    // SpeedButton27Click); the row count step.
    void InfoRowAddClick(int row);
    void InfoRowDeleteClick(int row);
    void Timer40Timer();
    // Headings 1..3 (product title, information, parameters): the label, its
    // editor, the pencil that starts the edit and the button that applies it.
    struct HeadingControls {
        int label, editor, pencil, confirm;
    };
    static constexpr std::array<HeadingControls, 3> kHeadings{{{8, 80, 20, 81}, {7, 58, 79, 82}, {6, 57, 80, 251}}};
    static const HeadingControls& heading(int h) { return kHeadings[static_cast<std::size_t>(h - 1)]; }
    // Headings 1..3 (product title, information, parameters): start
    // (SpeedButton20Click, SpeedButton79Click, SpeedButton80Click) and apply
    // (SpeedButton81Click, SpeedButton82Click, SpeedButton251Click).
    void HeadingStartClick(int heading);
    void HeadingApplyClick(int heading);

    // --- Parameter slots and pricing (slots/*.cpp)
    void bindSlotEvents();
    std::string ArticleCode;
    double TotalValue = 0;  // the last total computed

    // Recompute pass commands (hidden buttons).
    void Button31Click();  // reset
    void Button32Click();  // runs the closing step
    void Button33Click();  // option rules of every option slot
    void Button34Click();  // schedules restore and totals
    void Button70Click();  // unticks every disabled box
    // The same commands by what they do; each clicks its button, so a handler
    // put in its place is what runs.
    void resetPass() { Button(31).click(); }
    void runUntickCommand() { Button(32).click(); }
    void runOptionSlotsRules() { Button(33).click(); }
    void scheduleRestoreAndTotals() { Button(34).click(); }
    void untickDisabledBoxes() { Button(70).click(); }
    void runValueRules(int k) { Button(slot(k).valueRuleButton).click(); }
    void runTickRules(int k) { Button(slot(k).tickRuleButton).click(); }
    // The other hidden command buttons, by what they run.
    void reevaluateAfterLoad() { Button(65).click(); }
    void clearProject() { Button(66).click(); }
    void switchToEnglish() { Button(67).click(); }
    void switchToRussian() { Button(68).click(); }
    void switchToChinese() { Button(74).click(); }
    void checkParameterNames() { Button(69).click(); }
    void layOutDialogHeadings() { Button(72).click(); }
    void enterEditMode() { Button(73).click(); }
    void leaveEditMode() { SpeedButton(78).click(); }
    // The deferred steps, by what they run; each value is its timer's number.
    enum class Step {
        // start-up
        StartUp = 1,
        Autorun = 42,
        // after a pass
        Restore = 2,
        Totals = 3,
        OverallQuantity = 46,
        // after a load
        Reevaluation = 37,
        ReevaluationEnd = 38,
        // row counts
        RowCount = 39,
        InfoRowCount = 40,
        // project files
        Save = 44,
        Load = 45,
    };
    ui::Timer& step(Step s) const { return Timer(static_cast<int>(s)); }
    ui::Timer& yesNoStep(int k) const { return Timer(slot(k).yesNoTimer); }
    // Which change started a pass; each runs its own order of the pass's stages.
    enum class PassTrigger { ValueChoice, YesNoSlot1To20, YesNoSlot21To30, OptionTick, Load };
    // The pass of trigger, up to the trigger's own steps; dialog is the ticked
    // option's dialog (OptionTick only).
    void runRecomputePass(PassTrigger trigger, OptionDialog* dialog = nullptr);
    // The two rule handlers below are in rules/rule_engine.cpp.
    // Value rules: Button1Click, Button2Click, Button3Click, Button4Click, Button5Click, Button6Click, Button7Click,
    // Button8Click, Button9Click, Button10Click, Button11Click, Button12Click, Button13Click, Button14Click,
    // Button15Click, Button16Click, Button17Click, Button18Click, Button19Click, Button20Click, Button21Click,
    // Button22Click, Button23Click, Button24Click, Button25Click, Button26Click, Button27Click, Button28Click,
    // Button29Click, Button30Click.
    void ApplyValueRules(int k);
    // Tick rules: Button35Click, Button36Click, Button37Click, Button38Click, Button39Click, Button40Click,
    // Button41Click, Button42Click, Button43Click, Button44Click, Button45Click, Button46Click, Button47Click,
    // Button48Click, Button49Click, Button50Click, Button51Click, Button52Click, Button53Click, Button54Click,
    // Button55Click, Button56Click, Button57Click, Button58Click, Button59Click, Button60Click, Button61Click,
    // Button62Click, Button63Click, Button64Click.
    void ApplyTickRules(int k);
    // Slot K's option dialog as a window (both designs).
    OptionDialog& dialogWindow(int k) const;

    // Restore of selections and totals (slots/totals.cpp).
    void Timer2Timer();
    void Timer3Timer();
    // Takes the affix copies and writes ArticleCode into Edit35.
    void composeArticle();
    // The thirty slot prices read as decimals, each times factor, added in slot order.
    double addSlotPrices(double factor);
    void writeTotal(double total);  // Label5, then Edit139
    // Writes the plain sum and always starts the overall-quantity step (totals step,
    // quantities); the yes/no and look-up steps leave that start to Edit139's change.
    void writePlainSum();
    // Empties slot K's fragment and price (its value removed, or the project cleared).
    void clearSlotPricing(int k);

    // Value choice and price look-up (slots/value_choice.cpp).
    void ComboBoxChange(int k);
    void lookUpListValue(int k);
    void lookUpWideValue(int k);

    // Yes/no boxes (slots/yes_no.cpp).
    void CheckBoxClick(int k);
    // RecomputeYesNoSlot: Timer5Timer, Timer6Timer, Timer7Timer, Timer8Timer, Timer9Timer, Timer10Timer,
    // Timer11Timer, Timer12Timer, Timer13Timer, Timer14Timer, Timer15Timer, Timer16Timer, Timer17Timer,
    // Timer18Timer, Timer19Timer, Timer20Timer, Timer21Timer, Timer22Timer, Timer23Timer, Timer24Timer,
    // Timer25Timer, Timer26Timer, Timer27Timer, Timer28Timer, Timer29Timer, Timer30Timer, Timer31Timer,
    // Timer32Timer, Timer33Timer, Timer34Timer.
    void YesNoStepTimer(int k);

    // Slot quantities and the overall quantity (slots/quantities.cpp).
    // Edit118Change, Edit119Change, Edit120Change, Edit121Change, Edit122Change, Edit123Change, Edit124Change,
    // Edit125Change, Edit126Change, Edit127Change, Edit128Change, Edit129Change, Edit130Change, Edit131Change,
    // Edit132Change, Edit133Change, Edit134Change, Edit135Change, Edit136Change, Edit137Change.
    void RecomputeQuantityPrice(int k);
    // SpeedButton252Click, SpeedButton253Click, SpeedButton254Click, SpeedButton255Click, SpeedButton256Click,
    // SpeedButton257Click, SpeedButton258Click, SpeedButton259Click, SpeedButton260Click, SpeedButton261Click,
    // SpeedButton262Click, SpeedButton263Click, SpeedButton264Click, SpeedButton265Click, SpeedButton266Click,
    // SpeedButton267Click, SpeedButton268Click, SpeedButton269Click, SpeedButton270Click, SpeedButton271Click.
    void QuantityMinusClick(int k);
    // SpeedButton272Click, SpeedButton273Click, SpeedButton274Click, SpeedButton275Click, SpeedButton276Click,
    // SpeedButton277Click, SpeedButton278Click, SpeedButton279Click, SpeedButton280Click, SpeedButton281Click,
    // SpeedButton282Click, SpeedButton283Click, SpeedButton284Click, SpeedButton285Click, SpeedButton286Click,
    // SpeedButton287Click, SpeedButton288Click, SpeedButton289Click, SpeedButton290Click, SpeedButton291Click.
    void QuantityPlusClick(int k);
    void Edit138Change();
    void Edit139Change();
    void Timer46Timer();
    void writeMultipliedSum();

    // Re-evaluation after a project load (slots/reevaluation.cpp).
    void Button65Click();
    void Timer37Timer();
    void Timer38Timer();

    // --- Project files (project/*.cpp)
    void bindProjectSteps();
    // The open command's check: reads and deciphers path, stages and parses it.
    // Refused: one error box naming the file, false, nothing changed.
    bool checkProjectToOpen(const std::string& path);
    void Timer44Timer();  // save step

private:
    // How a save ended; a question answered No is no save.
    struct SaveResult {
        enum Outcome { Saved, NotSaved, Failed };
        Outcome outcome = Failed;
        std::string failure;  // the message of a failed one
        static SaveResult failed(std::string message) { return {Failed, std::move(message)}; }
    };
    SaveResult saveProject(const std::string& target, const std::string& staging);

public:
    void Timer45Timer();  // load step
    // The option dialog of slot k (both designs) from the project text.
    void LoadOptionDialog(int k, OptionDialog& dialog, const ProjectReader& reader);
    void RestoreOptionTicks(const ProjectReader& reader);
    void RebuildAfterLoad();

private:
    // The stages of RebuildAfterLoad (project/rebuild.cpp).
    void fillValueBoxesFromLists();
    void showQuantityGroup(int k, bool shown);
    void layOutQuantityColumns(bool showQuantity);
    void fillEmptyPrintTitles();
    bool resumeEditMode();
    void hideAbsentParameterRows();
    void matchInfoRowsToTheirNames();
    void hideArticleAndPricesWithoutCaptions();

public:
    void Button66Click();  // clear the project
    std::string stagingFilePath();
    const ProjectCipherSettings& cipherSettings();
    std::shared_ptr<PendingLoad> pendingLoad;
    std::shared_ptr<ProjectCipherSettings> cipherSettings_;
    std::vector<ui::Control*> layoutControlCache;  // by layout key, resolved once
    // --- Option dialogs of slots 21-30: the article from the affix copies as they stand
    void takeAffixCopies();                 // the copies from the parameters window's enabled affix edits
    void writeArticleCode();                // ArticleCode from the copies and the thirty fragments, into Edit35
    std::string articleFromCopies() const;  // the affix copies as they stand around the thirty fragments
    // The price table's rows by slot name, for the look-ups of slots 21-30.
    PriceRowIndex& priceRowIndex() const;

    // --- Rule engine (rules/rule_engine.cpp)
    // The rule table's rows by side A, for every handler that applies rules.
    rules::RuleIndex& ruleIndex() const;
    // On: the rule handlers visit every row of the rule table, the reference
    // that the handlers through ruleIndex() are compared with.
    bool LiteralRuleScans = false;
    // The client edition's lists of slot 5, chosen by what slots 3 and 4 show.
    void applyClientValueLists();
    // The untick command's boxes in its order: yes/no boxes 1-30, then options
    // 1-15 of the dialogs of slots 1-30 (slots/recompute_pass.cpp).
    const std::vector<ui::CheckBox*>& untickWalk() const;

    // --- Edit mode (editmode/*.cpp): entering and leaving, rows, kinds, list
    //     editor, the name check
    void bindEditMode();
    void Button73Click();       // enter edit mode
    void SpeedButton78Click();  // leave edit mode
    // The quantity and price columns of the slot rows, for the current mode
    // (ToolBar1) and the quantity option (TForm2.CheckBox3).
    void layOutSlotColumns();

private:
    // The stages of entering and leaving edit mode (editmode/edit_mode.cpp).
    void showRowCounters(bool shown);
    void placeHeadingsBesidePencils();
    void loadMainEditPictures();
    void showEditToolbars();
    void makeSectionHeadingsAndNamesEditable();
    int lastParameterRow() const;
    void showLastRowButtons();
    void showLastInfoRowButtons();
    void showKindSwitches();
    void returnHeadingsToLabels();
    void hideRowButtons();

public:
    void Timer39Timer();  // parameter row count
    // Label14 right-aligned on a value control of row 1.
    void placeRowCountLabel(const ui::Control& at);
    void RowRemoveClick(int k);
    void RowAddClick(int k);
    void ToYesNoClick(int k);
    void ToOptionClick(int k);
    void ToFreeTextClick(int k);
    void ToListClick(int k);
    void ListEditClick(int k);
    void Button69Click();        // parameter name check
    void NameEditChange(int k);  // Edit1Change..Edit20Change

    // --- Quotation printing (print/print_command.cpp)
    void N3Click();

private:
    // Creation (shell/main_window.cpp): the controls, then their handlers.
    void defineWindow();
    void bindHandlers();
    mutable std::unique_ptr<rules::RuleIndex> ruleIndex_;   // rule engine
    mutable std::unique_ptr<PriceRowIndex> priceRowIndex_;  // option dialogs of slots 21-30
    mutable std::vector<ui::CheckBox*> untickWalk_;         // rule engine
};

}  // namespace quotaris
