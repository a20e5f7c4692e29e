// The platform's side of the interface's texts: the families the windows name
// resolve to installed fonts of close metrics, and Qt's own texts follow the
// interface language the program reports.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QMessageBox>
#include <QRawFont>
#include <QTextLayout>

#include <string>
#include <vector>

#include "qt/convert.h"
#include "qt/interface_text.h"
#include "qt/services_qt.h"
#include "qt_app.h"

namespace {

TEST(InterfaceText, TheWindowsFamiliesResolveToMetricCloseOnes) {
    quotaris::testing::qtApp();
    qtfront::substituteFonts();
    struct Case {
        const char* named;
        const char* resolved;
    };
    for (const Case& c : std::vector<Case>{{"MS Sans Serif", "Liberation Sans"},
                                           {"Arial", "Liberation Sans"},
                                           {"Times New Roman", "Liberation Serif"}}) {
        SCOPED_TRACE(c.named);
        QFont f(QString::fromLatin1(c.named));
        f.setPixelSize(11);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.resolved));
    }
}

// "MS Sans Serif" is drawn in the sizes that family has, so a heading laid out
// for it fits the room it was given: "Параметры" in the slot area's 27-pixel
// font, at top 8 above the first row at 36, keeps its descenders.
TEST(InterfaceText, TheBitmapFamilyKeepsToItsSizesSoHeadingsFitTheirRoom) {
    quotaris::testing::qtApp();
    qtfront::substituteFonts();
    qtfront::QtSystemService system;
    ui::Font heading;
    heading.height = 27;
    EXPECT_LE(system.textHeight(heading), 36 - 8);
    struct Case {
        const char* family;
        int asked, drawn;
    };
    for (const Case& c : std::vector<Case>{{"MS Sans Serif", 11, 11},
                                           {"MS Sans Serif", 12, 11},
                                           {"MS Sans Serif", 15, 13},
                                           {"MS Sans Serif", 27, 24},
                                           {"MS Sans Serif", 40, 40},
                                           {"Arial", 27, 27}}) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.asked));
        ui::Font f;
        f.name = c.family;
        f.height = c.asked;
        EXPECT_EQ(qtfront::toQFont(f).pixelSize(), c.drawn);
    }
}

// What a text is drawn with: each run's face and size, its glyphs and their places.
struct DrawnRun {
    QString family, style;
    qreal pixelSize;
    QList<quint32> glyphs;
    QList<QPointF> places;
    bool chinese;  // the face has the Chinese writing system
    bool operator==(const DrawnRun&) const = default;
};

std::vector<DrawnRun> drawn(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<DrawnRun> runs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        runs.push_back({face.familyName(), face.styleName(), face.pixelSize(), run.glyphIndexes(), run.positions(),
                        face.supportedWritingSystems().contains(QFontDatabase::SimplifiedChinese)});
    }
    return runs;
}

ui::Font fontOf(const char* family, int height, bool bold = false) {
    ui::Font f;
    f.name = family;
    f.height = height;
    f.bold = bold;
    return f;
}

// The windows' fonts are made once per family, drawn size and weight, in a
// family installed here, so that Qt does not search all installed faces for
// each new font.
TEST(InterfaceText, EachFamilySizeAndWeightIsOneSharedFontOfAnInstalledFamily) {
    quotaris::testing::qtApp();
    qtfront::substituteFonts();
    ui::Font red = fontOf("MS Sans Serif", 13);
    red.color = 0xFF0000;
    EXPECT_TRUE(qtfront::toQFont(fontOf("MS Sans Serif", 13)).isCopyOf(qtfront::toQFont(red)));
    // 12 is drawn at 11, as 11 is.
    EXPECT_TRUE(qtfront::toQFont(fontOf("MS Sans Serif", 12)).isCopyOf(qtfront::toQFont(fontOf("MS Sans Serif", 11))));
    EXPECT_FALSE(
        qtfront::toQFont(fontOf("MS Sans Serif", 13)).isCopyOf(qtfront::toQFont(fontOf("MS Sans Serif", 13, true))));
    EXPECT_FALSE(qtfront::toQFont(fontOf("MS Sans Serif", 13)).isCopyOf(qtfront::toQFont(fontOf("Arial", 13))));
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Arial", "Times New Roman"}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(installed.contains(qtfront::toQFont(fontOf(family, 11)).family(), Qt::CaseInsensitive));
    }
}

// Made so, every text draws in the faces, sizes and places that Qt gives the
// family the window names: Latin, Cyrillic and Chinese (in a Chinese font),
// in the families with substitutes, in one without and in one nobody has.
TEST(InterfaceText, TheSharedFontsDrawAsTheNamedFamilyDoes) {
    quotaris::testing::qtApp();
    qtfront::substituteFonts();
    const QStringList texts = {"Quotaris 1 234,50", "Параметры", "中国人", "价格, USD: 和 0 RUB"};
    for (const char* family : {"MS Sans Serif", "Arial", "Times New Roman", "Tahoma", "No Such Family Anywhere"})
        for (int height : {11, 13, 27})
            for (bool bold : {false, true}) {
                const ui::Font f = fontOf(family, height, bold);
                const QFont shared = qtfront::toQFont(f);
                QFont named(QString::fromLatin1(family));
                named.setPixelSize(shared.pixelSize());
                named.setBold(bold);
                for (const QString& text : texts) {
                    SCOPED_TRACE(std::string(family) + " " + std::to_string(height) + (bold ? " bold " : " ") +
                                 text.toStdString());
                    const std::vector<DrawnRun> runs = drawn(shared, text);
                    EXPECT_EQ(runs, drawn(named, text));
                    if (text == texts[2]) {
                        ASSERT_EQ(runs.size(), 1u);
                        EXPECT_TRUE(runs[0].chinese) << runs[0].family.toStdString();
                    }
                }
            }
}

// What a message box's standard buttons read once the program reported the code.
QStringList standardButtons(const std::string& code) {
    qtfront::QtSystemService system;
    system.interfaceLanguageChanged(code);
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) texts << box.button(b)->text();
    return texts;
}

TEST(InterfaceText, QtsOwnButtonsSpeakTheReportedLanguageAndEnglishAgainAfter) {
    quotaris::testing::qtApp();
    const QStringList english = standardButtons("en");
    EXPECT_EQ(english, (QStringList{"&Yes", "&No", "Cancel"}));
    struct Case {
        const char* code;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {"ru", {"&Да", "&Нет", "Отмена"}}, {"en", english}, {"zh_CN", {"是(&Y)", "否(&N)", "取消"}},
        {"ru", {"&Да", "&Нет", "Отмена"}}, {"en", english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(standardButtons(c.code), c.texts);
    }
    // A file dialog's own texts come from the same place.
    qtfront::QtSystemService system;
    system.interfaceLanguageChanged("ru");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    system.interfaceLanguageChanged("en");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
}

TEST(InterfaceText, ALanguageQtHasNoTextsForLeavesItsEnglish) {
    quotaris::testing::qtApp();
    EXPECT_FALSE(qtfront::useQtTranslations("xx"));
    EXPECT_EQ(standardButtons("xx").first(), QString("&Yes"));
}

}  // namespace
