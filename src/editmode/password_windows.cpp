/*
 * Holds the windows that ask for the edit password and change it, and the two functions through
 * which they reach the stored value in the main window. PasswordWindow gives them masked fields,
 * each with a show and a hide button in one place. PasswordPrompt adds the question itself: a
 * right answer goes to accepted(), where Form46 opens the change window Form45 and Form47 enters
 * edit mode. The windows share message texts, so Form45 and Form46 must both exist before a
 * message is shown.
 */
#include "editmode/password_windows.h"

#include "editmode/password.h"
#include "shell/main_window.h"

namespace quotaris {

// Has a side effect: a clear password still in the field is replaced by its verifier before the
// comparison, whether or not typed turns out right. Later calls find the verifier and leave the
// field alone.
bool editPasswordAccepts(TForm1& main, const std::string& typed) {
    ui::Edit& stored = main.editPassword();
    if (!stored.text().empty() && !isPasswordVerifier(stored.text()))
        stored.setText(makePasswordVerifier(stored.text()));
    return passwordMatches(stored.text(), typed);
}

// An empty password gives an empty verifier, so this also removes the protection.
void setEditPassword(TForm1& main, const std::string& password) {
    main.editPassword().setText(makePasswordVerifier(password));
}

namespace {
// Show and hide buttons beside the password fields.
void eyeButtons(Window& w, const std::vector<PasswordField>& fields) {
    // The edits must already be in the window, since each button pair takes its top from its edit.
    // Both buttons of a pair get the same bounds and only the show button starts visible.
    for (const PasswordField& f : fields) {
        int top = w.get<ui::Edit>("Edit" + std::to_string(f.edit)).Top;
        for (int n : {f.showButton, f.hideButton}) {
            auto& b = w.add<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(n));
            b.setBounds(296, top, 23, 24);
            b.Visible = n == f.showButton;
        }
    }
}

// The window asking for the password: a prompt above one field and OK.
void definePasswordPrompt(Window& w, const std::string& prompt) {
    w.setCaption("Пароль");
    w.setBounds(0, 0, 440, 150);  // room for the English prompt
    auto& label = w.add<ui::Label>(nullptr, "Label1");
    label.setBounds(20, 12, 0, 0);
    label.setCaption(prompt);
    auto& field = w.add<ui::Edit>(nullptr, "Edit1");
    field.setBounds(20, 40, 270, 24);
    field.PasswordChar = "*";
    auto& ok = w.add<ui::SpeedButton>(nullptr, "SpeedButton1");
    ok.setBounds(20, 76, 75, 26);
    ok.setCaption("OK");
    ok.Flat = false;
}

// The field is Edit1; SpeedButton1 is already the OK button, so the eye buttons take 2 and 3.
const std::vector<PasswordField> kPromptFields = {{1, 2, 3}};
}  // namespace

TForm26::TForm26(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form26") {
    setCaption("Режим редактирования");
    setBounds(0, 0, 300, 150);
    indexControls();
}

// The handlers keep the index and not a reference to the field, so fields_ must keep its order
// once they are bound.
void PasswordWindow::bindFields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        SpeedButton(fields_[i].showButton).OnClick = [this, i] { showText(i); };
        SpeedButton(fields_[i].hideButton).OnClick = [this, i] { maskText(i); };
    }
}

// An empty PasswordChar shows the typed text; the button swap then offers the way back through
// maskText.
void PasswordWindow::showText(std::size_t i) {
    Edit(fields_[i].edit).PasswordChar.clear();
    SpeedButton(fields_[i].showButton).Visible = false;
    SpeedButton(fields_[i].hideButton).Visible = true;
}

void PasswordWindow::maskText(std::size_t i) {
    Edit(fields_[i].edit).PasswordChar = "*";
    SpeedButton(fields_[i].hideButton).Visible = false;
    SpeedButton(fields_[i].showButton).Visible = true;
}

// Masks before emptying, so a field left readable does not show the next password typed into it.
void PasswordWindow::resetFields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        maskText(i);
        Edit(fields_[i].edit).setText("");
    }
}

// The two buttons of a pair replace each other on screen, so the hide button follows wherever the
// show button now stands.
void PasswordWindow::layEyeButtons() {
    for (const PasswordField& f : fields_) {
        SpeedButton(f.hideButton).Left = SpeedButton(f.showButton).Left;
        SpeedButton(f.hideButton).Top = SpeedButton(f.showButton).Top;
    }
}

void PasswordWindow::loadEyePictures(const std::string& show, const std::string& hide) {
    for (const PasswordField& f : fields_) SpeedButton(f.showButton).loadPicture(show);
    for (const PasswordField& f : fields_) SpeedButton(f.hideButton).loadPicture(hide);
}

// The title comes from Form45 for the prompts too.
void PasswordWindow::message(const std::string& text) {
    application().messages().show(ui::MessageKind::Plain, windows().Form45->messageTitle().text(), text);
}

TForm45::TForm45(ui::Application& app, WindowSet& windows)
    : PasswordWindow(app, windows, "Form45", {{1, 2, 5}, {2, 3, 6}, {3, 4, 7}}) {
    setCaption("Изменение пароля");
    setBounds(0, 0, 380, 250);
    const char* prompts[] = {"Действующий пароль", "Новый пароль", "Введите повторно новый пароль"};
    for (int n = 1; n <= 3; ++n) {
        // Rows are 50 apart: the labels stand at 12, 62 and 112, each with its edit 18 below, at
        // 30, 80 and 130.
        int top = 12 + 50 * (n - 1);
        makeLabel(nullptr, "Label" + std::to_string(n), 20, top, prompts[n - 1]);
        make<ui::Edit>(nullptr, "Edit" + std::to_string(n), 20, top + 18, 270, 24).PasswordChar = "*";
    }
    eyeButtons(*this, fields_);
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 20, 170, 120, 26).setCaption("Применить");
    // These hidden edits only carry message texts; Edit5 reports success and Edit6 two new
    // passwords that differ.
    hiddenEdit("Edit4", "Пароль");
    hiddenEdit("Edit5", "Пароль успешно изменён!");
    hiddenEdit("Edit6", "Пароли не совпадают");
    makeTimer("Timer1", 100);
    indexControls();
    bindFields();
    OnActivate = [this] { FormActivate(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    Timer(1).OnTimer = [this] { Timer1Timer(); };
    // Typed passwords do not outlive the window.
    OnClose = [this](ui::CloseAction&) { resetFields(); };
}

void TForm45::FormActivate() {
    layEyeButtons();
    for (int n = 1; n <= 3; ++n) Label(n).Left = (clientWidth() - Label(n).Width) / 2;
    // Without a stored password there is no current one to type, and the empty field is then the
    // right answer.
    Edit(1).Enabled = !windows().Form1->editPassword().text().empty();
}

// Only reports what is wrong, possibly both errors one after the other. The commit step starts in
// either case, and Timer1Timer decides whether the password changes.
void TForm45::SpeedButton1Click() {
    TForm1& main = *windows().Form1;
    if (!editPasswordAccepts(main, Edit(1).text())) message(windows().Form46->wrongPasswordText().text());
    if (Edit(2).text() != Edit(3).text()) message(Edit(6).text());
    commitStep().start();
}

void TForm45::Timer1Timer() {
    TForm1& main = *windows().Form1;
    // Both conditions are tested again because the click handler starts the step even after an
    // error. The cheap comparison goes first, so no key is derived when the new passwords differ.
    // Two empty new fields count as equal and remove the password.
    if (Edit(2).text() == Edit(3).text() && editPasswordAccepts(main, Edit(1).text())) {
        // Must come before resetFields, which empties Edit2.
        setEditPassword(main, Edit(2).text());
        message(Edit(5).text());
        resetFields();
        hideForm();
    }
    // Stopped after a refusal as well, so the next attempt waits for another click.
    commitStep().stop();
}

// Leaves indexControls and the handlers to the derived constructors, because Form46 still adds a
// control of its own.
PasswordPrompt::PasswordPrompt(ui::Application& app, WindowSet& windows, std::string name)
    : PasswordWindow(app, windows, std::move(name), kPromptFields) {
    // The form text ends with a blank.
    definePasswordPrompt(*this, "Проект защищен паролем, для редактирования введите пароль ");
    eyeButtons(*this, fields_);
}

void PasswordPrompt::FormActivate() { layEyeButtons(); }

// The close box: edit mode is left.
void PasswordPrompt::FormClose() {
    TForm1& main = *windows().Form1;
    resetFields();
    // Closing skips accepted(), so the main window has to be enabled again here.
    main.Enabled = true;
    main.leaveEditMode();
}

// A wrong password leaves the window open with the typed text in place. After a right one the
// field is emptied before accepted() hides the window.
void PasswordPrompt::SpeedButton1Click() {
    if (!editPasswordAccepts(*windows().Form1, Edit(1).text())) {
        message(windows().Form46->wrongPasswordText().text());
        return;
    }
    resetFields();
    accepted();
}

TForm46::TForm46(ui::Application& app, WindowSet& windows) : PasswordPrompt(app, windows, "Form46") {
    // The text PasswordPrompt and Form45 show for a wrong password; it is added before
    // indexControls so that the index covers it.
    hiddenEdit("Edit2", "Введен неверный пароль");
    indexControls();
    bindFields();
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
}

// Knowing the old password here does not replace typing it in Form45, which checks it again before
// a change.
void TForm46::accepted() {
    windows().Form1->Enabled = true;
    hideForm();
    windows().Form45->showForm();
}

TForm47::TForm47(ui::Application& app, WindowSet& windows) : PasswordPrompt(app, windows, "Form47") {
    indexControls();
    bindFields();
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
}

void TForm47::accepted() {
    TForm1& main = *windows().Form1;
    hideForm();
    // Entered while the main window is still disabled.
    main.enterEditMode();
    main.Enabled = true;
    main.showForm();
}

}  // namespace quotaris
