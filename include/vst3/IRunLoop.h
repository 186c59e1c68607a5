/*
 * Lets a plug-in be called back from the host's loop, either when a file descriptor is ready or
 * when a timer fires. The plug-in implements a handler, registers it with IRunLoop and later
 * unregisters it by the same pointer.
 */
#pragma once

// The host's run loop on Linux, reached by queryInterface on the IPlugFrame or the host context.

#include "vst3/FUnknown.h"

namespace Steinberg::Linux {

using TimerInterval = uint64;
using FileDescriptor = int;

class IEventHandler : public FUnknown {
public:
    virtual void onFDIsSet(FileDescriptor fd) = 0;

    static constexpr TUID iid = VST3_IID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

protected:
    ~IEventHandler() = default;
};

class ITimerHandler : public FUnknown {
public:
    virtual void onTimer() = 0;

    static constexpr TUID iid = VST3_IID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

protected:
    ~ITimerHandler() = default;
};

class IRunLoop : public FUnknown {
public:
    virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    // Takes no descriptor, so the handler pointer alone identifies what to remove.
    virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
    // The interval is in milliseconds, held in an unsigned 64-bit integer.
    virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual tresult unregisterTimer(ITimerHandler* handler) = 0;

    static constexpr TUID iid = VST3_IID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

protected:
    ~IRunLoop() = default;
};

} // namespace Steinberg::Linux
