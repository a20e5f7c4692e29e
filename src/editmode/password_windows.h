// Edit mode's windows: the password windows and the never-shown TForm26.
#pragma once

#include <string>
#include <vector>

#include "shell/window.h"

namespace quotaris {

class TForm1;

class TForm26 : public Window {
public:
    TForm26(ui::Application& app, WindowSet& windows);
};

// Whether the project's edit password (TForm1.Edit155) accepts typed: with none
// set, only an empty text. A clear password left by an old project becomes a
// verifier on the way.
bool editPasswordAccepts(TForm1& main, const std::string& typed);
// An empty text removes the password.
void setEditPassword(TForm1& main, const std::string& password);

// A password field with its show-text and hide-text buttons.
struct PasswordField {
    int edit, showButton, hideButton;
};

// What the three password windows share: fields that show or mask their text,
// the hide-text buttons laid onto the show-text ones, messages titled
// "Пароль", and fields emptied whenever the window closes.
class PasswordWindow : public Window {
public:
    PasswordWindow(ui::Application& app, WindowSet& windows, std::string name, std::vector<PasswordField> fields)
        : Window(app, windows, std::move(name)), fields_(std::move(fields)) {}
    // Show-text buttons: SpeedButton2Click (TForm46, TForm47), SpeedButton2Click ..
    // SpeedButton4Click (TForm45).
    void showText(std::size_t field);
    // Hide-text buttons: SpeedButton3Click (TForm46, TForm47), SpeedButton5Click ..
    // SpeedButton7Click (TForm45).
    void maskText(std::size_t field);
    // Masked again and emptied.
    void resetFields();
    // The pictures of every field's show-text buttons, then of its hide-text buttons.
    void loadEyePictures(const std::string& show, const std::string& hide);

protected:
    void bindFields();
    void layEyeButtons();
    void message(const std::string& text);
    std::vector<PasswordField> fields_;
};

// Sets or changes the edit password.
class TForm45 : public PasswordWindow {
public:
    TForm45(ui::Application& app, WindowSet& windows);
    void FormActivate();
    void SpeedButton1Click();  // apply
    void Timer1Timer();        // commit, 100 ms after apply
    ui::Timer& commitStep() const { return Timer(1); }
    // The title of every password window's messages ("Пароль").
    ui::Edit& messageTitle() const { return Edit(4); }
};

// Asks for the current password before a change (TForm46) or before edit mode (TForm47).
class PasswordPrompt : public PasswordWindow {
public:
    PasswordPrompt(ui::Application& app, WindowSet& windows, std::string name);
    void FormActivate();
    void FormClose();
    void SpeedButton1Click();  // OK

protected:
    // What follows a right password.
    virtual void accepted() = 0;
};

class TForm46 : public PasswordPrompt {
public:
    TForm46(ui::Application& app, WindowSet& windows);
    // The message of a wrong password, for every password window.
    ui::Edit& wrongPasswordText() const { return Edit(2); }

protected:
    void accepted() override;
};

class TForm47 : public PasswordPrompt {
public:
    TForm47(ui::Application& app, WindowSet& windows);

protected:
    void accepted() override;
};

}  // namespace quotaris
