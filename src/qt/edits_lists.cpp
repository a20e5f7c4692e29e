#include "qt/edits_lists.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSignalBlocker>

#include "qt/convert.h"
#include "qt/frontend_core.h"

namespace qtfront {

namespace {

// The first character of a masked edit's PasswordChar; 0 when not masked.
char32_t maskOf(const ui::Control* c) {
    if (!c || c->kind() != ui::Kind::Edit) return 0;
    const std::string& mask = static_cast<const ui::Edit*>(c)->PasswordChar;
    return mask.empty() ? 0 : qs(mask).toUcs4().value(0);
}

// The application's style, but a masked edit masks with the character its
// model names rather than the style's own dot.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(Core& fe) : fe_(fe) {}
    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter && w) {
            auto it = fe_.watched.find(w);
            if (char32_t mask = maskOf(it == fe_.watched.end() ? nullptr : it->second)) return static_cast<int>(mask);
        }
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    Core& fe_;
};

}  // namespace

void liftLengthLimit(QLineEdit* e) { e->setMaxLength(std::numeric_limits<int>::max()); }

QWidget* createEdit(Core& fe, ui::Edit* m, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    liftLengthLimit(e);
    // Signals are blocked while a sync writes the field: any change seen here
    // is not the model's. A person's edit comes before Qt's textChanged, and
    // its sync must already know, to put back what the model refuses.
    auto changed = [&fe, m] {
        if (Node* n = fe.find(m)) n->textChanged = true;
    };
    QObject::connect(e, &QLineEdit::textChanged, e, changed);
    QObject::connect(e, &QLineEdit::textEdited, e, [&fe, m, changed](const QString& t) {
        changed();
        fe.act([m, s = ss(t)] { m->userSetText(s); });
    });
    fe.watch(e, m);
    return e;
}

QWidget* createMemo(Core& fe, ui::Memo* m, QWidget* parent) {
    auto* p = new QPlainTextEdit(parent);
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [&fe, m, p] {
        if (fe.inSync) return;
        fe.act([m, s = ss(p->toPlainText())] { m->userSetText(s); });
    });
    return p;
}

QWidget* createComboBox(Core& fe, ui::ComboBox* m, QWidget* parent) {
    auto* cb = new QComboBox(parent);
    cb->setEditable(true);
    liftLengthLimit(cb->lineEdit());
    cb->setCompleter(nullptr);
    cb->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(cb, &QComboBox::activated, cb, [&fe, m](int i) {
        if (fe.inSync) return;
        // Leaving the edit field re-announces a typed item: not a pick.
        if (i < 0 || i >= m->Items.count() || m->text() == m->Items[i]) return;
        fe.act([m, i] { m->userPick(i); });
    });
    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb,
                     [&fe, m](const QString& t) { fe.act([m, s = ss(t)] { m->userSetText(s); }); });
    fe.watch(cb, m);
    return cb;
}

void updateEdit(Core& fe, Node& n, ui::Edit& m) {
    auto* e = static_cast<QLineEdit*>(n.widget);
    QSignalBlocker block(e);
    // Converted and compared only when either side changed: a long text is
    // not copied on every turn.
    if (n.textRevision != m.textRevision() || n.textChanged) {
        QString t = qs(m.text());
        if (e->text() != t) e->setText(t);
        n.textRevision = m.textRevision();
        n.textChanged = false;
    }
    if (e->isReadOnly() != m.ReadOnly) e->setReadOnly(m.ReadOnly);
    auto echo = m.PasswordChar.empty() ? QLineEdit::Normal : QLineEdit::Password;
    if (e->echoMode() != echo) e->setEchoMode(echo);
    if (char32_t mask = maskOf(&m); mask != n.mask) {
        // The field reads its mask when its style is set or changes.
        if (!fe.maskStyle) fe.maskStyle = std::make_unique<MaskStyle>(fe);
        if (e->style() != fe.maskStyle.get()) e->setStyle(fe.maskStyle.get());
        else {
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(e, &changed);
        }
        n.mask = mask;
    }
    Qt::Alignment align = (m.Centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    if (e->alignment() != align) e->setAlignment(align);
    if (e->hasFrame() != m.Border) e->setFrame(m.Border);
    applyColor(n, e, QPalette::Base);
}

void updateMemo(Node& n, ui::Memo& m) {
    auto* p = static_cast<QPlainTextEdit*>(n.widget);
    QSignalBlocker block(p);
    // Compared as lines: a line break just typed at the end is no change.
    ui::StringList shown;
    shown.setText(ss(p->toPlainText()));
    if (!(shown == m.Lines)) {
        QStringList lines;
        for (const std::string& l : m.Lines.items()) lines << qs(l);
        p->setPlainText(lines.join('\n'));
    }
    if (p->isReadOnly() != m.ReadOnly) p->setReadOnly(m.ReadOnly);
    auto wrap = m.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    if (p->lineWrapMode() != wrap) p->setLineWrapMode(wrap);
    applyColor(n, p, QPalette::Base);
}

void updateCombo(Node& n, ui::ComboBox& m) {
    auto* cb = static_cast<QComboBox*>(n.widget);
    QLineEdit* le = cb->lineEdit();
    QSignalBlocker block(cb), blockEdit(le);
    QString t = qs(m.text());
    // Rebuilding the list empties the field; a person typing keeps the cursor.
    const QString before = le->text();
    const int cursor = le->cursorPosition(), selStart = le->selectionStart(), selLength = le->selectionLength();
    bool same = cb->count() == m.Items.count();
    for (int i = 0; same && i < m.Items.count(); ++i) same = cb->itemText(i) == qs(m.Items[i]);
    if (!same) {
        QStringList items;
        for (const std::string& s : m.Items.items()) items << qs(s);
        cb->clear();
        cb->addItems(items);
    }
    if (le->text() != t) {
        int i = m.itemIndex();
        if (i >= 0 && cb->currentIndex() != i) cb->setCurrentIndex(i);
        if (le->text() != t) cb->setEditText(t);
        if (t == before) {
            if (selLength > 0 && cursor == selStart) le->setSelection(selStart + selLength, -selLength);
            else if (selLength > 0) le->setSelection(selStart, selLength);
            else le->setCursorPosition(cursor);
        }
    }
    if (cb->maxVisibleItems() != std::max(1, m.DropDownCount)) cb->setMaxVisibleItems(std::max(1, m.DropDownCount));
    applyColor(n, cb, QPalette::Base);
}

bool refusesKey(const ui::Edit& m, const QLineEdit& e, const QKeyEvent& k) {
    const QString typed = k.text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    // Shortcuts (Ctrl+V pastes); Ctrl+Alt is AltGr typing a character.
    auto mods = k.modifiers();
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return false;
    if (m.NumbersOnly && std::any_of(typed.begin(), typed.end(), [](QChar ch) { return ch < u'0' || ch > u'9'; }))
        return true;
    return m.MaxLength > 0 && e.text().size() - e.selectedText().size() + typed.size() > m.MaxLength;
}

}  // namespace qtfront
