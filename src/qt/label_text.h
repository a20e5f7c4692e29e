// How a label's text is laid out, shared by the label widget that draws it and
// the measure that sizes an auto-size label, so that the two always agree.
#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace qtfront {

// Where a label's text stands below the label's top: the baseline of its
// first line, and the height the whole text takes.
struct LabelLine {
    qreal baseline = 0;
    int height = 0;
};

// Characters another font draws (Chinese in a Latin font, for one) keep to
// the label font's own baseline, as characters of the font itself do, so
// labels side by side keep one line whatever their texts hold. The label
// reaches up to the ink of those characters when it stands higher than its
// font's ascent, and down to the deepest descent of the fonts drawing it.
// Text drawn wholly in the label's font takes that font's own line.
LabelLine labelLine(const QFont& font, const QString& text);

// Draws text as labelLine places it, from the painter's origin.
void drawLabelText(QPainter& painter, const QFont& font, const QString& text);

}  // namespace qtfront
