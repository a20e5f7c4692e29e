#include "shell/tform1.h"

namespace quotaris {

void TForm1::bindShellCommands() {}

}  // namespace quotaris
