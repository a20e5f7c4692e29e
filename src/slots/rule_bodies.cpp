// The per-slot rule handlers clicked by every recompute pass. Their bodies
// belong to the rule engine; until it is in, a pass applies no rule.
#include "shell/tform1.h"

namespace quotaris {

void TForm1::ApplyValueRules(int) {}

void TForm1::ApplyTickRules(int) {}

}  // namespace quotaris
