// A module of its own for the bundle-path test: asks from inside a shared object.
#include "util/path.h"

extern "C" __attribute__((visibility("default"))) char* probe_module_file_name()
{
    return util::get_module_file_name("com.example.probe");
}
