#include "project_fixture.h"
TEST(Placeholder, Save) {}
