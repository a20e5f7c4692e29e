// String grids in the front end: cells painted by the window's drawing hook,
// the fixed rows standing above the rows that scroll, the in-place editor
// following the model's editor mode, and the column borders a person drags.
#pragma once

#include <functional>

class QTableWidget;

class QWidget;

namespace ui {
class StringGrid;
}

namespace qtfront {

// Runs a person's action through the front end (dispatch, then sync).
using ActFn = std::function<void(std::function<void()>)>;

// Opens the editor on the model's current cell while its editor mode is on
// and editing is allowed; closes it otherwise. Call at the end of a sync.
void syncGridEditor(QTableWidget* t, const ui::StringGrid& g);

class Core;
struct Node;

// The table widget drawing g, its person's moves and edits going to the model.
QWidget* createGrid(Core& fe, ui::StringGrid* g, QWidget* parent);
// Mirrors size, cells, top row, selection and editor of the grid into its table.
void updateGrid(Node& n, ui::StringGrid& g);

}  // namespace qtfront
