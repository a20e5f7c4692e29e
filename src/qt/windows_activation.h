// Windows in the front end: each shown form's top-level window following the
// model (caption, size, place, border icons, showing, hiding, tab order), and
// the activation the model decides.
#pragma once

namespace ui {
class Form;
}

namespace qtfront {

class Core;
struct Node;

Node& createForm(Core& fe, ui::Form& f);
// Creates, shows, hides and updates f's window, with its controls inside.
void syncForm(Core& fe, ui::Form& f);

// Activations that follow soon are the system answering the program.
void expectActivationOfAll(Core& fe);
// Puts the system's activation on the model's active window, so that of
// several windows shown in one turn the last one shown stays in front.
void activateModelWindow(Core& fe);
// The system activated f's window.
void windowActivated(Core& fe, ui::Form& f);
// A person (or the system) resized the window: the model takes the new
// client size and its docked regions follow at the end of the turn.
void windowResized(Core& fe, ui::Form& f);

}  // namespace qtfront
