#include "qt/buttons_boxes.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "qt/convert.h"
#include "qt/frontend_core.h"
#include "qt/label_text.h"

namespace qtfront {

namespace {

// Button pictures: the colour of the bottom-left pixel is transparent.
QPixmap glyph(const std::string& path) {
    QImage img(qs(path));
    if (img.isNull()) return {};
    QPixmap pm = QPixmap::fromImage(img);
    pm.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
    return pm;
}

// A label draws its text where the auto-size measure placed it, so that it
// fits the label's height and keeps the baseline of the labels beside it.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        drawLabelText(painter, font(), text());
    }
};

}  // namespace

QWidget* createPanel(QWidget* parent) {
    auto* w = new QFrame(parent);
    w->setAutoFillBackground(true);
    return w;
}

QWidget* createGroupBox(QWidget* parent) { return new QGroupBox(parent); }

QWidget* createLabel(QWidget* parent) {
    auto* l = new LabelWidget(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QWidget* createCheckBox(Core& fe, ui::CheckBox* m, QWidget* parent) {
    auto* b = new QCheckBox(parent);
    // The box's frame is drawn from the window colour: on a white parent it
    // would fade to a faint grey. The box shows its parent through all the same.
    QPalette p = b->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Window, QApplication::palette().color(group, QPalette::Window));
    b->setPalette(p);
    QObject::connect(b, &QCheckBox::clicked, b, [&fe, m] { fe.act([m] { m->userClick(); }); });
    return b;
}

QWidget* createButton(Core& fe, ui::Button* m, QWidget* parent) {
    QAbstractButton* b = nullptr;
    if (m->kind() == ui::Kind::Button) {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        b = push;
    } else {
        b = new QToolButton(parent);
    }
    QObject::connect(b, &QAbstractButton::clicked, b, [&fe, m] { fe.act([m] { m->userClick(); }); });
    return b;
}

void updatePanel(Node& n) {
    auto* f = static_cast<QFrame*>(n.widget);
    int style = static_cast<ui::Panel&>(*n.control).Border ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame;
    if (f->frameStyle() != style) f->setFrameStyle(style);
    applyColor(n, f, QPalette::Window);
}

void updateToolBar(Node& n) { applyColor(n, n.widget, QPalette::Window); }

namespace {

// Group boxes and labels show their parent through unless given a colour of
// their own.
void fillWithOwnColour(Node& n) {
    n.widget->setAutoFillBackground(n.control->Color != ui::kBtnFaceColor);
    applyColor(n, n.widget, QPalette::Window);
}

}  // namespace

void updateGroupBox(Node& n) {
    auto* g = static_cast<QGroupBox*>(n.widget);
    QString t = qs(n.control->caption());
    if (g->title() != t) g->setTitle(t);
    fillWithOwnColour(n);
}

void updateLabel(Node& n) {
    auto* l = static_cast<QLabel*>(n.widget);
    QString t = qs(n.control->caption());
    if (l->text() != t) l->setText(t);
    fillWithOwnColour(n);
}

void updateCheckBox(Node& n, ui::CheckBox& m) {
    auto* b = static_cast<QCheckBox*>(n.widget);
    QSignalBlocker block(b);
    QString t = qs(m.caption());
    if (b->text() != t) b->setText(t);
    if (b->isChecked() != m.checked()) b->setChecked(m.checked());
}

void updateButton(Node& n) {
    auto* b = static_cast<QPushButton*>(n.widget);
    QString t = qs(n.control->caption());
    if (b->text() != t) b->setText(t);
}

void updateSpeedButton(Node& n, ui::SpeedButton& m) {
    auto* b = static_cast<QToolButton*>(n.widget);
    QString t = qs(m.caption());
    if (b->text() != t) b->setText(t);
    if (b->autoRaise() != m.Flat) b->setAutoRaise(m.Flat);
    if (n.revision != m.revision()) {
        n.revision = m.revision();
        QPixmap pm = m.picture().empty() ? QPixmap() : glyph(m.picture());
        b->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
        if (!pm.isNull()) b->setIconSize(pm.size());
    }
    auto style = b->icon().isNull() ? Qt::ToolButtonTextOnly
                 : t.isEmpty()      ? Qt::ToolButtonIconOnly
                                    : Qt::ToolButtonTextBesideIcon;
    if (b->toolButtonStyle() != style) b->setToolButtonStyle(style);
}

}  // namespace qtfront
