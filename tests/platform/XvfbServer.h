#pragma once

// The tests' X server: an Xvfb of their own, as the in-process host starts one.
#include "../../tools/host/XvfbServer.h"

using vst3host::XvfbServer;
