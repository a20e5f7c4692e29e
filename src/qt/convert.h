// Conversions between the toolkit's values and Qt's, shared by the front end
// and the services so that measured and drawn text use the same font.
#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/controls.h"

namespace qtfront {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// The font drawing f; "MS Sans Serif" keeps to the sizes that family has. One
// QFont is made per family, size and weight and shared.
QFont toQFont(const ui::Font& f);
// Fonts made before a change of the font substitutions are made again.
void forgetSharedFonts();
inline QColor toQColor(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Dynamic property on a form's top-level widget holding the ui::Form address,
// so that helpers without the front end can find the window.
inline constexpr char kFormProperty[] = "quotarisForm";

}  // namespace qtfront
