// Development tool: steps a person would take, run before a screenshot so a
// window can be seen in a given state (QUOTARIS_SCREENSHOT_STEPS).
#pragma once

#include <string>

namespace quotaris {

struct WindowSet;

// Steps separated by blanks: "edit" (enter edit mode), "leave", "add:K",
// "name:K:TEXT", "yesno:K", "option:K", "free:K", "list:K:A,B" (the list editor,
// then Apply), "pick:K:VALUE", "tick:K", "lang:ru" (or en, zh: the interface
// language), "rule:P:V:Q:W" (the rules editor's four boxes, then its record
// button). Unknown steps are reported and skipped.
void runScreenshotSteps(WindowSet& w, const std::string& steps);

}  // namespace quotaris
