// Buttons and boxes in the front end: panels, tool bars, group boxes,
// labels, check boxes, buttons and speed buttons with their pictures.
#pragma once

class QWidget;

namespace ui {
class Button;
class CheckBox;
class Control;
class SpeedButton;
}  // namespace ui

namespace qtfront {

class Core;
struct Node;

// Panels and tool bars, group boxes, labels: no input of their own.
QWidget* createPanel(QWidget* parent);
QWidget* createGroupBox(QWidget* parent);
QWidget* createLabel(QWidget* parent);
QWidget* createCheckBox(Core& fe, ui::CheckBox* m, QWidget* parent);
// Buttons and speed buttons.
QWidget* createButton(Core& fe, ui::Button* m, QWidget* parent);

void updatePanel(Node& n);
void updateToolBar(Node& n);
void updateGroupBox(Node& n);
void updateLabel(Node& n);
void updateCheckBox(Node& n, ui::CheckBox& m);
void updateButton(Node& n);
void updateSpeedButton(Node& n, ui::SpeedButton& m);

}  // namespace qtfront
