#pragma once

#include "plg/Plugin.h"

namespace vantor {

// The product's plug-in engine over the framework base.
class Plugin : public plg::Plugin<Plugin> {};

} // namespace vantor
