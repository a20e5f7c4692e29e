#include "qt/convert.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

#include <iterator>

namespace qtfront {
namespace {

// "MS Sans Serif" is a bitmap family that has these sizes only (pixels, 8 to
// 24 points); a size between two of them is drawn in the smaller one. The
// windows laid out for it count on that: a 27-pixel heading drawn at 27
// would reach into the row below it.
constexpr int kBitmapSansSizes[] = {11, 13, 16, 19, 24, 32};

int drawnPixelSize(const ui::Font& f) {
    const int asked = f.height > 0 ? f.height : 1;
    if (QString::compare(qs(f.name), QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) != 0) return asked;
    if (asked >= kBitmapSansSizes[std::size(kBitmapSansSizes) - 1]) return asked;
    int drawn = asked;
    for (int size : kBitmapSansSizes)
        if (size <= asked) drawn = size;
    return drawn;
}

// The family that draws a named one, as Qt's own matching picks it: the family
// itself when it is installed, else the first installed of its substitutes.
// Asking for that family directly spares Qt a search of every installed face,
// once per script, before it reaches the substitute. A family with neither is
// left to Qt.
QString installedFamily(const QString& name, const QStringList& installed) {
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
    const QStringList substitutes = QFont::substitutes(name);
    for (const QString& s : substitutes)
        if (installed.contains(s, Qt::CaseInsensitive)) return s;
    return name;
}

struct FontKey {
    QString name;
    int pixelSize;
    bool bold;
    bool operator==(const FontKey& o) const { return name == o.name && pixelSize == o.pixelSize && bold == o.bold; }
};

size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.name, k.pixelSize, k.bold); }

// One QFont per family, drawn size and weight, shared by every control and
// measurement that uses it, so each is matched to a face once. Dropped when
// the installed fonts or the substitutions change, and before the application
// that made them ends.
struct SharedFonts {
    QStringList installed;  // read at the first family resolved
    QHash<QString, QString> families;
    QHash<FontKey, QFont> fonts;
    QPointer<QCoreApplication> app;

    void clear() {
        installed.clear();
        families.clear();
        fonts.clear();
    }
};

SharedFonts& sharedFonts() {
    // Never destroyed: an application that is never destroyed either keeps its
    // fonts to the end of the process, past the destructors of statics.
    static SharedFonts& shared = *new SharedFonts;
    QCoreApplication* app = QCoreApplication::instance();
    if (shared.app != app) {
        shared.clear();
        shared.app = app;
        if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
            QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, gui, [] { sharedFonts().clear(); });
            qAddPostRoutine([] { sharedFonts().clear(); });
        }
    }
    return shared;
}

}  // namespace

QFont toQFont(const ui::Font& f) {
    SharedFonts& shared = sharedFonts();
    const QString name = qs(f.name);
    const FontKey key{name, drawnPixelSize(f), f.bold};
    auto it = shared.fonts.constFind(key);
    if (it != shared.fonts.constEnd()) return *it;
    auto family = shared.families.constFind(name);
    if (family == shared.families.constEnd()) {
        if (shared.installed.isEmpty()) shared.installed = QFontDatabase::families();
        family = shared.families.insert(name, installedFamily(name, shared.installed));
    }
    QFont q(*family);
    q.setPixelSize(key.pixelSize);
    q.setBold(f.bold);
    shared.fonts.insert(key, q);
    return q;
}

void forgetSharedFonts() { sharedFonts().clear(); }

}  // namespace qtfront
