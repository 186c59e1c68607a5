/*
 * Defines the binary contract between a host and the controller that describes and converts
 * parameters. Values cross it in normalized form, with separate calls to turn them into plain
 * values or text and back. Control runs both ways: the host calls IEditController, and the
 * controller reports its own edits through the IComponentHandler it was given. The order of the
 * virtual methods is the call layout, so moving or inserting one breaks hosts already built
 * against it.
 */
#pragma once

// The edit controller, its parameter descriptions and the host's component handler.

#include "vst3/IBStream.h"
#include "vst3/IPluginBase.h"
#include "vst3/VstTypes.h"

namespace Steinberg {
// Declared in the outer namespace, where the real class lives; inside Vst it would name a
// different type. A pointer needs no full definition.
class IPlugView;
}

namespace Steinberg::Vst {

struct ParameterInfo {
    // Single bits that combine with |: kCanAutomate and kIsList together give 1 + 8 = 9.
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // 0 means continuous; n means n + 1 discrete values, so 3 steps put the normalized values at
    // 0, 1/3, 2/3 and 1.
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

// Implemented by the host: edits made on the plug-in side and restart requests.
class IComponentHandler : public FUnknown {
public:
    // One gesture is beginEdit, then performEdit for each new value, then endEdit, all with the
    // same id, so that the host can treat it as one change.
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;

    static constexpr TUID iid = VST3_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

protected:
    ~IComponentHandler() = default;
};

// Slots 6 and 7 are the controller's own state; they carry the names setControllerState and
// getControllerState so that one class can implement them beside IComponent::setState and
// IComponent::getState (only the slot position counts). Callers holding an IEditController may
// still write setState / getState.
class IEditController : public IPluginBase {
public:
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setControllerState(IBStream* state) = 0;
    virtual tresult getControllerState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;

    // Not virtual, so these take no slot, and a class that overrides IComponent::setState leaves
    // them untouched.
    tresult setState(IBStream* state) { return setControllerState(state); }
    tresult getState(IBStream* state) { return getControllerState(state); }

    static constexpr TUID iid = VST3_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

protected:
    ~IEditController() = default;
};

enum KnobModes : int32 { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };
using KnobMode = int32;

// Has its own id and is requested through queryInterface, which leaves the slots of
// IEditController unchanged.
class IEditController2 : public FUnknown {
public:
    virtual tresult setKnobMode(KnobMode mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;

    static constexpr TUID iid = VST3_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

protected:
    ~IEditController2() = default;
};

// The double needs 8-byte alignment and gets it without padding, since 776 is 97 * 8; the total of
// 792 is 99 * 8.
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);

} // namespace Steinberg::Vst
