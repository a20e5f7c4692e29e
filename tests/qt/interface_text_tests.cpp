// The platform's side of the interface's texts: the families the windows name
// resolve to installed fonts of close metrics, and Qt's own texts follow the
// interface language the program reports.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QMessageBox>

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
