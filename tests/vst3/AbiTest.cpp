// Binary layout against the data sheet: struct sizes and offsets, id bytes, slot order.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "vst3/IAudioProcessor.h"
#include "vst3/IComponent.h"
#include "vst3/IConnectionPoint.h"
#include "vst3/IEditController.h"
#include "vst3/IPlugView.h"
#include "vst3/IRunLoop.h"
#include "vst3/IUnitInfo.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Renders an interface id as 32 upper-case hex digits in memory order. The count is fixed at 16
// because an id is raw bytes, not a C string: the one of FUnknown starts with zero bytes, where a
// search for a terminator would stop at once.
std::string hex(const char* bytes)
{
    std::string text;
    char digits[3];
    for (int i = 0; i < 16; ++i) {
        // Without the cast a byte such as C0 is negative where char is signed, prints as FFFFFFC0
        // and is cut to "FF" by the three-byte buffer.
        std::snprintf(digits, sizeof(digits), "%02X", static_cast<unsigned char>(bytes[i]));
        text += digits;
    }
    return text;
}

// Slot index of a virtual member function: its Itanium member pointer holds 1 + the vtable offset.
template <typename M>
long slotOf(M member)
{
    // An Itanium member pointer is two words, the function part and an adjustment of the object
    // pointer. Where member pointers have another size, as for simple classes with MSVC, the
    // decoding below would be meaningless, so compiling stops here.
    static_assert(sizeof(M) == 2 * sizeof(void*));
    uintptr_t words[2];
    // memcpy reads the representation without breaking the aliasing rules, which access through a
    // cast pointer would do.
    std::memcpy(words, &member, sizeof(words));
    // Subtracting 1 removes the mark of a virtual function and leaves a byte offset: with 8-byte
    // pointers slot 5 is stored as 41, and (41 - 1) / 8 = 5. For a non-virtual function the first
    // word is a plain address and the answer has no meaning. The ARM variant of the ABI keeps the
    // mark in the second word, so this reading does not apply there.
    return static_cast<long>((words[0] - 1) / sizeof(void*));
}

} // namespace

// Host and plug-in are separately built binaries that share these structs in memory, so both must
// agree on the layout. Offsets are checked next to sizes because a size alone misses two swapped
// members of equal width. PClassInfoW shows the effect of 16-bit text: its classFlags sits at 180
// against 116 in PClassInfo2, 64 bytes later for a name of 64 characters. Structs with pointers,
// such as ProcessData with 80, have the sizes of a 64-bit build.
TEST(AbiTest, StructSizesAndOffsets)
{
    struct Case {
        const char* what;
        size_t actual;
        // Includes padding: in ProcessSetup three 32-bit members take 12 bytes and four more align
        // the double sampleRate to 16, which gives 24 in total.
        size_t expected;
    };
    const Case cases[] = {
        {"PFactoryInfo", sizeof(PFactoryInfo), 452},
        {"PFactoryInfo.flags", offsetof(PFactoryInfo, flags), 448},
        {"PClassInfo", sizeof(PClassInfo), 116},
        {"PClassInfo.name", offsetof(PClassInfo, name), 52},
        {"PClassInfo2", sizeof(PClassInfo2), 440},
        {"PClassInfo2.classFlags", offsetof(PClassInfo2, classFlags), 116},
        {"PClassInfo2.sdkVersion", offsetof(PClassInfo2, sdkVersion), 376},
        {"PClassInfoW", sizeof(PClassInfoW), 696},
        {"PClassInfoW.classFlags", offsetof(PClassInfoW, classFlags), 180},
        {"PClassInfoW.vendor", offsetof(PClassInfoW, vendor), 312},
        {"PClassInfoW.sdkVersion", offsetof(PClassInfoW, sdkVersion), 568},
        {"BusInfo", sizeof(BusInfo), 276},
        {"BusInfo.busType", offsetof(BusInfo, busType), 268},
        {"BusInfo.flags", offsetof(BusInfo, flags), 272},
        {"RoutingInfo", sizeof(RoutingInfo), 12},
        {"ViewRect", sizeof(ViewRect), 16},
        {"ParameterInfo", sizeof(ParameterInfo), 792},
        {"ParameterInfo.units", offsetof(ParameterInfo, units), 516},
        {"ParameterInfo.stepCount", offsetof(ParameterInfo, stepCount), 772},
        {"ParameterInfo.defaultNormalizedValue", offsetof(ParameterInfo, defaultNormalizedValue), 776},
        {"ParameterInfo.flags", offsetof(ParameterInfo, flags), 788},
        {"UnitInfo", sizeof(UnitInfo), 268},
        {"ProgramListInfo", sizeof(ProgramListInfo), 264},
        {"ProcessSetup", sizeof(ProcessSetup), 24},
        {"ProcessSetup.sampleRate", offsetof(ProcessSetup, sampleRate), 16},
        {"AudioBusBuffers", sizeof(AudioBusBuffers), 24},
        {"AudioBusBuffers.channelBuffers64", offsetof(AudioBusBuffers, channelBuffers64), 16},
        {"ProcessData", sizeof(ProcessData), 80},
        {"ProcessData.inputs", offsetof(ProcessData, inputs), 24},
        {"ProcessData.outputParameterChanges", offsetof(ProcessData, outputParameterChanges), 48},
        {"ProcessData.processContext", offsetof(ProcessData, processContext), 72},
        {"ProcessContext", sizeof(ProcessContext), 112},
        {"ProcessContext.projectTimeSamples", offsetof(ProcessContext, projectTimeSamples), 16},
        {"ProcessContext.tempo", offsetof(ProcessContext, tempo), 72},
        {"String128", sizeof(String128), 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

// An id is written as four 32-bit words, and each word has to lie in memory with its highest byte
// first: 22888DDB becomes the bytes 22 88 8D DB. Storing the words directly on a little-endian
// machine would reverse that one to DB 8D 88 22, and a queryInterface that compares the bytes
// would no longer recognise the interface.
TEST(AbiTest, InterfaceIdBytesAreMostSignificantFirst)
{
    struct Case {
        const char* name;
        const char* iid;
        // Four groups of eight digits, spaced for reading; the spaces are taken out before the
        // comparison.
        const char* words;
    };
    const Case cases[] = {
        {"FUnknown", FUnknown::iid, "00000000 00000000 C0000000 00000046"},
        {"IPluginBase", IPluginBase::iid, "22888DDB 156E45AE 8358B348 08190625"},
        {"IPluginFactory", IPluginFactory::iid, "7A4D811C 52114A1F AED9D2EE 0B43BF9F"},
        {"IPluginFactory2", IPluginFactory2::iid, "0007B650 F24B4C0B A464EDB9 F00B2ABB"},
        {"IPluginFactory3", IPluginFactory3::iid, "4555A2AB C1234E57 9B122910 36878931"},
        {"IBStream", IBStream::iid, "C3BF6EA2 30994752 9B6BF990 1EE33E9B"},
        {"IComponent", IComponent::iid, "E831FF31 F2D54301 928EBBEE 25697802"},
        {"IAudioProcessor", IAudioProcessor::iid, "42043F99 B7DA453C A569E79D 9AAEC33D"},
        {"IProcessContextRequirements", IProcessContextRequirements::iid, "2A654303 EF764E3D 95B5FE83 730EF6D0"},
        {"IEditController", IEditController::iid, "DCD7BBE3 7742448D A874AACC 979C759E"},
        {"IEditController2", IEditController2::iid, "7F4EFE59 F3204967 AC27A3AE AFB63038"},
        {"IUnitInfo", IUnitInfo::iid, "3D4BD6B5 913A4FD2 A886E768 A5EB92C1"},
        {"IComponentHandler", IComponentHandler::iid, "93A0BEA3 0BD045DB 8E890B0C C1E46AC6"},
        {"IParameterChanges", IParameterChanges::iid, "A4779663 0BB64A56 B44384A8 466FEB9D"},
        {"IParamValueQueue", IParamValueQueue::iid, "01263A18 ED074F6F 98C9D356 4686F9BA"},
        {"IConnectionPoint", IConnectionPoint::iid, "70A4156F 6E6E4026 989148BF AA60D8D1"},
        {"IPlugView", IPlugView::iid, "5BC32507 D06049EA A6151B52 2B755B29"},
        {"IPlugFrame", IPlugFrame::iid, "367FAF01 AFA94693 8D4DA2A0 ED0882A3"},
        {"IRunLoop", Linux::IRunLoop::iid, "18C35366 97764F1A 9C5B8385 7A871389"},
        {"IEventHandler", Linux::IEventHandler::iid, "561E65C9 13A0496F 813A2C35 654D7983"},
        {"ITimerHandler", Linux::ITimerHandler::iid, "10BDD94F 41424774 821FAD8F ECA72CA9"},
    };
    for (const Case& c : cases) {
        std::string expected = c.words;
        std::erase(expected, ' ');
        EXPECT_EQ(hex(c.iid), expected) << c.name;
    }
}

// A caller reaches a virtual method by its position in the vtable, so the order of declaration is
// part of the binary interface. Base classes fill the front: FUnknown has slots 0 to 2, so
// interfaces derived directly from it start at 3; IPluginBase adds 3 and 4, and IComponent and
// IEditController go on at 5. Inserting or reordering a virtual function shifts later ones, and a
// separately built caller would then run the wrong method without any compile error.
TEST(AbiTest, SlotOrder)
{
    struct Case {
        const char* name;
        long actual;
        long expected;
    };
// Builds one table row: # turns the class and method into the printed name, and the member pointer
// goes through slotOf. Taking &Class::method without a cast works only while the name is not
// overloaded in that class.
#define SLOT(Class, method, expected) {#Class "::" #method, slotOf(&Class::method), expected}
    const Case cases[] = {
        SLOT(FUnknown, queryInterface, 0),
        SLOT(FUnknown, addRef, 1),
        SLOT(FUnknown, release, 2),
        SLOT(IPluginBase, initialize, 3),
        SLOT(IPluginBase, terminate, 4),
        SLOT(IPluginFactory, getFactoryInfo, 3),
        SLOT(IPluginFactory, countClasses, 4),
        SLOT(IPluginFactory, getClassInfo, 5),
        SLOT(IPluginFactory, createInstance, 6),
        SLOT(IPluginFactory2, getClassInfo2, 7),
        SLOT(IPluginFactory3, getClassInfoUnicode, 8),
        SLOT(IPluginFactory3, setHostContext, 9),
        SLOT(IBStream, read, 3),
        SLOT(IBStream, write, 4),
        SLOT(IBStream, seek, 5),
        SLOT(IBStream, tell, 6),
        SLOT(IComponent, getControllerClassId, 5),
        SLOT(IComponent, setIoMode, 6),
        SLOT(IComponent, getBusCount, 7),
        SLOT(IComponent, getBusInfo, 8),
        SLOT(IComponent, getRoutingInfo, 9),
        SLOT(IComponent, activateBus, 10),
        SLOT(IComponent, setActive, 11),
        SLOT(IComponent, setState, 12),
        SLOT(IComponent, getState, 13),
        SLOT(IAudioProcessor, setBusArrangements, 3),
        SLOT(IAudioProcessor, getBusArrangement, 4),
        SLOT(IAudioProcessor, canProcessSampleSize, 5),
        SLOT(IAudioProcessor, getLatencySamples, 6),
        SLOT(IAudioProcessor, setupProcessing, 7),
        SLOT(IAudioProcessor, setProcessing, 8),
        SLOT(IAudioProcessor, process, 9),
        SLOT(IAudioProcessor, getTailSamples, 10),
        SLOT(IProcessContextRequirements, getProcessContextRequirements, 3),
        SLOT(IEditController, setComponentState, 5),
        SLOT(IEditController, setControllerState, 6),
        SLOT(IEditController, getControllerState, 7),
        SLOT(IEditController, getParameterCount, 8),
        SLOT(IEditController, getParameterInfo, 9),
        SLOT(IEditController, getParamStringByValue, 10),
        SLOT(IEditController, getParamValueByString, 11),
        SLOT(IEditController, normalizedParamToPlain, 12),
        SLOT(IEditController, plainParamToNormalized, 13),
        SLOT(IEditController, getParamNormalized, 14),
        SLOT(IEditController, setParamNormalized, 15),
        SLOT(IEditController, setComponentHandler, 16),
        SLOT(IEditController, createView, 17),
        SLOT(IEditController2, setKnobMode, 3),
        SLOT(IEditController2, openHelp, 4),
        SLOT(IEditController2, openAboutBox, 5),
        SLOT(IUnitInfo, getUnitCount, 3),
        SLOT(IUnitInfo, getUnitInfo, 4),
        SLOT(IUnitInfo, getProgramListCount, 5),
        SLOT(IUnitInfo, getProgramListInfo, 6),
        SLOT(IUnitInfo, getProgramName, 7),
        SLOT(IUnitInfo, getProgramInfo, 8),
        SLOT(IUnitInfo, hasProgramPitchNames, 9),
        SLOT(IUnitInfo, getProgramPitchName, 10),
        SLOT(IUnitInfo, getSelectedUnit, 11),
        SLOT(IUnitInfo, selectUnit, 12),
        SLOT(IUnitInfo, getUnitByBus, 13),
        SLOT(IUnitInfo, setUnitProgramData, 14),
        SLOT(IComponentHandler, beginEdit, 3),
        SLOT(IComponentHandler, performEdit, 4),
        SLOT(IComponentHandler, endEdit, 5),
        SLOT(IComponentHandler, restartComponent, 6),
        SLOT(IParameterChanges, getParameterCount, 3),
        SLOT(IParameterChanges, getParameterData, 4),
        SLOT(IParameterChanges, addParameterData, 5),
        SLOT(IParamValueQueue, getParameterId, 3),
        SLOT(IParamValueQueue, getPointCount, 4),
        SLOT(IParamValueQueue, getPoint, 5),
        SLOT(IParamValueQueue, addPoint, 6),
        SLOT(IPlugView, isPlatformTypeSupported, 3),
        SLOT(IPlugView, attached, 4),
        SLOT(IPlugView, removed, 5),
        SLOT(IPlugView, onWheel, 6),
        SLOT(IPlugView, onKeyDown, 7),
        SLOT(IPlugView, onKeyUp, 8),
        SLOT(IPlugView, getSize, 9),
        SLOT(IPlugView, onSize, 10),
        SLOT(IPlugView, onFocus, 11),
        SLOT(IPlugView, setFrame, 12),
        SLOT(IPlugView, canResize, 13),
        SLOT(IPlugView, checkSizeConstraint, 14),
        SLOT(IPlugFrame, resizeView, 3),
        SLOT(Linux::IRunLoop, registerEventHandler, 3),
        SLOT(Linux::IRunLoop, unregisterEventHandler, 4),
        SLOT(Linux::IRunLoop, registerTimer, 5),
        SLOT(Linux::IRunLoop, unregisterTimer, 6),
        SLOT(Linux::IEventHandler, onFDIsSet, 3),
        SLOT(Linux::ITimerHandler, onTimer, 3),
    };
#undef SLOT
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// These numbers cross the binary boundary as plain integers, so a changed value would still
// compile and then be misread by the other side. kResultOk and kResultTrue share 0, so code cannot
// tell them apart. The parameter flags are single bits that can be combined, for example
// kCanAutomate and kIsList as 1 + 8 = 9.
TEST(AbiTest, ResultCodesAndConstants)
{
    struct Case {
        const char* name;
        // Wide enough to hold kNoInterface as -1 next to 0x7FFFFFFF and the speaker masks, so
        // values of different signedness are compared as one type.
        long long actual;
        long long expected;
    };
    const Case cases[] = {
        {"kNoInterface", kNoInterface, -1},
        {"kResultOk", kResultOk, 0},
        {"kResultTrue", kResultTrue, 0},
        {"kResultFalse", kResultFalse, 1},
        {"kInvalidArgument", kInvalidArgument, 2},
        {"kNotImplemented", kNotImplemented, 3},
        {"kInternalError", kInternalError, 4},
        {"kNotInitialized", kNotInitialized, 5},
        {"kOutOfMemory", kOutOfMemory, 6},
        {"kUnicode", PFactoryInfo::kUnicode, 16},
        {"kManyInstances", PClassInfo::kManyInstances, 0x7FFFFFFF},
        {"kDefaultActive", BusInfo::kDefaultActive, 1},
        {"kCanAutomate", ParameterInfo::kCanAutomate, 1},
        {"kIsReadOnly", ParameterInfo::kIsReadOnly, 2},
        {"kIsWrapAround", ParameterInfo::kIsWrapAround, 4},
        {"kIsList", ParameterInfo::kIsList, 8},
        {"kIsHidden", ParameterInfo::kIsHidden, 16},
        {"kIsProgramChange", ParameterInfo::kIsProgramChange, 0x8000},
        {"kIsBypass", ParameterInfo::kIsBypass, 0x10000},
        {"kReloadComponent", kReloadComponent, 1},
        {"kIoChanged", kIoChanged, 2},
        {"kParamValuesChanged", kParamValuesChanged, 4},
        {"kLatencyChanged", kLatencyChanged, 8},
        {"kPlaying", ProcessContext::kPlaying, 2},
        {"kSample64", kSample64, 1},
        {"kOffline", kOffline, 2},
        {"kEvent", kEvent, 1},
        {"kOutput", kOutput, 1},
        {"kAux", kAux, 1},
        {"kMono", static_cast<long long>(SpeakerArr::kMono), 0x80000},
        {"kStereo", static_cast<long long>(SpeakerArr::kStereo), 0x3},
        {"kRootUnitId", kRootUnitId, 0},
        {"kNoParentUnitId", kNoParentUnitId, -1},
        {"kNoProgramListId", kNoProgramListId, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
    // Both strings are compared by content: a host looks for this class category in the factory,
    // and the platform type names the kind of window handle passed to a view.
    EXPECT_STREQ(kVstAudioEffectClass, "Audio Module Class");
    EXPECT_STREQ(kPlatformTypeX11EmbedWindowID, "X11EmbedWindowID");
    // The text structs depend on this width: String128 has 128 units of 2 bytes, 256 in all.
    // wchar_t would not do, as it has 4 bytes on Linux.
    EXPECT_EQ(sizeof(char16), 2u);
}
