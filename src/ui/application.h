// The application object: the window set, the message loop's clock and
// timers, activation, error reporting and the platform services.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/services.h"

namespace ui {

struct Services {
    MessageBoxService* messages = nullptr;
    FileDialogService* files = nullptr;
    PrintPreviewService* preview = nullptr;
    SystemService* system = nullptr;
};

class Application {
public:
    explicit Application(Services s);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string Title;
    // The desktop, for windows placed in its middle.
    int ScreenWidth = 1920, ScreenHeight = 1080;
    // Thickness of a scroll bar on this platform; none where nothing is drawn.
    int ScrollBarSize = 0;

    // Windows live from creation to the application's end; the first one
    // created is the main window.
    template <class F, class... A>
    F& createForm(A&&... args) {
        auto f = std::make_unique<F>(*this, std::forward<A>(args)...);
        F& ref = *f;
        forms_.push_back(std::move(f));
        return ref;
    }
    Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const std::vector<std::unique_ptr<Form>>& forms() const { return forms_; }

    // The loop's clock in milliseconds since start.
    std::int64_t now() const { return now_; }
    // Tests: let ms pass, firing every timer that falls due, in order.
    void advance(std::int64_t ms);
    // Front end: the real clock reads nowMs; fire what is due.
    void runDue(std::int64_t nowMs);
    // Front end: the real clock reads nowMs; nothing fires: a person's input is
    // handled before the timers that fell due meanwhile.
    void setClock(std::int64_t nowMs) { now_ = std::max(now_, nowMs); }
    std::optional<std::int64_t> nextDue() const;

    // Runs a person's action; an error escaping it is reported and the loop goes on.
    void dispatch(const std::function<void()>& action);
    void reportError(const std::exception& e);

    Form* activeForm() const { return active_; }
    // Makes f the active window; fires its OnActivate unless it already was.
    void activate(Form* f);
    void formHidden(Form* f);

    bool terminated() const { return terminated_; }
    void terminate() { terminated_ = true; }

    MessageBoxService& messages() const { return *services_.messages; }
    FileDialogService& files() const { return *services_.files; }
    PrintPreviewService& preview() const { return *services_.preview; }
    SystemService& system() const { return *services_.system; }

    // Message boxes titled with the application title.
    void showMessage(const std::string& text);
    void showError(const std::string& text);

    // Called after every turn that may have changed controls (front end sync).
    std::function<void()> OnIdle;
    // A timer step that changed no control says so: its turn ends without OnIdle.
    void quietTurn() { quiet_ = true; }

private:
    friend class Timer;
    void endTurn();
    void timerStarted(Timer* t);
    void timerStopped(Timer* t);
    void fire(Timer* t);
    Timer* nextTimer(std::int64_t limit) const;

    Services services_;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<Timer*> running_;
    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
    Form* active_ = nullptr;
    bool terminated_ = false;
    bool quiet_ = false;
};

}  // namespace ui
