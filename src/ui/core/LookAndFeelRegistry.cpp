#include "ui/core/LookAndFeelRegistry.h"

#include "ui/core/DefaultLookAndFeel.h"

namespace ui {

namespace {

// Guards the first creation; made before any code of the module runs.
std::mutex g_creationLock;
LookAndFeelRegistry* g_instance = nullptr;

} // namespace

// At static destruction (the module unloaded, the program ending) the registry goes with its
// look-and-feel, so that loading and unloading the module leaves nothing behind. A later use
// makes a new one.
struct LookAndFeelRegistryRelease {
    ~LookAndFeelRegistryRelease()
    {
        const std::lock_guard<std::mutex> guard(g_creationLock);
        delete g_instance;
        g_instance = nullptr;
    }
};

namespace {

LookAndFeelRegistryRelease g_registryRelease;

} // namespace

LookAndFeelRegistry::LookAndFeelRegistry() : m_lookAndFeel(util::Ref<DefaultLookAndFeel>::adopt(new DefaultLookAndFeel()))
{
}

LookAndFeelRegistry::~LookAndFeelRegistry() = default;

LookAndFeelRegistry& LookAndFeelRegistry::getInstance()
{
    const std::lock_guard<std::mutex> guard(g_creationLock);
    if (g_instance == nullptr) {
        g_instance = new LookAndFeelRegistry();
    }
    return *g_instance;
}

LookAndFeel* LookAndFeelRegistry::getLookAndFeel()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_lookAndFeel.get();
}

void LookAndFeelRegistry::setLookAndFeel(LookAndFeel* lookAndFeel)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (lookAndFeel == nullptr || lookAndFeel == m_lookAndFeel.get()) {
        return;
    }
    m_lookAndFeel.reset(lookAndFeel);
}

} // namespace ui
