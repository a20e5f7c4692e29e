// The edit password windows: asking before edit mode, asking before a change,
// setting, changing and removing the password.
#include "editmode/password.h"
#include "editmode/password_windows.h"
#include "options/option_dialog.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell_support.h"

namespace quotaris {
namespace {

using testing::Program;

const char* kWrong = "Введен неверный пароль";
const char* kMismatch = "Пароли не совпадают";
const char* kDone = "Пароль успешно изменён! Сохраните проект для записи пароля.";

struct Passwords {
    Passwords() { testing::startUp(p); }
    Program p;
    TForm1& m() { return p.main(); }
    TForm45& change() { return *p.windows->Form45; }
    TForm46& current() { return *p.windows->Form46; }
    TForm47& prompt() { return *p.windows->Form47; }
    std::string stored() { return m().editPassword().text(); }
    // Returns everything shown since the program started, not just what is new: nothing is
    // cleared, so a later call repeats the earlier texts. Each title is checked along the way.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& s : p.messages.shown) {
            out.push_back(s.text);
            EXPECT_EQ(s.title, "Пароль");
        }
        return out;
    }
    // Empties the field keystroke by keystroke first, so a second call replaces the text instead
    // of adding to it. The loop ends only once the field is empty, so a filled field must accept
    // backspaces.
    void type(ui::Edit& e, const std::string& text) {
        while (!e.text().empty()) e.userBackspace();
        e.userType(text);
    }
};

TEST(PasswordWindows, SetChangeAndRemove) {
    const struct Case {
        const char* what;
        const char* before;  // "" none
        const char* current;
        const char* first;
        const char* second;
        std::vector<std::string> messages;
        const char* after;  // the password then in force; "" none
    } cases[] = {
        {"set", "", "", "abc", "abc", {kDone}, "abc"},
        {"two empty entries with none set", "", "", "", "", {kDone}, ""},
        {"change", "old", "old", "New 1", "New 1", {kDone}, "New 1"},
        {"remove", "old", "old", "", "", {kDone}, ""},
        {"wrong current", "old", "olx", "n", "n", {kWrong}, "old"},
        {"letter case", "Old", "old", "n", "n", {kWrong}, "Old"},
        {"a trailing blank", "old", "old ", "n", "n", {kWrong}, "old"},
        {"different new entries", "old", "old", "n1", "n2", {kMismatch}, "old"},
        {"both wrong", "old", "x", "n1", "n2", {kWrong, kMismatch}, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Passwords w;
        // Set before the window is shown, because the state of the current-password field is
        // checked against it right after the show.
        setEditPassword(w.m(), c.before);
        w.change().showForm();
        EXPECT_EQ(w.change().Edit(1).Enabled, *c.before != 0);
        w.type(w.change().Edit(1), c.current);
        w.type(w.change().Edit(2), c.first);
        w.type(w.change().Edit(3), c.second);
        w.change().SpeedButton(1).userClick();
        // A lone success message in the expected list marks a case in which the password is taken.
        bool ok = c.messages.size() == 1 && c.messages[0] == kDone;
        // Apply itself changes nothing; the commit step does 100 ms later.
        EXPECT_EQ(w.messages().size(), ok ? 0u : c.messages.size());
        // Errors are shown at the click, the success message at the commit. For "both wrong" the
        // count is 2 before and still 2 after, so the commit must not report the errors again.
        w.p.advance(100);
        EXPECT_EQ(w.messages(), c.messages);
        EXPECT_FALSE(w.change().commitStep().enabled());
        EXPECT_EQ(w.stored().empty(), *c.after == 0);
        if (*c.after) {
            EXPECT_TRUE(isPasswordVerifier(w.stored()));
            // Compared through passwordMatches, since the salt makes two verifiers of one password
            // differ.
            EXPECT_TRUE(passwordMatches(w.stored(), c.after));
        }
        EXPECT_EQ(w.change().Visible, !ok);
        // Success empties all three fields. After a failure the entries stay: "wrong current"
        // still holds olx, n and n.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(w.change().Edit(n).text().empty(), ok || (n == 1 && !*c.current)) << n;
    }
}

TEST(PasswordWindows, TheCommitReadsTheFieldsAsTheyAreThen) {
    Passwords w;
    w.change().showForm();
    w.type(w.change().Edit(2), "abc");
    w.type(w.change().Edit(3), "abd");
    // The mismatch is reported here, yet the commit step still runs after this click and judges
    // the fields afresh, so correcting the third field within the 100 ms sets the password.
    w.change().SpeedButton(1).userClick();
    EXPECT_EQ(w.messages(), (std::vector<std::string>{kMismatch}));
    w.type(w.change().Edit(3), "abc");
    w.p.advance(100);
    EXPECT_TRUE(passwordMatches(w.stored(), "abc"));
    // And the other way round: right at apply, changed before the commit.
    Passwords v;
    v.change().showForm();
    v.type(v.change().Edit(2), "abc");
    v.type(v.change().Edit(3), "abc");
    v.change().SpeedButton(1).userClick();
    v.type(v.change().Edit(3), "abd");
    // This time the click found the entries equal and the commit finds abc against abd. It gives
    // up without a message, keeps the window open and stores nothing.
    v.p.advance(100);
    EXPECT_EQ(v.stored(), "");
    EXPECT_TRUE(v.messages().empty());
    EXPECT_TRUE(v.change().Visible);
}

TEST(PasswordWindows, ShownTextIsMaskedAgainAfterASuccess) {
    Passwords w;
    w.change().showForm();
    // Buttons 5 to 7 share the places of 2 to 4, checked here on two pairs. Swapping which one of
    // a pair is visible therefore looks like one button changing.
    EXPECT_EQ(w.change().SpeedButton(5).Left, w.change().SpeedButton(2).Left);
    EXPECT_EQ(w.change().SpeedButton(7).Top, w.change().SpeedButton(4).Top);
    w.change().SpeedButton(3).userClick();
    EXPECT_EQ(w.change().Edit(2).PasswordChar, "");
    EXPECT_TRUE(w.change().SpeedButton(6).Visible);
    EXPECT_FALSE(w.change().SpeedButton(3).Visible);
    w.type(w.change().Edit(2), "abc");
    w.type(w.change().Edit(3), "abc");
    w.change().SpeedButton(1).userClick();
    w.p.advance(100);
    EXPECT_EQ(w.change().Edit(2).PasswordChar, "*");
    EXPECT_TRUE(w.change().SpeedButton(3).Visible);
    EXPECT_FALSE(w.change().SpeedButton(6).Visible);
    // An odd remainder is rounded down: a client width of 300 and a label of 101 give a Left of
    // 99.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(w.change().Label(n).Left, (w.change().clientWidth() - w.change().Label(n).Width) / 2);
}

TEST(PasswordWindows, EditModeBehindThePassword) {
    Passwords w;
    setEditPassword(w.m(), "secret");
    EXPECT_EQ(w.stored().find("secret"), std::string::npos);
    // With a password set, this click opens the prompt and locks the main window instead of
    // showing the toolbar.
    w.m().Edit56->userClick();
    EXPECT_FALSE(w.m().Enabled);
    EXPECT_TRUE(w.prompt().Visible);
    EXPECT_FALSE(w.m().ToolBar1->Visible);
    w.type(w.prompt().Edit(1), "Secret");
    w.prompt().SpeedButton(1).userClick();
    EXPECT_EQ(w.messages(), (std::vector<std::string>{kWrong}));
    EXPECT_EQ(w.prompt().Edit(1).text(), "Secret");
    EXPECT_TRUE(w.prompt().Visible);
    w.type(w.prompt().Edit(1), "secret");
    w.prompt().SpeedButton(1).userClick();
    EXPECT_FALSE(w.prompt().Visible);
    EXPECT_EQ(w.prompt().Edit(1).text(), "");
    EXPECT_TRUE(w.m().ToolBar1->Visible);
    EXPECT_TRUE(w.m().Enabled);
    EXPECT_EQ(w.p.app->activeForm(), &w.m());
}

TEST(PasswordWindows, AClearPasswordOfAnOldProjectIsAcceptedAndReplaced) {
    Passwords w;
    // Written straight into the field, past setEditPassword, so that it holds clear text as an old
    // project would.
    w.m().editPassword().setText("plain");
    w.m().Edit56->userClick();
    w.type(w.prompt().Edit(1), "plain");
    w.prompt().SpeedButton(1).userClick();
    EXPECT_TRUE(w.m().ToolBar1->Visible);
    // The successful prompt has replaced the clear text by a verifier of the same password, so
    // this happens on entering edit mode and needs no password change.
    EXPECT_TRUE(isPasswordVerifier(w.stored()));
    EXPECT_TRUE(passwordMatches(w.stored(), "plain"));
}

TEST(PasswordWindows, CloseBoxesEnableTheMainWindowAndLeaveEditMode) {
    for (bool fromSettings : {false, true}) {
        SCOPED_TRACE(fromSettings ? "TForm46 from the settings window" : "TForm47");
        Passwords w;
        // Edit mode and an option dialog are on before the prompt opens, so the checks after
        // close() can show that both are turned off.
        w.m().enterEditMode();
        w.m().dialogWindow(3).showForm();
        setEditPassword(w.m(), "pw");
        PasswordPrompt* asking = &w.prompt();
        if (fromSettings) {
            w.p.windows->Form40->showForm();
            w.p.windows->Form40->SpeedButton(5).userClick();
            asking = &w.current();
        } else {
            w.m().Edit56->click();
        }
        ASSERT_TRUE(asking->Visible);
        EXPECT_FALSE(w.m().Enabled);
        w.type(asking->Edit(1), "typed");
        asking->close();
        EXPECT_FALSE(asking->Visible);
        EXPECT_TRUE(w.m().Enabled);
        EXPECT_FALSE(w.m().ToolBar1->Visible);
        EXPECT_FALSE(w.m().dialogWindow(3).Visible);
        EXPECT_EQ(asking->Edit(1).text(), "");  // nothing typed lingers
    }
}

TEST(PasswordWindows, ChangeBehindTheCurrentPassword) {
    Passwords w;
    setEditPassword(w.m(), "pw");
    w.p.windows->Form40->showForm();
    w.p.windows->Form40->SpeedButton(5).userClick();
    ASSERT_TRUE(w.current().Visible);
    w.type(w.current().Edit(1), "pw");
    w.current().SpeedButton(1).userClick();
    EXPECT_TRUE(w.m().Enabled);
    EXPECT_FALSE(w.current().Visible);
    EXPECT_TRUE(w.change().Visible);
    // Having passed the prompt does not spare the second check: the change window still asks for
    // the current password.
    EXPECT_TRUE(w.change().Edit(1).Enabled);
    EXPECT_EQ(w.current().Edit(1).text(), "");
}

TEST(PasswordWindows, FieldsAreEmptyAtTheNextShow) {
    Passwords w;
    w.change().showForm();
    w.type(w.change().Edit(2), "half");
    // Closed without Apply, so the half-typed entry must be gone at the next show.
    w.change().close();
    w.change().showForm();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(w.change().Edit(n).text(), "") << n;
    // With no password the current-password field is disabled and empty, so a change works.
    EXPECT_FALSE(w.change().Edit(1).Enabled);
    w.type(w.change().Edit(2), "z");
    w.type(w.change().Edit(3), "z");
    w.change().SpeedButton(1).userClick();
    w.p.advance(100);
    EXPECT_TRUE(passwordMatches(w.stored(), "z"));
}

}  // namespace
}  // namespace quotaris
