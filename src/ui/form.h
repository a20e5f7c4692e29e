// A window: the root of a control tree, with activation and closing.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/controls.h"

namespace ui {

enum class CloseAction { None, Hide };
enum class FormPosition { Designed, ScreenCenter };
enum class WindowState { Normal, Maximized };

class Form : public Control {
public:
    Form(Application& app, std::string name);
    ~Form() override;

    Application& application() const { return app_; }

    // Creates a control owned by this form, under parent (the form when null).
    template <class T>
    T& add(Control* parent, const std::string& name) {
        auto c = std::make_unique<T>(this, parent ? parent : this, name);
        T& ref = *c;
        adopt(std::move(c));
        return ref;
    }

    // Finds a control by name without regard to case; null when absent.
    Control* findControl(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(findControl(name));
    }
    template <class T>
    T& get(const std::string& name) const {
        T* c = find<T>(name);
        if (!c) throw std::logic_error(this->name() + " has no control " + name);
        return *c;
    }
    // The form and controls that have docked children, parents before children.
    const std::vector<Control*>& dockingParents() const;

    // Every control of the form in creation order.
    const std::vector<std::unique_ptr<Control>>& controls() const { return owned_; }

    MainMenu* Menu = nullptr;
    FormPosition Position = FormPosition::Designed;
    WindowState State = WindowState::Normal;
    bool BorderIcons = true;

    // Outer size minus the frame (and the menu bar when there is one).
    int clientWidth() const { return Width - 2 * kFrame; }
    int clientHeight() const { return Height - kCaption - 2 * kFrame - (Menu ? kMenuBar : 0); }
    void setClientWidth(int w) { Width = w + 2 * kFrame; }
    void setClientHeight(int h) { Height = h + kCaption + 2 * kFrame + (Menu ? kMenuBar : 0); }

    // Non-modal show: visible, brought to the front and made active.
    void showForm();
    void hideForm();
    // Runs OnClose when there is one (it may keep the window); otherwise hides.
    void close();
    void bringToFront();
    void repaint() { ++repaints_; }
    int repaints() const { return repaints_; }

    Handler OnActivate;
    std::function<void(CloseAction&)> OnClose;

    static constexpr int kFrame = 8;
    static constexpr int kCaption = 23;
    static constexpr int kMenuBar = 20;

private:
    void adopt(std::unique_ptr<Control> c);
    Application& app_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::unordered_map<std::string, Control*> byName_;
    // Docking is fixed by the definition; found once, after the last control.
    mutable std::vector<Control*> dockingParents_;
    mutable bool dockingKnown_ = false;
    int repaints_ = 0;
};

// Direct access to a family of numbered controls ("Edit" 1..n) of a form.
template <class T>
class Numbered {
public:
    Numbered() = default;
    Numbered(const Form& f, const std::string& prefix) {
        for (const auto& c : f.controls()) {
            const std::string& n = c->name();
            if (n.size() <= prefix.size() || !equalsAsciiCI(n.substr(0, prefix.size()), prefix)) continue;
            std::string digits = n.substr(prefix.size());
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') continue;
            T* t = dynamic_cast<T*>(c.get());
            if (!t) continue;
            std::size_t i = std::stoul(digits);
            if (i >= items_.size()) items_.resize(i + 1, nullptr);
            items_[i] = t;
        }
    }
    T& operator()(int n) const {
        if (n < 0 || static_cast<std::size_t>(n) >= items_.size() || !items_[static_cast<std::size_t>(n)])
            throw std::out_of_range("no control numbered " + std::to_string(n));
        return *items_[static_cast<std::size_t>(n)];
    }
    bool has(int n) const {
        return n >= 0 && static_cast<std::size_t>(n) < items_.size() && items_[static_cast<std::size_t>(n)];
    }

private:
    std::vector<T*> items_;
};

}  // namespace ui
