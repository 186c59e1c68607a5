#pragma once

namespace util {

// Platform queries for scripts. The scripts know two platforms and were written for the Mac
// one, whose behaviour this system keeps.
class System {
public:
    static bool isMac() { return true; }
    static bool isWindows() { return false; }
};

} // namespace util
