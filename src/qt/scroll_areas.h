// Scroll areas in the front end: scroll boxes drawn as scroll areas whose bar
// is the model's, and the mouse wheel over scroll boxes and grids.
#pragma once

class QWidget;

namespace ui {
class ScrollBox;
class StringGrid;
}  // namespace ui

namespace qtfront {

class Core;
struct Node;

// The scroll area drawing box; container is set to the widget holding its
// controls.
QWidget* createScrollArea(Core& fe, ui::ScrollBox* box, QWidget* parent, QWidget*& container);
void updateScrollBox(Node& n, ui::ScrollBox& box);

// ScrollBox1MouseWheelDown and the other wheel handlers of scroll boxes and
// grids: angleY is Qt's wheel delta, positive away from the person.
void wheel(Core& fe, ui::ScrollBox& box, int angleY);
void wheel(Core& fe, ui::StringGrid& grid, int angleY);

}  // namespace qtfront
