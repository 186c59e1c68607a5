/*
 * Checks what SingleComponentEffect offers a host when one object is component, processor and
 * controller at once. A small subclass adds its buses and one parameter in initialize(), and the
 * tests then call it through the interface pointers a host would use. Buses and parameters exist
 * from initialize() to terminate(), and the interfaces share one reference count. Refused calls
 * must leave the state as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "vst3/IConnectionPoint.h"
#include "vst3/IPlugView.h"
#include "vst3/RangeParameter.h"
#include "vst3/SingleComponentEffect.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Invented answers that no regular result should match, so a test can tell which override was
// reached. The getters add 100, which gives 140 and 141.
constexpr tresult kComponentStateAnswer = 40;
constexpr tresult kControllerStateAnswer = 41;

// Stereo main input and output, a mono side-chain input that is not active by default.
class Effect : public SingleComponentEffect {
public:
    tresult initialize(FUnknown* context) override
    {
        // The base comes first, and buses are added only if it succeeds. A second initialize() is
        // refused there, so nothing is added twice.
        const tresult result = SingleComponentEffect::initialize(context);
        if (result == kResultOk) {
            addAudioInput(u"Input", SpeakerArr::kStereo);
            // The flags value 0 leaves out kDefaultActive, so the bus starts inactive.
            addAudioInput(u"Side", SpeakerArr::kMono, kAux, 0);
            addAudioOutput(u"Output", SpeakerArr::kStereo);
            parameters.addParameter(new RangeParameter(u"Gain", 1024, nullptr, 0., 1., 1.));
        }
        return result;
    }
    tresult setState(IBStream*) override { return kComponentStateAnswer; }
    tresult getState(IBStream*) override { return kComponentStateAnswer + 100; }
    // IComponent and IEditController both declare setState(IBStream*), and one override would
    // serve both. The base therefore routes the controller's calls to these separately named
    // methods.
    tresult setControllerState(IBStream*) override { return kControllerStateAnswer; }
    tresult getControllerState(IBStream*) override { return kControllerStateAnswer + 100; }

    // Supplies the class name and the link to the base that isA() and isTypeOf() look at.
    OBJ_METHODS(Effect, SingleComponentEffect)
};

class SingleComponentEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = new Effect;
        // Bus and lifetime calls go through the interface pointer, as a host would make them.
        component = effect;
        ASSERT_EQ(component->initialize(nullptr), kResultOk);
    }
    void TearDown() override
    {
        component->terminate();
        // The test owns the one reference from new, so anything above zero is a leak from a query
        // or an interface call.
        EXPECT_EQ(effect->release(), 0u);
    }

    Effect* effect = nullptr;
    IComponent* component = nullptr;
};

} // namespace

TEST_F(SingleComponentEffectTest, BusCountsAndInfo)
{
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 2);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    // An unknown direction has no buses; it is not an error here, whereas getBusInfo() refuses it.
    EXPECT_EQ(component->getBusCount(kAudio, 7), 0);

    // Rows for refused calls stop after the result, and the defaults fill the rest.
    struct Case {
        MediaType type;
        BusDirection dir;
        int32 index;
        tresult result;
        int32 channels = 0;
        const char16_t* name = u"";
        BusType busType = kMain;
        uint32 flags = 0;
    };
    const Case cases[] = {
        {kAudio, kInput, 0, kResultOk, 2, u"Input", kMain, BusInfo::kDefaultActive},
        {kAudio, kInput, 1, kResultOk, 1, u"Side", kAux, 0},
        {kAudio, kOutput, 0, kResultOk, 2, u"Output", kMain, BusInfo::kDefaultActive},
        {kAudio, kInput, 2, kInvalidArgument},
        {kAudio, kInput, -1, kInvalidArgument},
        {kAudio, kOutput, 1, kInvalidArgument},
        {kEvent, kInput, 0, kInvalidArgument},
        {kAudio, 2, 0, kInvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.dir << " " << c.index);
        BusInfo info{};
        ASSERT_EQ(component->getBusInfo(c.type, c.dir, c.index, info), c.result);
        // A refused call gives no bus description to compare.
        if (c.result != kResultOk) {
            continue;
        }
        EXPECT_EQ(info.mediaType, c.type);
        EXPECT_EQ(info.direction, c.dir);
        EXPECT_EQ(info.channelCount, c.channels);
        EXPECT_EQ(std::u16string(info.name), c.name);
        EXPECT_EQ(info.busType, c.busType);
        EXPECT_EQ(info.flags, c.flags);
    }
}

TEST_F(SingleComponentEffectTest, ActivateBus)
{
    // The initial states follow the kDefaultActive flag each bus was added with.
    EXPECT_TRUE(effect->getAudioInput(0)->isActive());
    EXPECT_FALSE(effect->getAudioInput(1)->isActive());
    EXPECT_EQ(component->activateBus(kAudio, kInput, 1, true), kResultOk);
    EXPECT_TRUE(effect->getAudioInput(1)->isActive());
    EXPECT_EQ(component->activateBus(kAudio, kOutput, 0, false), kResultOk);
    EXPECT_FALSE(effect->getAudioOutput(0)->isActive());
    // There is one output, so index 1 is already past the end.
    EXPECT_EQ(component->activateBus(kAudio, kOutput, 1, true), kInvalidArgument);
    EXPECT_EQ(component->activateBus(kEvent, kInput, 0, true), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, BusArrangements)
{
    IAudioProcessor* processor = effect;
    SpeakerArrangement mono[] = {SpeakerArr::kMono, SpeakerArr::kMono};
    SpeakerArrangement arrangement = 0;
    // One input arrangement is given although two inputs exist, so a request may cover fewer buses
    // than there are.
    ASSERT_EQ(processor->setBusArrangements(mono, 1, mono, 1), kResultOk);
    ASSERT_EQ(processor->getBusArrangement(kInput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kMono);
    ASSERT_EQ(processor->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kMono);
    BusInfo info{};
    ASSERT_EQ(component->getBusInfo(kAudio, kOutput, 0, info), kResultOk);
    // The channel count follows the new arrangement: the output was added as stereo and now
    // reports 1.
    EXPECT_EQ(info.channelCount, 1);

    SpeakerArrangement stereo[] = {SpeakerArr::kStereo, SpeakerArr::kStereo, SpeakerArr::kStereo};
    // Three inputs are asked for and two exist. Too many buses gives kResultFalse, while a null
    // array or a negative count gives kInvalidArgument.
    EXPECT_EQ(processor->setBusArrangements(stereo, 3, stereo, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(stereo, 1, stereo, 2), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(nullptr, 1, stereo, 1), kInvalidArgument);
    EXPECT_EQ(processor->setBusArrangements(stereo, -1, stereo, 1), kInvalidArgument);
    // The refused requests asked for stereo, so a partly applied one would show here.
    ASSERT_EQ(processor->getBusArrangement(kInput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kMono); // refused requests change nothing

    // Index 2 is the first one past the two inputs.
    EXPECT_EQ(processor->getBusArrangement(kInput, 2, arrangement), kInvalidArgument);
    EXPECT_EQ(processor->getBusArrangement(kOutput, -1, arrangement), kInvalidArgument);
    EXPECT_EQ(processor->getBusArrangement(5, 0, arrangement), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, ProcessingDefaults)
{
    IAudioProcessor* processor = effect;
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);
    // The base handles 32-bit samples unless a subclass says otherwise, and setupProcessing()
    // follows that answer: the same setup is refused with 64 bits and accepted with 32.
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultFalse);
    ProcessSetup setup{kRealtime, kSample64, 512, 48000.};
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    setup.symbolicSampleSize = kSample32;
    EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    EXPECT_EQ(processor->getTailSamples(), kNoTail);
    ProcessData data{};
    // The base has no audio code of its own, so a subclass has to override process().
    EXPECT_EQ(processor->process(data), kNotImplemented);
    EXPECT_EQ(static_cast<IProcessContextRequirements*>(effect)->getProcessContextRequirements(), 0u);
    TUID cid{};
    // The controller is this same object, so there is no separate class ID to give.
    EXPECT_EQ(component->getControllerClassId(cid), kNotImplemented);
    EXPECT_EQ(component->setActive(true), kResultOk);
}

TEST_F(SingleComponentEffectTest, ComponentAndControllerStatesAreSeparateSlots)
{
    // The same object as component, but through this type setState() and getState() reach the
    // controller's slot.
    IEditController* controller = effect;
    EXPECT_EQ(component->setState(nullptr), kComponentStateAnswer);
    EXPECT_EQ(component->getState(nullptr), kComponentStateAnswer + 100);
    EXPECT_EQ(controller->setState(nullptr), kControllerStateAnswer);
    EXPECT_EQ(controller->getState(nullptr), kControllerStateAnswer + 100);
}

TEST_F(SingleComponentEffectTest, QueryFromEveryInterfaceToEveryOther)
{
    // Pairs each interface ID with the address where that interface lies inside the object.
    struct Entry {
        const char* name;
        const char* iid;
        FUnknown* pointer;
    };
    const Entry entries[] = {
        {"FUnknown", FUnknown::iid, static_cast<FObject*>(effect)},
        {"IPluginBase", IPluginBase::iid, static_cast<IPluginBase*>(static_cast<ComponentBase*>(effect))},
        {"IComponent", IComponent::iid, static_cast<IComponent*>(effect)},
        {"IAudioProcessor", IAudioProcessor::iid, static_cast<IAudioProcessor*>(effect)},
        {"IProcessContextRequirements", IProcessContextRequirements::iid,
         static_cast<IProcessContextRequirements*>(effect)},
        {"IEditController", IEditController::iid, static_cast<IEditController*>(effect)},
        {"IEditController2", IEditController2::iid, static_cast<IEditController2*>(effect)},
        {"IUnitInfo", IUnitInfo::iid, static_cast<IUnitInfo*>(effect)},
    };
    // Tries all 8 * 8 pairs, since a host may start from any interface and has to arrive at the
    // same address.
    for (const Entry& from : entries) {
        for (const Entry& to : entries) {
            SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
            void* obj = nullptr;
            ASSERT_EQ(from.pointer->queryInterface(to.iid, &obj), kResultOk);
            // Compared as void pointers, so the exact address counts and no conversion between
            // bases can hide a difference.
            EXPECT_EQ(obj, static_cast<void*>(to.pointer));
            EXPECT_EQ(effect->getRefCount(), 2u);
            // Releasing through the new pointer has to lower the same count the query raised, from
            // 2 back to 1.
            EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 1u);
        }
        for (const char* absent : {IConnectionPoint::iid, IPlugView::iid, IBStream::iid}) {
            // A non-null dummy value shows that a refused query clears the result.
            void* obj = reinterpret_cast<void*>(0x1);
            EXPECT_EQ(from.pointer->queryInterface(absent, &obj), kNoInterface) << from.name;
            EXPECT_EQ(obj, nullptr);
        }
        // Without a place for the result the query has to fail before it adds a reference, or the
        // counts below would be off by one.
        EXPECT_EQ(from.pointer->queryInterface(FUnknown::iid, nullptr), kInvalidArgument);
        EXPECT_EQ(from.pointer->addRef(), 2u);
        EXPECT_EQ(from.pointer->release(), 1u);
    }
}

TEST_F(SingleComponentEffectTest, TerminateRemovesBusesAndParameters)
{
    IEditController* controller = effect;
    EXPECT_EQ(controller->getParameterCount(), 1);
    // Refused while initialized, which keeps buses and parameters from being added a second time.
    EXPECT_EQ(component->initialize(nullptr), kResultFalse);
    EXPECT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(controller->getParameterCount(), 0);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 0);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 0);
    EXPECT_EQ(effect->getAudioInput(0), nullptr);
    // After terminate() the object can be initialized again, and it gets two inputs, not four.
    // TearDown() then also has an initialized object to terminate.
    ASSERT_EQ(component->initialize(nullptr), kResultOk);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 2);
}

TEST_F(SingleComponentEffectTest, RunTimeClassNames)
{
    // isA() looks at the object's own class alone, while isTypeOf() follows the chain of bases up
    // to FObject.
    EXPECT_STREQ(effect->isA(), "Effect");
    EXPECT_TRUE(effect->isA("Effect"));
    EXPECT_FALSE(effect->isA("EditController"));
    for (const char* name : {"Effect", "SingleComponentEffect", "EditControllerEx1", "EditController",
                             "ComponentBase", "FObject"}) {
        EXPECT_TRUE(effect->isTypeOf(name)) << name;
    }
    EXPECT_FALSE(effect->isTypeOf("Parameter"));
    // A null name matches no class and must not be compared as a string.
    EXPECT_FALSE(effect->isTypeOf(nullptr));
}
