// The project tests read and write their files in windows-1251, the code page
// of every locale but a Chinese one: the locale these tests run under must not
// choose another. Tests of the locale set it themselves (LocaleEnvironment).
#include <stdlib.h>

namespace {

const bool kPinned = [] { return ::setenv("LC_ALL", "C.UTF-8", 1) == 0; }();

}  // namespace
