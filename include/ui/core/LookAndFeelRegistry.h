#pragma once

#include <mutex>

#include "util/Ref.h"

namespace ui {

class LookAndFeel;

// The process-wide record of the current look-and-feel, made on first use with a default
// look-and-feel and destroyed at static destruction (the module's unload). Any thread.
class LookAndFeelRegistry {
public:
    static LookAndFeelRegistry& getInstance();

    // Not retained for the caller; never null.
    LookAndFeel* getLookAndFeel();
    // Null is ignored; the same one changes nothing.
    void setLookAndFeel(LookAndFeel* lookAndFeel);

private:
    friend struct LookAndFeelRegistryRelease;
    LookAndFeelRegistry();
    ~LookAndFeelRegistry();

    std::mutex m_lock;
    util::Ref<LookAndFeel> m_lookAndFeel;
};

} // namespace ui
