/*
 * Matches a form to its top-level widget by the address held in a property, then saves that
 * widget's picture as PNG.
 */
#include "qt/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "qt/convert.h"

namespace qtfront {

bool grabWindow(const ui::Form& form, const std::string& pngPath) {
    const auto key = reinterpret_cast<quintptr>(&form);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A widget without the property yields 0, which no form's address equals.
        if (w->property(kFormProperty).value<quintptr>() != key) continue;
        QPixmap shot = w->grab();
        return !shot.isNull() && shot.save(qs(pngPath), "PNG");
    }
    return false;
}

}  // namespace qtfront
