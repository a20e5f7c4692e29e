#include "qt/interface_text.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "qt/convert.h"

namespace qtfront {

void substituteFonts() {
    // Metric-compatible families: a caption measured for the one fits in the other.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    forgetSharedFonts();
}

bool useQtTranslations(const std::string& languageCode) {
    // Owned by the application, so it goes with it.
    static QPointer<QTranslator> installed;
    if (!QCoreApplication::instance()) return false;
    const QString code = QString::fromStdString(languageCode);
    QTranslator* next = nullptr;
    bool ok = true;
    if (!code.isEmpty() && code != QLatin1String("en")) {
        next = new QTranslator(qApp);
        // qtbase holds the widgets', the print dialogs' and the standard buttons' texts.
        ok = next->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!ok) {
            delete next;
            next = nullptr;
        }
    }
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (next) QCoreApplication::installTranslator(next);
    installed = next;
    return ok;
}

}  // namespace qtfront
