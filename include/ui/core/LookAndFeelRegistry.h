#pragma once

#include <mutex>

namespace ui {

class LookAndFeel;

// The process-wide record of the current look-and-feel, made on first use with a default
// look-and-feel and never destroyed. Any thread.
class LookAndFeelRegistry {
public:
    static LookAndFeelRegistry& getInstance();

    // Not retained for the caller; never null.
    LookAndFeel* getLookAndFeel();
    // Null is ignored; the same one changes nothing.
    void setLookAndFeel(LookAndFeel* lookAndFeel);

private:
    LookAndFeelRegistry();
    ~LookAndFeelRegistry() = delete;

    std::mutex m_lock;
    LookAndFeel* m_lookAndFeel;
};

} // namespace ui
