/*
 * Lays a label's text out as unwrapped lines and finds the baseline and height it takes, enlarging
 * both where glyphs of another font family need the room. labelLine and drawLabelText both go
 * through place, so the measured size and the drawn text come from the same numbers. Nothing is
 * kept between calls.
 */
#include "qt/label_text.h"

#include <algorithm>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

namespace qtfront {
namespace {

// A label's text is never wrapped: it breaks at its own line breaks only.
constexpr qreal kUnboundedWidth = 1 << 20;

void layOut(QTextLayout& layout) {
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnboundedWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

QString withLineSeparators(QString text) {
    // The pair goes first: replacing the lone newline before it would leave a stray carriage
    // return in the text.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

struct Placed {
    LabelLine line;
    qreal shift = 0;  // how far the laid-out text moves down to stand on the baseline
};

Placed place(const QFont& font, QTextLayout& layout) {
    layOut(layout);
    const QFontMetrics own(font);
    Placed p;
    p.line = {QFontMetricsF(font).ascent(), own.height()};
    if (layout.lineCount() == 0) return p;
    const QTextLine first = layout.lineAt(0);
    // The parts of the first line that other fonts draw.
    const QString family = QFontInfo(font).family();
    bool foreign = false;
    qreal above = p.line.baseline, below = 0;
    for (const QGlyphRun& run : first.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (raw.familyName().compare(family, Qt::CaseInsensitive) == 0) continue;
        foreign = true;
        below = std::max(below, raw.descent());
        for (quint32 glyph : run.glyphIndexes()) {
            const QRectF ink = raw.boundingRect(glyph);
            // Glyph rectangles are relative to the baseline with y growing downward, so a top of
            // -14 against an ascent of 12 moves the baseline to 14.
            above = std::max(above, -ink.top());
            below = std::max(below, ink.bottom());
        }
    }
    if (foreign) {
        p.line.baseline = above;
        p.line.height = std::max(p.line.height, qCeil(above + below));
    }
    // The layout's own baseline lies at its first line's ascent: with an ascent of 15 and a
    // baseline of 14 the shift is -1, upwards.
    p.shift = p.line.baseline - first.ascent();
    // The first line is already counted, so only the lines after it are added.
    if (layout.lineCount() > 1) p.line.height += qCeil(layout.boundingRect().height() - first.height());
    return p;
}

}  // namespace

LabelLine labelLine(const QFont& font, const QString& text) {
    QTextLayout layout(withLineSeparators(text), font);
    return place(font, layout).line;
}

void drawLabelText(QPainter& painter, const QFont& font, const QString& text) {
    QTextLayout layout(withLineSeparators(text), font);
    const Placed p = place(font, layout);
    layout.draw(&painter, QPointF(0, p.shift));
}

}  // namespace qtfront
