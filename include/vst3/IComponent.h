/*
 * Defines the binary contract through which a host lists a component's buses, activates them and
 * the component, and exchanges its state as a stream. A bus is addressed by media type, direction
 * and index together, so an index alone does not identify one.
 */
#pragma once

// The audio component: buses, activation and the component state.

#include "vst3/IBStream.h"
#include "vst3/IPluginBase.h"
#include "vst3/VstTypes.h"

namespace Steinberg::Vst {

struct BusInfo {
    enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

class IComponent : public IPluginBase {
public:
    // The array parameter is really a pointer: sizeof(classId) gives 8 here, so copy sizeof(TUID),
    // 16 bytes.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;

    static constexpr TUID iid = VST3_IID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

protected:
    ~IComponent() = default;
};

// Host and plug-in share these bytes: the 256-byte name fills 12 to 267, busType follows at 268
// and flags at 272, giving 276.
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, direction) == 4 && offsetof(BusInfo, channelCount) == 8);
static_assert(offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268);
static_assert(offsetof(BusInfo, flags) == 272);
static_assert(sizeof(RoutingInfo) == 12);

} // namespace Steinberg::Vst
