#pragma once

#include "plg/PluginBase.h"

namespace plg {

// Base of a product's plug-in class T (which derives from Plugin<T>).
template <class T>
class Plugin : public PluginBase {
};

} // namespace plg
