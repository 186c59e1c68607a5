/*
 * Gives tests a running plug-in instance from a real bundle. SetUp loads the module, derives the
 * class id and calls create(), which also connects the probe, the log sink and the component
 * handler. The accessors and state helpers then work on that instance until TearDown takes it
 * apart. A test may call create() again for a fresh instance; the handler object is kept and
 * cleared for it.
 */
#pragma once

// Loads a test bundle through the in-process host and sets one instance up as a host does, with
// the test probe, a component handler and the module's log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundle/TestProbe.h"
#include "vst3/IUnitInfo.h"
#include "host/ComponentHandler.h"
#include "host/MemoryStream.h"
#include "host/PluginInstance.h"
#include "host/ModuleLog.h"
#include "host/PluginModule.h"

namespace bundletest {

using namespace Steinberg;
using namespace Steinberg::Vst;

using vst3host::captureModuleLog;
using vst3host::moduleLog;

// Unpacks four 32-bit words into 16 bytes, highest byte first: byte 5 comes from word 5 / 4 = 1,
// shifted right by 24 - 8 * 1 = 16.
inline void classId(TUID cid)
{
    for (int i = 0; i < 16; ++i) {
        cid[i] = static_cast<char>((testbundle::CLASS_WORDS[i / 4] >> (24 - 8 * (i % 4))) & 0xFF);
    }
}

inline bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line == text) {
            return true;
        }
    }
    return false;
}

class BundleFixture : public ::testing::Test {
protected:
    explicit BundleFixture(const char* bundle = TEST_METER_BUNDLE) : m_bundle(bundle) {}

    void SetUp() override
    {
        ASSERT_TRUE(module.load(m_bundle)) << module.getError();
        classId(cid);
        ASSERT_TRUE(create()) << instance.getError();
    }

    void TearDown() override
    {
        // The instance goes first because its controller was given the handler; only then is the
        // fixture's own reference dropped.
        destroy();
        if (handler != nullptr) {
            handler->release();
            handler = nullptr;
        }
    }

    // A new instance with its probe, handler and captured log.
    bool create()
    {
        // Lets a test call create() repeatedly: the old probe and instance are gone before the new
        // ones take their place.
        destroy();
        if (!instance.create(module.getFactory(), cid, nullptr)) {
            return false;
        }
        void* object = nullptr;
        // A successful query hands over a reference, which destroy() gives back through release().
        if (instance.getComponent()->queryInterface(testbundle::ITestProbe::iid, &object) != kResultOk) {
            return false;
        }
        probe = static_cast<testbundle::ITestProbe*>(object);
        probe->setLogSink(captureModuleLog);
        probe->setLogLevel(util::LOG_LEVEL_WARNING);
        // Drops lines logged before this point, so a test starts from an empty log for each
        // instance.
        moduleLog().clear();
        if (handler == nullptr) {
            handler = new vst3host::ComponentHandler;
        }
        handler->clear();
        instance.getController()->setComponentHandler(handler);
        return true;
    }

    void destroy()
    {
        // The sink is removed while the probe is still held, and the probe is released before its
        // instance is destroyed. The null check lets destroy() run twice or after a failed
        // create().
        if (probe != nullptr) {
            probe->setLogSink(nullptr);
            probe->release();
            probe = nullptr;
        }
        instance.destroy();
    }

    IComponent* component() const { return instance.getComponent(); }
    IAudioProcessor* processor() const { return instance.getProcessor(); }
    IEditController* controller() const { return instance.getController(); }
    // Goes through the probe, so it needs a create() that succeeded.
    test::ThreeParameterPlugin* plugin() const { return probe->getPlugin(); }
    plg::ControllerDelegate* delegate() const { return probe->getControllerDelegate(); }

    std::vector<uint8_t> getState()
    {
        auto* stream = new vst3host::MemoryStream;
        EXPECT_EQ(component()->getState(stream), kResultOk);
        // The bytes are copied out before release(), which may delete the stream.
        std::vector<uint8_t> bytes = stream->getData();
        stream->release();
        return bytes;
    }

    // At most maxRead bytes per read call when not 0.
    tresult setState(const std::vector<uint8_t>& bytes, int32 maxRead = 0)
    {
        auto* stream = new vst3host::MemoryStream(bytes);
        stream->setMaxReadSize(maxRead);
        const tresult result = component()->setState(stream);
        stream->release();
        return result;
    }

    // The plain values the host parameters hold.
    std::vector<double> hostValues()
    {
        std::vector<double> values;
        for (ParamID id = 1024; id < 1027; ++id) {
            values.push_back(controller()->normalizedParamToPlain(id, controller()->getParamNormalized(id)));
        }
        return values;
    }

    vst3host::PluginModule module;
    vst3host::PluginInstance instance;
    testbundle::ITestProbe* probe = nullptr;
    vst3host::ComponentHandler* handler = nullptr;
    TUID cid{};

private:
    const char* m_bundle;
};

} // namespace bundletest
