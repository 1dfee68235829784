#pragma once
// The game core's tests run on a fresh run each.
#include "support/fresh_run.h"

using GameCoreTest = FreshRunTest;
