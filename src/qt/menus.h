// Menus in the front end: a form's main menu drawn as a menu bar, its items
// as actions and submenus.
#pragma once

namespace ui {
class Form;
}

namespace qtfront {

class Core;
struct Node;

// Builds or follows the menu bar of f, whose node is formNode; a form whose
// menu was replaced gets a new bar.
void syncMenu(Core& fe, Node& formNode, ui::Form& f);

}  // namespace qtfront
