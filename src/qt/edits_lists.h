// Edits and lists in the front end: line edits, memos and combo boxes, with
// the keys an edit refuses.
#pragma once

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {
class ComboBox;
class Edit;
class Memo;
}  // namespace ui

namespace qtfront {

class Core;
struct Node;

// Qt cuts a line edit's text at 32,767 characters, on setting and on
// pasting; the model's MaxLength is the only limit. For every line edit made.
void liftLengthLimit(QLineEdit* e);

QWidget* createEdit(Core& fe, ui::Edit* m, QWidget* parent);
// Memos and rich edits.
QWidget* createMemo(Core& fe, ui::Memo* m, QWidget* parent);
QWidget* createComboBox(Core& fe, ui::ComboBox* m, QWidget* parent);

void updateEdit(Core& fe, Node& n, ui::Edit& m);
void updateMemo(Node& n, ui::Memo& m);
void updateCombo(Node& n, ui::ComboBox& m);

// Digits-only and the length limit stop keys typed, not a paste (which
// Qt's validator and maximum length would also cut).
bool refusesKey(const ui::Edit& m, const QLineEdit& e, const QKeyEvent& k);

}  // namespace qtfront
