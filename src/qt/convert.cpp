#include "qt/convert.h"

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

}  // namespace

QFont toQFont(const ui::Font& f) {
    QFont q(qs(f.name));
    q.setPixelSize(drawnPixelSize(f));
    q.setBold(f.bold);
    return q;
}

}  // namespace qtfront
