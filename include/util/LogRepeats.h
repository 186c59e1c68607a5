#pragma once

namespace util {

// Lines for the system log (standard error and syslog, where lines go while no sink is set)
// that repeat within a second, the same level and message, are written once and then counted;
// the count follows as one line "MESSAGE (repeated N times)" when the second has ended (at the
// next line) or before the next line that is written. A sink of the caller's gets every line.
//
// Writes the counts not yet written and forgets the lines seen: at ModuleExit, and for tests.
// Any thread.
void flushRepeatedLogLines();

} // namespace util
