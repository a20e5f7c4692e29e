// Labels under the Chinese fonts of real desktops, offscreen: the windows'
// labels hold their texts whole, and a label beside a value keeps their texts
// on one line, when the Chinese characters come from a font whose line is
// taller than the windows' own font. The program runs with a private font set
// (Liberation for the windows' families, one Chinese font), chosen before the
// Qt application starts: --fonts=noto (Noto Sans CJK, the default, as Debian,
// Ubuntu and Fedora desktops have it) or --fonts=wqy (WenQuanYi Micro Hei).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "headless.h"
#include "options/option_dialog.h"
#include "pricetable/list_editor_window.h"
#include "pricetable/parameters_window.h"
#include "qt/frontend.h"
#include "qt/interface_text.h"
#include "shell/main_window.h"
#include "shell/windows.h"
#include "qt_app.h"
#include "qt_loop.h"
#include "scripted_services.h"

namespace fs = std::filesystem;

namespace {

struct FontSet {
    std::string chineseFile;    // a file of the Chinese font
    std::string chineseFamily;  // what the private set draws Chinese in
    std::string missing;        // why the set cannot be had here
};

FontSet& fontSet() {
    static FontSet set;
    return set;
}

// The folder that holds a font file of this name, searched where Debian puts fonts.
fs::path folderOf(const std::string& file) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == file) return it->path().parent_path();
    return {};
}

// Writes a fontconfig file that lists only the Liberation fonts and the
// folder of one Chinese font, and points fontconfig at it.
void choosePrivateFonts(const std::string& which) {
    FontSet& set = fontSet();
    const bool wqy = which == "wqy";
    set.chineseFile = wqy ? "wqy-microhei.ttc" : "NotoSansCJK-Regular.ttc";
    set.chineseFamily = wqy ? "WenQuanYi Micro Hei" : "Noto Sans CJK";
    const fs::path liberation = folderOf("LiberationSans-Regular.ttf");
    const fs::path chinese = folderOf(set.chineseFile);
    if (liberation.empty() || chinese.empty()) {
        set.missing = std::string("needs ") + (liberation.empty() ? "fonts-liberation " : "") +
                      (chinese.empty() ? (wqy ? "fonts-wqy-microhei" : "fonts-noto-cjk") : "") +
                      " (tools/quotaris.sh test installs them)";
        return;
    }
    const fs::path folder = quotaris::testing::freshTempFolder("label-fonts");
    const fs::path config = folder / "fonts.conf";
    std::ofstream out(config);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>" << liberation.string() << "</dir>\n"
        << "  <dir>" << chinese.string()
        << "</dir>\n"
        // The system's caches where they hold these folders already, else one of the user's.
        << "  <cachedir>/var/cache/fontconfig</cachedir>\n"
        << "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
        << "</fontconfig>\n";
    out.close();
    qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(config.string()));
    // The settings the start-up step reads: none.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
}

// --- Reading what is drawn

bool isInk(QRgb p) { return qAlpha(p) >= 128 && qGray(p) < 128; }

struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;  // rows and columns with ink; -1 when none
    bool any() const { return bottom >= 0; }
};

Ink inkOf(const QImage& image) {
    Ink ink;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img.pixel(x, y))) {
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

// The label's ink with room below it: what it draws, uncut.
Ink wholeInkOf(QWidget* label) {
    const QSize size = label->size();
    label->resize(size.width(), size.height() * 3 + 20);
    const Ink ink = inkOf(label->grab().toImage());
    label->resize(size);
    return ink;
}

// Text drawn freely, all its characters on one baseline at row 150.
constexpr int kFreeBaseline = 150;
Ink freeInkOf(const QFont& font, const QString& text) {
    QImage img(1000, 2 * kFreeBaseline, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, kFreeBaseline), text);
    p.end();
    return inkOf(img);
}

// How far the ink of text drawn freely goes below its baseline.
int inkBelowBaseline(const QFont& font, const QString& text) { return freeInkOf(font, text).bottom - kFreeBaseline; }

// The line the label's text needs as the fonts give it: the label font's
// ascent above its baseline, and below it the deepest descent of the fonts
// that draw the characters.
int lineHeightOfText(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 20);
    layout.endLayout();
    qreal below = QFontMetricsF(font).descent();
    for (const QGlyphRun& run : line.glyphRuns()) below = std::max(below, run.rawFont().descent());
    return qCeil(QFontMetricsF(font).ascent() + below);
}

bool hasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// --- The program

class LabelFonts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fontSet().missing.empty()) GTEST_SKIP() << fontSet().missing;
        quotaris::testing::qtApp();
        qtfront::substituteFonts();
        app = std::make_unique<ui::Application>(services.services());
        windows = quotaris::createWindowSet(*app, quotaris::makerEdition());
        fe = std::make_unique<qtfront::FrontEnd>(*app);
        fe->start();
        ASSERT_TRUE(quotaris::testing::waitUntil(
            [&] { return !main().step(quotaris::TForm1::Step::StartUp).enabled(); }, 10000))
            << "the start-up step did not run";
    }
    void TearDown() override {
        fe.reset();
        windows.reset();
        app.reset();
    }

    quotaris::TForm1& main() const { return *windows->Form1; }
    void change(const std::function<void()>& f) {
        app->dispatch(f);
        QApplication::processEvents();
    }

    // The shown labels of a window with a text, and their widgets.
    std::vector<std::pair<const ui::Label*, QLabel*>> shownLabels(const ui::Form& form) const {
        std::vector<std::pair<const ui::Label*, QLabel*>> out;
        QWidget* window = fe->windowFor(&form);
        for (const auto& c : form.controls()) {
            if (c->kind() != ui::Kind::Label) continue;
            auto* w = qobject_cast<QLabel*>(fe->widgetFor(c.get()));
            if (!w || !window || !w->isVisibleTo(window) || w->text().isEmpty()) continue;
            out.emplace_back(static_cast<const ui::Label*>(c.get()), w);
        }
        return out;
    }

    // Every shown label of the window holds its text: as tall as the line
    // its text needs, its ink inside it and under no control stacked above it.
    void expectLabelsHoldTheirTexts(const ui::Form& form, bool chineseExpected) {
        const auto labels = shownLabels(form);
        ASSERT_FALSE(labels.empty()) << form.name() << " shows no label";
        bool chinese = false;
        for (const auto& [model, w] : labels) {
            SCOPED_TRACE(form.name() + "." + model->name() + " \"" + model->caption() + "\"");
            chinese = chinese || hasChinese(w->text());
            EXPECT_GE(w->height(), lineHeightOfText(w->font(), w->text()));
            const Ink ink = wholeInkOf(w);
            ASSERT_TRUE(ink.any()) << "draws nothing";
            EXPECT_LT(ink.bottom, w->height()) << "cut at the bottom";
            // Nothing cut at the top either: as tall as the text drawn freely (give or take
            // the pixel it may fall on).
            const Ink free = freeInkOf(w->font(), w->text());
            EXPECT_GE(ink.bottom - ink.top, free.bottom - free.top - 1) << "cut at the top";
            // The ink in the parent, against the shown controls stacked above the label.
            const QRect drawn(w->pos() + QPoint(ink.left, ink.top), w->pos() + QPoint(ink.right, ink.bottom));
            const QObjectList& siblings = w->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                if (above && above->isVisibleTo(w->window()) && above->geometry().intersects(drawn))
                    ADD_FAILURE() << "covered by " << above->objectName().toStdString();
            }
        }
        EXPECT_EQ(chinese, chineseExpected) << form.name() << ": Chinese texts shown";
    }

    // Two labels side by side: their texts stand on one baseline, as they
    // would drawn together.
    void expectOneLine(const ui::Label& first, const ui::Label& second) {
        SCOPED_TRACE(first.name() + " \"" + first.caption() + "\" beside " + second.name() + " \"" + second.caption() +
                     "\"");
        QWidget* a = fe->widgetFor(&first);
        QWidget* b = fe->widgetFor(&second);
        ASSERT_TRUE(a && b && a->isVisibleTo(a->window()) && b->isVisibleTo(b->window())) << "not shown";
        const Ink inkA = wholeInkOf(a), inkB = wholeInkOf(b);
        ASSERT_TRUE(inkA.any() && inkB.any());
        const int bottomA = a->mapTo(a->window(), QPoint(0, inkA.bottom)).y();
        const int bottomB = b->mapTo(b->window(), QPoint(0, inkB.bottom)).y();
        const auto* la = static_cast<QLabel*>(a);
        const auto* lb = static_cast<QLabel*>(b);
        const int together = inkBelowBaseline(la->font(), la->text()) - inkBelowBaseline(lb->font(), lb->text());
        EXPECT_NEAR(bottomA - bottomB, together, 1);
    }

    // An author's project: slot 1 named, with a list, and a currency.
    void nameSlotOne() {
        change([&] {
            main().enterEditMode();
            main().nameEdit(1).userSetText("加热");
            main().editListButton(1).userClick();
            windows->Form3->valueList(1).userSetText("A\nB\n");
            windows->Form3->applyButton().userClick();
            main().leaveEditMode();
            windows->Form2->showForm();
            ui::ComboBox& currency = windows->Form2->currencyBox();
            currency.userPick(currency.Items.indexOf("CNY"));
            windows->Form2->hideForm();
        });
        ASSERT_EQ(windows->Form2->currencyBox().text(), "CNY");
    }

    quotaris::testing::ScriptedQtServices services;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<quotaris::WindowSet> windows;
    std::unique_ptr<qtfront::FrontEnd> fe;
};

TEST_F(LabelFonts, TheChineseFontsLineIsTallerThanTheWindowsLabels) {
    // Otherwise the cases below would prove nothing.
    QFont heading(QStringLiteral("MS Sans Serif"));
    heading.setPixelSize(24);
    QTextLayout layout(QStringLiteral("特征"), heading);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    ASSERT_FALSE(line.glyphRuns().isEmpty());
    EXPECT_TRUE(
        line.glyphRuns().first().rawFont().familyName().startsWith(QString::fromStdString(fontSet().chineseFamily)))
        << line.glyphRuns().first().rawFont().familyName().toStdString();
    EXPECT_GT(qCeil(line.height()), QFontMetrics(heading).height());
}

TEST_F(LabelFonts, ChineseLabelsOfTheMainWindowDialogsAndParametersWindowAreWhole) {
    nameSlotOne();
    change([&] { main().switchToChinese(); });
    expectLabelsHoldTheirTexts(main(), true);

    // A dialog of each design, the second with a heading its author typed.
    quotaris::OptionDialog& first = windows->optionDialog(1);
    change([&] { first.showForm(); });
    expectLabelsHoldTheirTexts(first, true);
    quotaris::OptionDialog& second = windows->optionDialog(21);
    change([&] {
        second.headingLabel().setCaption("选择您的选项");  // as a loaded project names it
        second.showForm();
    });
    expectLabelsHoldTheirTexts(second, true);

    change([&] { windows->Form2->showForm(); });
    expectLabelsHoldTheirTexts(*windows->Form2, true);
}

TEST_F(LabelFonts, ALabelBesideAValueKeepsItsLineInChinese) {
    nameSlotOne();
    change([&] { main().switchToChinese(); });
    quotaris::TForm1& m = main();
    expectOneLine(m.Label(4), m.Label(5));   // "和:" and the sum
    expectOneLine(m.Label(4), m.Label(10));  // and its currency
    expectOneLine(m.Label(3), m.Label(2));   // the price heading and its currency
    for (int slot : {1, 21}) {
        quotaris::OptionDialog& d = windows->optionDialog(slot);
        change([&] { d.showForm(); });
        expectOneLine(d.Label(2), d.currencyLabel());
    }
}

// In Latin and Cyrillic texts the labels take their font's own line, as they always did.
TEST_F(LabelFonts, RussianAndEnglishLabelsKeepTheirFontsLine) {
    nameSlotOne();
    for (bool russian : {true, false}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
        change([&] { russian ? main().switchToRussian() : main().switchToEnglish(); });
        for (ui::Form* form : std::initializer_list<ui::Form*>{&main(), &windows->optionDialog(1),
                                                               &windows->optionDialog(21), windows->Form2}) {
            change([&] { form->showForm(); });
            for (const auto& [model, w] : shownLabels(*form)) {
                SCOPED_TRACE(form->name() + "." + model->name() + " \"" + model->caption() + "\"");
                EXPECT_EQ(w->height(), QFontMetrics(w->font()).height());
                EXPECT_LT(wholeInkOf(w).bottom, w->height());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string which = "noto";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--fonts=", 8) == 0) which = argv[i] + 8;
    choosePrivateFonts(which);
    return RUN_ALL_TESTS();
}
