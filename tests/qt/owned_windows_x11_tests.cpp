// The program's secondary windows as the X server sees them, under a window
// manager (run_under_x.sh starts both): each is owned by the main window
// (WM_TRANSIENT_FOR), stays above it when a person clicks the main window,
// and stays usable while the main window is disabled. Message boxes stand in
// the middle of the screen, owned by their window, with their whole title in
// the frame, asking for neither minimise nor maximise, and a box closing is no
// activation of the window it returns to. The load step of a project opened
// through the file dialog counts from the dialog's close. CTest runs it under
// openbox and under metacity (run_under_x.sh --wm).
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/frontend.h"
#include "qt/services_qt.h"
#include "qt/web_preview_loader.h"
#include "editmode/password_windows.h"
#include "options/option_dialog.h"
#include "pricetable/list_editor_window.h"
#include "pricetable/parameters_window.h"
#include "print/print_form_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell/window.h"
#include "shell/windows.h"
#include "headless.h"
#include "qt_loop.h"

namespace {

using quotaris::testing::pump;
using quotaris::testing::waitUntil;

// How long a wait may last on a machine busy with other work, or in the
// sanitizer's build; each ends as soon as what it waits for holds.
constexpr int kPatienceMs = 30000;

std::string run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput().toStdString();
}

// The windows xprop prints for a property ("NAME(WINDOW): window id # 0x1, 0x2").
std::vector<unsigned long> windowsIn(const std::string& xpropLine) {
    std::vector<unsigned long> ids;
    auto hash = xpropLine.find('#');
    if (hash == std::string::npos) return ids;
    for (std::size_t at = xpropLine.find("0x", hash); at != std::string::npos; at = xpropLine.find("0x", at + 2))
        ids.push_back(std::stoul(xpropLine.substr(at), nullptr, 16));
    return ids;
}

unsigned long transientFor(WId w) {
    auto ids = windowsIn(run("xprop", {"-id", QString::number(w), "WM_TRANSIENT_FOR"}));
    return ids.empty() ? 0 : ids.front();
}

// The numbers of a property xprop prints as "NAME(TYPE) = 1, 0x2, 3"; none
// when the window lacks it.
std::vector<unsigned long> numbersOf(WId w, const char* property) {
    const std::string line = run("xprop", {"-id", QString::number(w), property});
    std::vector<unsigned long> values;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return values;
    for (const QString& v : QString::fromStdString(line.substr(eq + 1)).split(','))
        values.push_back(v.trimmed().toULong(nullptr, 0));
    return values;
}

// A window's frame as the X server places it: the client window on the root
// window, widened by the frame extents the window manager set; empty until
// the window is mapped and framed.
QRect frameOnX(WId w, QRect* client = nullptr) {
    const std::string info = run("xwininfo", {"-id", QString::number(w)});
    if (info.find("IsViewable") == std::string::npos) return {};
    auto field = [&info](const std::string& name) {
        const auto at = info.find(name);
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + name.size()));
    };
    // left, right, top, bottom
    const std::vector<unsigned long> e = numbersOf(w, "_NET_FRAME_EXTENTS");
    if (e.size() != 4) return {};
    const QRect inner(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                      field("Height:"));
    if (client) *client = inner;
    return inner.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

// A window's children as xwininfo lists them, each at its place in it.
std::vector<std::pair<unsigned long, QRect>> childrenOnX(unsigned long w) {
    std::vector<std::pair<unsigned long, QRect>> children;
    static const QRegularExpression line(R"(^\s*(0x[0-9a-f]+)\s.*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\S+$)");
    const QString listing = QString::fromStdString(run("xwininfo", {"-children", "-id", QString::number(w)}));
    for (const QString& l : listing.split('\n')) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            children.push_back(
                {m.captured(1).toULong(nullptr, 16),
                 QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(), m.captured(3).toInt())});
    }
    return children;
}

// The width the window manager's title bar gives a window's title: its
// frame is the client's ancestor just below the root window, the title bar
// the frame's widest child within the top frame extent, and the title the
// widest child of the title bar at least half its height (the icon and the
// buttons are narrower squares, the resize grips flat bars).
int titleWidthOnX(WId w) {
    unsigned long frame = w;
    for (int depth = 0; depth < 8; ++depth) {
        const std::string info = run("xwininfo", {"-children", "-id", QString::number(frame)});
        const auto idAfter = [&info](const std::string& label) {
            const auto at = info.find(label);
            return at == std::string::npos ? 0ul : std::stoul(info.substr(at + label.size()), nullptr, 16);
        };
        const unsigned long parent = idAfter("Parent window id: ");
        if (!parent || parent == idAfter("Root window id: ")) break;
        frame = parent;
    }
    const std::vector<unsigned long> extents = numbersOf(w, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return 0;
    const int top = int(extents[2]);
    unsigned long bar = 0;
    QRect barAt;
    for (const auto& [id, at] : childrenOnX(frame))
        if (at.height() > 2 && at.y() + at.height() <= top && at.width() > barAt.width()) {
            bar = id;
            barAt = at;
        }
    int widest = 0;
    if (bar)
        for (const auto& [id, at] : childrenOnX(bar))
            if (2 * at.height() >= barAt.height()) widest = std::max(widest, at.width());
    return widest;
}

// The font the window manager draws active titles in: openbox's, from its
// configuration in the system's configuration folders (this test's openbox
// has no user configuration); sans, 8 points, bold where none says otherwise.
QFont windowManagerTitleFont() {
    QFont font("sans");
    font.setPointSizeF(8);
    font.setBold(true);
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS", "/etc/xdg");
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) {
        QFile rc(dir + "/openbox/rc.xml");
        if (!rc.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader xml(&rc);
        bool inFont = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"font")
                inFont = xml.attributes().value("place") == u"ActiveWindow";
            else if (xml.isEndElement() && xml.name() == u"font") inFont = false;
            else if (inFont && xml.isStartElement()) {
                const QString field = xml.name().toString();
                const QString value = xml.readElementText().trimmed();
                if (field == "name") font.setFamily(value);
                else if (field == "size") font.setPointSizeF(value.toDouble());
                else if (field == "weight") font.setBold(value == "bold");
                else if (field == "slant") font.setItalic(value == "italic");
            }
        }
        break;
    }
    return font;
}

unsigned long activeWindow() {
    auto ids = windowsIn(run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}));
    return ids.empty() ? 0 : ids.front();
}

// The running window manager's name, as it tells it on its check window.
QString windowManagerName() {
    const auto check = windowsIn(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}));
    if (check.empty()) return {};
    const QString line = QString::fromStdString(run("xprop", {"-id", QString::number(check.front()), "_NET_WM_NAME"}));
    const auto from = line.indexOf('"'), to = line.lastIndexOf('"');
    return from >= 0 && to > from ? line.mid(from + 1, to - from - 1) : QString();
}

bool underOpenbox() { return windowManagerName() == "Openbox"; }

// The band of a window's frame above it, as the screen shows it; null until
// the window is framed.
QImage titleBarOnScreen(WId w) {
    const QRect frame = frameOnX(w);
    const std::vector<unsigned long> e = numbersOf(w, "_NET_FRAME_EXTENTS");
    if (frame.isEmpty() || e.size() != 4 || e[2] == 0) return {};
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), int(e[2]))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The title bar once the window manager has drawn it anew: unlike `before`
// (when given) and alike in two looks in a row; null when that did not come.
QImage redrawnTitleBar(WId w, const QImage& before = {}) {
    QImage last, now;
    const bool drawn = waitUntil(
        [&] {
            last = now;
            now = titleBarOnScreen(w);
            return !now.isNull() && now == last && now != before;
        },
        kPatienceMs);
    return drawn ? now : QImage();
}

// The title as the window manager draws it, in whatever font and place it
// takes: the pixels of the title bar that change when the title gives way to
// a blank one, counted in each column from the first such column to the last.
// Empty when the bar did not change. The title is put back afterwards.
std::vector<int> drawnTitle(QWidget& w) {
    const QImage with = redrawnTitleBar(w.winId());
    const QString title = w.windowTitle();
    w.setWindowTitle(" ");  // an empty one would take the program's name
    const QImage without = redrawnTitleBar(w.winId(), with);
    w.setWindowTitle(title);
    (void)redrawnTitleBar(w.winId(), without);
    std::vector<int> columns;
    if (with.isNull() || without.isNull() || with.size() != without.size()) return columns;
    for (int x = 0; x < with.width(); ++x) {
        int changed = 0;
        for (int y = 0; y < with.height(); ++y) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (d > 48) ++changed;
        }
        columns.push_back(changed);
    }
    const auto first = std::find_if(columns.begin(), columns.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(columns.rbegin(), columns.rend(), [](int n) { return n > 0; }).base();
    return first < last ? std::vector<int>(first, last) : std::vector<int>();
}

// How far a title drawn in a narrow frame is from the same title drawn with
// room to spare: the pixels of the columns that differ, over all of the
// whole title's. A title cut short ("Err…") differs in its last letters.
double titleDifference(const std::vector<int>& drawn, const std::vector<int>& whole) {
    long differ = 0, all = 0;
    for (std::size_t x = 0; x < std::max(drawn.size(), whole.size()); ++x) {
        const int a = x < drawn.size() ? drawn[x] : 0, b = x < whole.size() ? whole[x] : 0;
        differ += std::abs(a - b);
        all += b;
    }
    return all ? double(differ) / double(all) : 1.0;
}

// Client windows from the bottom up, as the window manager stacks them.
std::vector<unsigned long> stacking() { return windowsIn(run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})); }

bool haveXdotool() { return !QStandardPaths::findExecutable("xdotool").isEmpty(); }

// A person's click at a point of the screen, through the X server.
void clickAt(QPoint global) {
    run("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

// Until a window is framed and stands still where the program believes it
// is: a click aimed from the program's geometry lands on it.
bool inPlace(const QWidget& w) {
    QRect last;
    return waitUntil(
        [&] {
            QRect client;
            const QRect frame = frameOnX(w.winId(), &client);
            const bool still = !frame.isEmpty() && frame == last;
            last = frame;
            return still && client == w.geometry();
        },
        kPatienceMs);
}

struct OnX : quotaris::testing::Program {
    std::unique_ptr<qtfront::FrontEnd> fe;

    OnX() {
        fe = std::make_unique<qtfront::FrontEnd>(*app);
        fe->start();
        EXPECT_TRUE(waitUntil(
            [&] { return mainWindow() && mainWindow()->isVisible() && activeWindow() == mainWindow()->winId(); },
            kPatienceMs))
            << "the main window was not shown and activated";
        // Past the start-up step, which switches the language and places the
        // secondary windows, and the system's answer to it.
        EXPECT_TRUE(waitUntil([&] { return !main().step(quotaris::TForm1::Step::StartUp).enabled(); }, kPatienceMs))
            << "the start-up step did not run";
        pump(300);
    }
    ~OnX() { fe.reset(); }

    QWidget* mainWindow() const { return fe->windowFor(&main()); }
    QWidget* windowOf(const ui::Form& f) const { return fe->windowFor(&f); }

    // Shown, framed and active, before anything goes to it.
    void show(ui::Form& f) {
        app->dispatch([&f] { f.showForm(); });
        EXPECT_TRUE(waitUntil([&] { return windowOf(f) && windowOf(f)->isVisible(); }, kPatienceMs))
            << f.name() << " was not shown";
        if (QWidget* w = windowOf(f)) {
            EXPECT_TRUE(inPlace(*w)) << f.name() << " was not framed where the program placed it";
            EXPECT_TRUE(waitUntil([&] { return activeWindow() == w->winId(); }, kPatienceMs))
                << f.name()
                << " was not activated; active: " << run("xprop", {"-id", QString::number(activeWindow()), "WM_NAME"});
        }
        pump(50);
    }
    void hide(ui::Form& f) {
        app->dispatch([&f] { f.hideForm(); });
        pump(20);
    }

    // A point of the main window's client area the other window does not cover.
    QPoint uncoveredPointOfMain(const QWidget& other) const {
        const QRect m = mainWindow()->geometry().adjusted(8, 8, -8, -8);
        const QRect cover = other.frameGeometry();
        for (QPoint p : {m.bottomRight(), m.bottomLeft(), m.topRight(), QPoint(m.center().x(), m.bottom())})
            if (!cover.contains(p)) return p;
        return m.bottomRight();
    }
};

// Every kind of secondary window: settings, print form settings, the password
// windows, parameters, rules editor, list editor, the thirty option dialogs,
// the progress window.
std::vector<ui::Form*> secondaryWindows(const quotaris::WindowSet& w) {
    std::vector<ui::Form*> forms = {w.Form40, w.Form29, w.Form45, w.Form46, w.Form47, w.Form2, w.Form4, w.Form3};
    for (int slot = 1; slot <= 30; ++slot) forms.push_back(&w.optionDialog(slot));
    forms.push_back(w.Form27);
    return forms;
}

TEST(OwnedWindows, EverySecondaryWindowIsOwnedByTheMainWindowAndStaysAboveItsClick) {
    OnX x;
    ASSERT_NE(x.mainWindow(), nullptr);
    const WId main = x.mainWindow()->winId();
    ASSERT_EQ(activeWindow(), main) << "the window manager did not activate the main window";
    for (ui::Form* f : secondaryWindows(*x.windows)) {
        SCOPED_TRACE(f->name());
        x.show(*f);
        QWidget* win = x.windowOf(*f);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(transientFor(win->winId()), main);
        if (haveXdotool()) {
            clickAt(x.uncoveredPointOfMain(*win));
            EXPECT_TRUE(waitUntil([&] { return activeWindow() == main; }, kPatienceMs))
                << "the click did not reach the main window";
            const auto order = stacking();
            const auto mainAt = std::find(order.begin(), order.end(), main) - order.begin();
            const auto otherAt = std::find(order.begin(), order.end(), win->winId()) - order.begin();
            ASSERT_LT(otherAt, static_cast<std::ptrdiff_t>(order.size()));
            EXPECT_GT(otherAt, mainAt) << "fell behind the main window";
        }
        x.hide(*f);
    }
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed: the clicks on the main window were left out";
}

// The print preview the main window opens is owned by it too.
TEST(OwnedWindows, ThePreviewIsOwnedByTheMainWindow) {
    OnX x;
    const WId main = x.mainWindow()->winId();
    qtfront::QtPrintPreviewService service;
    service.setFrontEnd(x.fe.get());
    unsigned long owner = 0;
    bool shown = false;
    service.onShown = [&](QDialog& dlg) {
        shown = true;
        owner = transientFor(dlg.winId());
        dlg.reject();
    };
    service.preview("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>Шкаф</p></body></html>");
    ASSERT_TRUE(shown);
    EXPECT_EQ(owner, main);
}

// The main window is disabled while a password window is open; the person
// types into the password window all the same.
TEST(OwnedWindows, ADisabledMainWindowLeavesItsWindowsUsable) {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    OnX x;
    auto& password = static_cast<quotaris::Window&>(*x.windows->Form47);
    x.app->dispatch([&] { x.main().Enabled = false; });
    x.show(password);
    ui::Edit& field = password.Edit(1);
    QWidget* edit = x.fe->widgetFor(&field);
    ASSERT_NE(edit, nullptr);
    clickAt(edit->mapToGlobal(edit->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == x.windowOf(password)->winId(); }, kPatienceMs))
        << "the click did not activate the password window";
    run("xdotool", {"type", "--delay", "20", "abc"});
    EXPECT_TRUE(waitUntil([&] { return field.text() == "abc"; }, kPatienceMs)) << field.text();
    x.app->dispatch([&] { x.main().Enabled = true; });
}

// The model's message boxes and questions shown by the program's own service.
// Each box, once the window manager has framed it, is looked at and closed by
// a person's click on its first button.
struct WithQtBoxes : OnX {
    qtfront::QtMessageBoxService boxes;
    std::function<void(QMessageBox&)> look;
    QTimer watcher;
    std::size_t closed = 0;
    QRect lastFrame;
    // The box on screen and how long it has been there: one never framed, or
    // not closed by the person's answer, is closed once the test's patience
    // is out, and the test fails.
    QPointer<QMessageBox> openBox;
    QElapsedTimer openFor;
    // Boxes answered by the keyboard's Return, as a person may, instead of a
    // click; a box the key does not reach is clicked after a third of it.
    bool answerByKey = false;
    QPointer<QMessageBox> keyedBox;
    QElapsedTimer sinceKey;
    bool keyMissed = false;

    WithQtBoxes() {
        boxes.setFrontEnd(fe.get());
        messages.whileShown = [this] {
            const ui::ScriptedMessages::Shown s = messages.shown.back();
            if (s.kind != ui::MessageKind::Confirm) boxes.show(s.kind, s.title, s.text);
            else messages.answers.push_front(boxes.confirm(s.title, s.text, s.yes, s.no));
        };
        watcher.setInterval(100);
        QObject::connect(&watcher, &QTimer::timeout, [this] { closeWhenFramed(); });
        watcher.start();
    }
    ~WithQtBoxes() {
        messages.whileShown = nullptr;
        files.whileAsked = nullptr;
        boxes.setFrontEnd(nullptr);
        dialogs.setFrontEnd(nullptr);
    }

    // File dialogs shown by the program's own service, each answered by a
    // person typing the file's name and Return once it has the focus and
    // holdMs have passed; the scripted answer is what the command gets. A
    // dialog that never has the focus, or stays after the Return, is closed
    // once the test's patience is out, and the test fails.
    qtfront::QtFileDialogService dialogs;
    QElapsedTimer sinceStart;
    qint64 dialogClosedAt = -1;  // ms since start, when the last dialog finished
    void typeInFileDialogs(const std::string& file, int holdMs = 0) {
        dialogs.setFrontEnd(fe.get());
        sinceStart.start();
        files.whileAsked = [this, file, holdMs](const ui::FileDialogOptions& o) {
            QTimer typing;
            typing.setInterval(100);
            QElapsedTimer asked, focused;
            asked.start();
            bool typed = false;
            QObject::connect(&typing, &QTimer::timeout, [this, &asked, &focused, &typed, file, holdMs] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (asked.elapsed() > holdMs + kPatienceMs) {
                    if (!dialog) return;
                    ADD_FAILURE() << "the file dialog "
                                  << (typed ? "stayed after its name's Return" : "never had the focus")
                                  << ": the test closes it";
                    dialog->reject();
                    return;
                }
                if (typed || !dialog || activeWindow() != dialog->winId()) return;
                if (!focused.isValid()) {
                    focused.start();
                    // The program's clock catches up as the dialog finishes, before it is taken down.
                    QObject::connect(dialog, &QDialog::finished, [this] { dialogClosedAt = sinceStart.elapsed(); });
                }
                if (focused.elapsed() < holdMs) return;
                typed = true;
                run("xdotool", {"key", "ctrl+a"});
                run("xdotool", {"type", "--delay", "10", QString::fromStdString(file)});
                run("xdotool", {"key", "Return"});
            });
            typing.start();
            // The open dialog stands in for both: a save would ask before
            // writing over the file, which is no part of the focus's way.
            (void)dialogs.openFile(o);
        };
    }

    // The box's frame must stand still for a turn: the window manager places it after mapping.
    void closeWhenFramed() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != openBox) {
            openBox = box;
            openFor.start();
        }
        if (box && box->isVisible() && openFor.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" was "
                          << (closed >= messages.shown.size() ? "not closed by the person's answer"
                              : answerByKey                   ? "never framed and active"
                                                              : "never framed")
                          << " in " << kPatienceMs << " ms: the test closes it";
            closed = messages.shown.size();
            openBox = nullptr;
            box->reject();
            return;
        }
        if (box && box == keyedBox && box->isVisible() && sinceKey.elapsed() > kPatienceMs / 3) {
            keyMissed = true;
            keyedBox = nullptr;
            QAbstractButton* button = box->buttons().front();
            clickAt(button->mapToGlobal(button->rect().center()));
            return;
        }
        if (!box || !box->isVisible() || closed >= messages.shown.size()) return;
        QRect client;
        const QRect frame = frameOnX(box->winId(), &client);
        const bool settled = !frame.isEmpty() && frame == lastFrame && client == box->geometry();
        lastFrame = frame;
        // The key goes to the active window: the box must be it by then.
        if (!settled || (answerByKey && activeWindow() != box->winId())) return;
        closed = messages.shown.size();
        lastFrame = {};
        if (look) look(*box);
        if (answerByKey) {
            keyedBox = box;
            sinceKey.start();
            run("xdotool", {"key", "Return"});
            return;
        }
        QAbstractButton* button = box->buttons().front();
        clickAt(button->mapToGlobal(button->rect().center()));
    }
    // Until `expected` boxes in all have come, the boxes shown so far are
    // closed, and no other opens for a while.
    void settle(std::size_t expected = 0) {
        EXPECT_TRUE(waitUntil([&] { return messages.shown.size() >= expected; }, kPatienceMs))
            << messages.shown.size() << " of " << expected << " boxes shown in " << kPatienceMs << " ms";
        EXPECT_TRUE(waitUntil([&] { return closed == messages.shown.size() && !QApplication::activeModalWidget(); },
                              kPatienceMs))
            << "a box was still open after " << kPatienceMs << " ms";
        pump(1500);
    }
    // Once its window is in place.
    void clickOn(const ui::Control& c) {
        QWidget* w = fe->widgetFor(&c);
        ASSERT_NE(w, nullptr) << c.name();
        ASSERT_TRUE(inPlace(*w->window())) << c.name() << ": its window was not framed where the program placed it";
        clickAt(w->mapToGlobal(w->rect().center()));
    }
};

// The rules editor's refusal ("Невозможно добавить") and a question of the main
// window: each box in the middle of the screen's usable area, whichever corner
// its window is in, still modal and owned by that window.
TEST(MessageBoxesOnX, StandInTheMiddleOfTheScreenOwnedByTheirWindow) {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    struct Case {
        const char* what;
        int left, top;
        std::function<ui::Form&(WithQtBoxes&)> window;
        std::function<void(WithQtBoxes&, ui::Form&)> open;
    };
    const std::vector<Case> cases = {
        {"the rules editor's refusal", 700, 520, [](WithQtBoxes& x) -> ui::Form& { return *x.windows->Form4; },
         // Both sides of the rule are alike (empty): it cannot be added.
         [](WithQtBoxes& x, ui::Form& f) { x.clickOn(static_cast<quotaris::Window&>(f).SpeedButton(1)); }},
        {"a question of the main window", 0, 0, [](WithQtBoxes& x) -> ui::Form& { return x.main(); },
         [](WithQtBoxes& x, ui::Form&) {
             x.app->dispatch([&x] { x.app->messages().confirm("Quotaris", "Сохранить изменения?", "", ""); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithQtBoxes x;
        ui::Form& f = c.window(x);
        x.app->dispatch([&] {
            f.Left = c.left;
            f.Top = c.top;
        });
        x.show(f);
        QWidget* win = x.windowOf(f);
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == win->winId(); }, kPatienceMs)) << "not activated";
        QRect frame;
        unsigned long owner = 0;
        bool modal = false;
        x.look = [&](QMessageBox& box) {
            frame = frameOnX(box.winId());
            owner = transientFor(box.winId());
            modal = box.isModal() && QApplication::activeModalWidget() == &box;
        };
        c.open(x, f);
        x.settle(1);
        ASSERT_EQ(x.messages.shown.size(), 1u);
        ASSERT_FALSE(frame.isEmpty()) << "no box was framed";
        const QRect area = win->screen()->availableGeometry();
        EXPECT_NEAR(frame.x() + frame.width() / 2.0, area.x() + area.width() / 2.0, 3) << frame.x();
        EXPECT_NEAR(frame.y() + frame.height() / 2.0, area.y() + area.height() / 2.0, 3) << frame.y();
        EXPECT_EQ(owner, win->winId());
        EXPECT_TRUE(modal);
    }
}

// The narrow boxes of the English interface (the rules editor's refusal, the
// password window's refusal) and a question of the main window, under each
// window manager: each is framed, active and answers Return; its title bar
// shows the whole title, drawn as the window manager draws it with room to
// spare; the box's hints ask for neither minimise nor maximise, and the
// window manager offers it moving. A box that may be closed offers the close
// button; a question asks for none.
TEST(MessageBoxesOnX, ShowTheirWholeTitleAndOfferNeitherMinimiseNorMaximise) {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    auto openActive = [](WithQtBoxes& x, ui::Form& f) {
        x.show(f);
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == x.windowOf(f)->winId(); }, kPatienceMs))
            << f.name() << " was not activated";
    };
    struct Case {
        const char* what;
        std::function<void(WithQtBoxes&)> open;
        QString title;
        bool closable;
    };
    const std::vector<Case> cases = {
        {"the rules editor's refusal",
         [openActive](WithQtBoxes& x) {
             auto& rules = static_cast<quotaris::Window&>(*x.windows->Form4);
             openActive(x, rules);
             // Both sides of the rule are alike (empty): it cannot be added.
             x.clickOn(rules.SpeedButton(1));
         },
         "Error", true},
        {"the password window's refusal",
         [](WithQtBoxes& x) {
             auto& prompt = static_cast<quotaris::Window&>(*x.windows->Form47);
             x.app->dispatch([&] {
                 quotaris::setEditPassword(x.main(), "secret");
                 x.main().Edit56->userClick();
             });
             ASSERT_TRUE(waitUntil([&] { return x.windowOf(prompt) && activeWindow() == x.windowOf(prompt)->winId(); },
                                   kPatienceMs))
                 << "the password window was not activated";
             x.app->dispatch([&] { prompt.Edit(1).userSetText("wrong"); });
             x.clickOn(prompt.SpeedButton(1));
         },
         "Password", true},
        {"a question of the main window",
         [](WithQtBoxes& x) {
             x.app->dispatch([&x] { x.app->messages().confirm("Quotaris", "Сохранить изменения?", "", ""); });
         },
         "Quotaris", false},
    };
    const QFontMetrics titleFont(windowManagerTitleFont());
    // _MOTIF_WM_HINTS: flags, functions, decorations.
    constexpr unsigned long kFunctionsGiven = 1, kDecorationsGiven = 2, kAll = 1;
    constexpr unsigned long kMinimiseFunction = 8, kMaximiseFunction = 16, kCloseFunction = 32;
    constexpr unsigned long kMinimiseButton = 32, kMaximiseButton = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithQtBoxes x;
        x.app->dispatch([&x] { x.main().switchToEnglish(); });
        QString title;
        int titleRoom = 0;
        std::vector<int> drawn, whole;  // the title in the box's own title bar, and in a wide one
        std::string actions;
        std::vector<unsigned long> hints;
        bool focused = false;
        x.answerByKey = true;  // the box has the keyboard, whatever type its frame takes
        x.look = [&](QMessageBox& box) {
            focused = activeWindow() == box.winId();
            title = box.windowTitle();
            titleRoom = titleWidthOnX(box.winId());
            actions = run("xprop", {"-id", QString::number(box.winId()), "_NET_WM_ALLOWED_ACTIONS"});
            hints = numbersOf(box.winId(), "_MOTIF_WM_HINTS");
            drawn = drawnTitle(box);
            const int wide = box.screen()->availableGeometry().width() * 3 / 4;
            box.setFixedWidth(wide);
            EXPECT_TRUE(waitUntil([&] { return frameOnX(box.winId()).width() >= wide; }, kPatienceMs))
                << "the window manager did not widen the box's frame";
            whole = drawnTitle(box);
        };
        c.open(x);
        x.settle(1);
        ASSERT_EQ(x.messages.shown.size(), 1u);
        EXPECT_TRUE(focused) << "the box is not the active window";
        EXPECT_FALSE(x.keyMissed) << "Return did not reach the box";
        EXPECT_EQ(title, c.title);
        ASSERT_FALSE(whole.empty()) << "the wide title bar shows no title";
        EXPECT_LE(titleDifference(drawn, whole), 0.05)
            << "the title bar cuts the title: drawn " << drawn.size() << " pixels wide, whole " << whole.size();
        if (underOpenbox()) {
            // Its own layout and font: the title two pixels in from either side of its place.
            EXPECT_GE(titleRoom, titleFont.horizontalAdvance(c.title) + 4) << "the title bar cuts the title";
        }
        ASSERT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
        // Openbox keeps minimise and maximise on every dialog, whatever it asks
        // for: there its user's own configuration decides.
        if (!underOpenbox()) {
            for (const char* offered :
                 {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                EXPECT_EQ(actions.find(offered), std::string::npos) << offered;
        }
        ASSERT_EQ(hints.size(), 5u);
        ASSERT_TRUE(hints[0] & kFunctionsGiven) << "without functions every one is allowed";
        EXPECT_EQ(hints[1] & (kAll | kMinimiseFunction | kMaximiseFunction), 0u) << hints[1];
        // A question asks for no close button (openbox draws one all the same).
        if (c.closable) EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
        else EXPECT_EQ(hints[1] & kCloseFunction, 0u) << hints[1];
        if (hints[0] & kDecorationsGiven) {
            EXPECT_EQ(hints[2] & (kAll | kMinimiseButton | kMaximiseButton), 0u) << hints[2];
        }
    }
}

// The parameters window open over named list slots whose lists were emptied
// afterwards, the list editor open beside it: every run of the name check
// reports each empty list once.
struct EmptiedLists : WithQtBoxes {
    explicit EmptiedLists(int emptied) {
        quotaris::TForm1& m = main();
        quotaris::TForm3& lists = *windows->Form3;
        app->dispatch([&] {
            m.enterEditMode();
            for (int k = 1; k <= emptied; ++k) {
                if (k > 1) m.SpeedButton(m.slot(k).addButton).userClick();
                m.nameEdit(k).userSetText("Slot" + std::to_string(k));
                m.SpeedButton(m.slot(k).editListButton).userClick();
                lists.valueList(k).userSetText("A\n");
                lists.SpeedButton(1).userClick();  // applied: the editor closes
            }
        });
        // Apart, so that a click on one window reaches it and no other.
        app->dispatch([&] {
            windows->Form2->Left = 480;
            windows->Form2->Top = 370;
            lists.Left = 20;
            lists.Top = 650;
            m.SpeedButton(4).userClick();  // "Параметры": the check passes
        });
        EXPECT_TRUE(
            waitUntil([&] { return windowOf(*windows->Form2) && windowOf(*windows->Form2)->isVisible(); }, kPatienceMs))
            << "the parameters window was not shown";
        app->dispatch([&] {
            for (int k = 1; k <= emptied; ++k) lists.valueList(k).Lines.assign({});
        });
        pump(700);
    }
    ui::Form& params() const { return *windows->Form2; }
};

// The focus coming back to a window as the name check's own box closes is no
// activation of it: whichever way the check starts, it runs once, one message
// per empty list, and the window it started from stays active. Nor does the
// system's focus, moving on its own as the program's other windows come and
// go, start the check.
TEST(MessageBoxesOnX, ANameCheckRunsOnceWhateverStartsIt) {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    using Step = quotaris::TForm1::Step;
    struct Case {
        const char* what;
        int emptied;
        std::function<ui::Form&(EmptiedLists&)> from;  // active before the person's click
        std::function<void(EmptiedLists&)> click;
        std::function<ui::Form&(EmptiedLists&)> active;  // afterwards
        int runs = 1;                                    // of the check
    };
    auto params = [](EmptiedLists& x) -> ui::Form& { return x.params(); };
    auto mainForm = [](EmptiedLists& x) -> ui::Form& { return x.main(); };
    auto lists = [](EmptiedLists& x) -> ui::Form& { return *x.windows->Form3; };
    auto onParams = [](EmptiedLists& x) {
        QWidget* w = x.windowOf(x.params());
        ASSERT_TRUE(inPlace(*w)) << "the parameters window was not framed where the program placed it";
        clickAt(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)));
    };
    auto refresh = [](EmptiedLists& x) { x.clickOn(static_cast<quotaris::Window&>(x.params()).SpeedButton(2)); };
    auto settings = [](EmptiedLists& x) -> ui::Form& { return *x.windows->Form40; };
    // The project saved and opened again, the progress window coming and going.
    const std::string project = (quotaris::testing::freshTempFolder("name-check-on-x") / "lists.project").string();
    auto untilSteps = [](EmptiedLists& x, Step s) {
        EXPECT_TRUE(waitUntil([&] { return !x.main().step(s).enabled() && !x.windows->Form27->Visible; }, kPatienceMs))
            << "the step did not end, or the progress window stayed";
    };
    // Started straight from the model, whose clock stands where its last turn
    // left it: the save step is due at once, before the system's answer to
    // the progress window's showing.
    auto save = [project, untilSteps](EmptiedLists& x) {
        x.files.answers.push_back(project);
        x.app->dispatch([&x] { x.main().N1->userClick(); });
        untilSteps(x, Step::Save);
    };
    auto saveThroughTheDialog = [project, save](EmptiedLists& x) {
        x.typeInFileDialogs(project);
        save(x);
    };
    // Both through the file dialog, from the main window.
    auto openThenClick = [saveThroughTheDialog, project, untilSteps, onParams](EmptiedLists& x) {
        saveThroughTheDialog(x);
        x.files.answers.push_back(project);
        x.app->dispatch([&x] { x.main().Open->userClick(); });
        untilSteps(x, Step::Load);
        x.settle();
        onParams(x);
    };
    auto switchThenClick = [onParams](EmptiedLists& x) {
        x.app->dispatch([&x] { x.windows->Form40->languageBox().userPick(0); });
        x.settle();
        onParams(x);
    };
    const std::vector<Case> cases = {
        {"\"Обновить\" in the active parameters window", 1, params, refresh, params},
        {"\"Обновить\" clicked from the main window", 1, mainForm, refresh, params},
        {"a click on the parameters window from the main window", 1, mainForm, onParams, params},
        {"a click on the parameters window from the list editor", 1, lists, onParams, params},
        {"two empty lists: two messages of one run", 2, mainForm, onParams, params},
        {"the parameters button while the window is open", 1, mainForm,
         [](EmptiedLists& x) { x.clickOn(x.main().SpeedButton(4)); }, mainForm},
        {"a project opened meanwhile, then a click on the parameters window", 1, mainForm, openThenClick, params},
        {"the language switched meanwhile, then a click on the parameters window", 1, settings, switchThenClick,
         params},
        {"a save from the active parameters window, its progress window hidden at once", 1, params, save, mainForm, 0},
        // The focus goes back to the dialog's owner, to the progress window
        // and back again as it hides.
        {"a save from the active parameters window through the file dialog", 1, params, saveThroughTheDialog, mainForm,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptiedLists x(c.emptied);
        ASSERT_TRUE(x.params().Visible) << "the parameters window did not open";
        ASSERT_TRUE(x.messages.shown.empty()) << "the opening check and its rerun by the activation passed";
        ui::Form& from = c.from(x);
        x.app->dispatch([&] {
            if (&from == x.windows->Form3) x.main().SpeedButton(x.main().slot(1).editListButton).userClick();
            else from.showForm();
        });
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == x.windowOf(from)->winId(); }, kPatienceMs))
            << from.name() << " was not activated";
        pump(700);  // past the system's answer to the program's own activation
        x.messages.shown.clear();
        x.closed = 0;
        c.click(x);
        x.settle(static_cast<std::size_t>(c.emptied * c.runs));
        std::vector<std::string> texts;
        for (const auto& m : x.messages.shown) texts.push_back(m.text);
        // In the language of the moment.
        const std::string emptyList = x.main().message(quotaris::TForm1::Message::EmptyList).text();
        EXPECT_EQ(texts, std::vector<std::string>(static_cast<std::size_t>(c.emptied * c.runs), emptyList));
        ui::Form& active = c.active(x);
        EXPECT_EQ(x.app->activeForm(), &active);
        EXPECT_EQ(activeWindow(), x.windowOf(active)->winId());
    }
}

// The open command from the main window's menu through the real file dialog,
// which the person keeps open a while before typing the file's name: the
// load step still waits its whole interval from the dialog's close, so the
// progress window stays up as long.
TEST(FileDialogsOnX, AnOpenWaitsItsLoadStepFromTheDialogsClose) {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    using Step = quotaris::TForm1::Step;
    WithQtBoxes x;
    quotaris::TForm1& m = x.main();
    const ui::Form& progress = *x.windows->Form27;
    const std::string project = (quotaris::testing::freshTempFolder("open-after-dialog") / "held.project").string();
    x.files.answers.push_back(project);
    x.app->dispatch([&m] { m.N1->userClick(); });
    ASSERT_TRUE(waitUntil([&] { return !m.step(Step::Save).enabled() && !progress.Visible; }, kPatienceMs))
        << "the project was not saved";

    constexpr int kHeldMs = 6000;
    x.typeInFileDialogs(project, kHeldMs);
    x.files.answers.push_back(project);
    auto* open = x.mainWindow()->findChild<QAction*>("Open");
    ASSERT_NE(open, nullptr);
    const qint64 clickedAt = x.sinceStart.elapsed();
    open->trigger();  // the whole command, the dialog inside it
    ASSERT_GE(x.dialogClosedAt - clickedAt, kHeldMs) << "the dialog was not held open";
    ASSERT_TRUE(progress.Visible);
    ASSERT_TRUE(waitUntil([&] { return !progress.Visible; }, kPatienceMs)) << "the project was not loaded";
    const qint64 stayed = x.sinceStart.elapsed() - x.dialogClosedAt;
    std::printf("dialog open %lld ms; the progress window stayed %lld ms after it closed\n",
                static_cast<long long>(x.dialogClosedAt - clickedAt), static_cast<long long>(stayed));
    EXPECT_GE(stayed, 4900);
    EXPECT_TRUE(x.messages.shown.empty()) << x.messages.lastText();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qtfront::prepareWebPreview();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
