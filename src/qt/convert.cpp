#include "qt/convert.h"

namespace qtfront {

QFont toQFont(const ui::Font& f) {
    QFont q(qs(f.name));
    q.setPixelSize(f.height > 0 ? f.height : 1);
    q.setBold(f.bold);
    return q;
}

}  // namespace qtfront
