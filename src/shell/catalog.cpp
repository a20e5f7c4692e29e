#include "shell/tform1.h"

namespace quotaris {

void TForm1::defineMessageTexts() {}

}  // namespace quotaris
