// The session room's face: the platform for one run (PlatformSession), the message loop
// (Application) with its idle-driven ticks (TickSource), and the release of what the platform
// keeps for a thread of the game's own (ReleaseThreadPlatformState).
#pragma once

#include "platform/session/Application.h"
#include "platform/session/PlatformSession.h"
#include "platform/session/ThreadCleanup.h"
#include "platform/session/TickSource.h"
