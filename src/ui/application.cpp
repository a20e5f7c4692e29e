#include "ui/application.h"

#include <algorithm>

namespace ui {

void Application::endTurn() {
    // Docked regions follow a shown or hidden neighbour (the edit toolbar, the
    // Viewer's panels) by the end of the turn, not at each write.
    for (auto& f : forms_)
        for (Control* c : f->dockingParents()) c->realign();
    if (OnIdle) OnIdle();
}

Application::Application(Services s) : services_(s) {}

Application::~Application() {
    // Forms go last-created first, their timers with them.
    while (!forms_.empty()) forms_.pop_back();
}

void Application::timerStarted(Timer* t) {
    t->due_ = now_ + t->interval_;
    t->seq_ = ++seq_;
    running_.push_back(t);
}

void Application::timerStopped(Timer* t) {
    running_.erase(std::remove(running_.begin(), running_.end(), t), running_.end());
}

Timer* Application::nextTimer(std::int64_t limit) const {
    Timer* best = nullptr;
    for (Timer* t : running_) {
        if (t->interval_ <= 0 || t->due_ > limit) continue;
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->seq_ < best->seq_)) best = t;
    }
    return best;
}

std::optional<std::int64_t> Application::nextDue() const {
    Timer* t = nextTimer(INT64_MAX);
    if (!t) return std::nullopt;
    return t->due_;
}

void Application::fire(Timer* t) {
    // The next tick counts from this one; a handler that stops the timer ends it.
    // A tick is no new start: among timers due together it keeps its start's place.
    t->due_ = now_ + t->interval_;
    quiet_ = false;
    try {
        if (t->OnTimer) t->OnTimer();
    } catch (const std::exception& e) {
        // A failed step never repeats by itself.
        t->stop();
        reportError(e);
        quiet_ = false;
    }
    if (quiet_) {
        quiet_ = false;
        return;
    }
    endTurn();
}

void Application::advance(std::int64_t ms) {
    std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    while (Timer* t = nextTimer(target)) {
        now_ = std::max(now_, t->due_);
        fire(t);
    }
    now_ = target;
}

void Application::runDue(std::int64_t nowMs) {
    now_ = std::max(now_, nowMs);
    // Only what is due now: steps started by these handlers wait their turn.
    std::int64_t limit = now_;
    while (Timer* t = nextTimer(limit)) fire(t);
}

void Application::dispatch(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        reportError(e);
    }
    endTurn();
}

void Application::reportError(const std::exception& e) {
    if (services_.messages) services_.messages->show(MessageKind::Error, Title, e.what());
}

void Application::activate(Form* f) {
    if (f == active_) return;
    active_ = f;
    if (f && f->OnActivate) f->OnActivate();
}

void Application::formHidden(Form* f) {
    if (active_ != f) return;
    active_ = nullptr;
    Form* main = mainForm();
    if (main && main != f && main->Visible) activate(main);
}

void Application::showMessage(const std::string& text) { messages().show(MessageKind::Plain, Title, text); }

void Application::showError(const std::string& text) { messages().show(MessageKind::Error, Title, text); }

}  // namespace ui
