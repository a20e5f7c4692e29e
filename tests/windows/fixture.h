// The headless program for the window tests.
#pragma once

#include <gtest/gtest.h>

#include "headless.h"
