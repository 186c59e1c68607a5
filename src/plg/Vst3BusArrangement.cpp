/*
 * Picks the speaker arrangements a plug-in can offer for a desired input and output. An
 * arrangement is a bit mask with one bit per speaker, so its channel count is its number of set
 * bits. The input count, limited to the plug-in's maximum, selects the candidates for both
 * directions. The result is either a failure, when no layout has that many channels, or a match
 * flagged as exact or merely nearest.
 */
#include "plg/Vst3BusArrangement.h"

#include <bit>

#include "util/Log.h"

namespace plg {

namespace {

// Wrapping a mask in this type selects the hexadecimal output operator below.
struct Hex {
    uint64_t value;
};

std::ostream& operator<<(std::ostream& stream, Hex hex)
{
    // The flags are restored afterwards so that later numbers on the same stream keep their own
    // format.
    const std::ios_base::fmtflags flags = stream.flags();
    stream << std::hex << std::nouppercase << hex.value;
    stream.flags(flags);
    return stream;
}

// The last layout arrangement of `channels` channels, stopping early at an exact match.
bool findArrangement(const PluginInfo& info, uint32_t channels, uint64_t desired, uint64_t& chosen)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Looking for best match for desired arrangement: " << Hex{desired};
    bool found = false;
    chosen = 0;
    const ChannelLayout* layouts = info.getChannelLayouts();
    for (uint32_t i = 0; i < info.getChannelLayoutCount(); ++i) {
        const uint64_t offered = getSpeakerArrangement(layouts[i]);
        // 0x3F has six set bits, so it suits only six channels. A layout without an arrangement
        // gives 0 and is passed over unless zero channels are wanted.
        if (static_cast<uint32_t>(std::popcount(offered)) != channels) {
            continue;
        }
        found = true;
        // Later candidates replace earlier ones: with 0x3B and 0x37 offered in that order and
        // 0x10F desired, all of five channels, 0x37 is chosen.
        chosen = offered;
        if (offered == desired) {
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Exact match: " << Hex{offered};
            break;
        }
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Possible match: " << Hex{offered};
    }
    return found;
}

} // namespace

bool matchBusArrangements(const PluginInfo& info, uint64_t desiredInput, uint64_t desiredOutput,
                          BusArrangementMatch& match)
{
    uint32_t inputChannels = static_cast<uint32_t>(std::popcount(desiredInput));
    const uint32_t outputChannels = static_cast<uint32_t>(std::popcount(desiredOutput));
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "nInputChannels: " << inputChannels;
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "nOutputChannels: " << outputChannels;

    bool failed = false;
    if (inputChannels != outputChannels) {
        failed = true;
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Input and output channels do not match";
    }
    const uint32_t maximum = info.getMaxChannelCount();
    if (inputChannels > maximum) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Desired channel count exceeds maximum: " << maximum;
        // The search goes on with the reduced count, so a usable proposal can still come back, but
        // not as an exact one.
        inputChannels = maximum;
        failed = true;
    }

    BusArrangementMatch result;
    // With no layouts listed there is nothing to search; the result keeps its initial
    // arrangements, and exactness rests on the channel counts alone.
    if (info.getChannelLayoutCount() > 0) {
        // On this failure the caller's match is left unchanged.
        if (!findArrangement(info, inputChannels, desiredInput, result.input)) {
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "No suitable arrangements found for desired: " << Hex{desiredInput};
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Success: " << 0;
            return false;
        }
        if (result.input != desiredInput) {
            failed = true;
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Non-exact match found for element: " << Hex{result.input};
        }
        // The result needs no check: the input search has just found a layout with this same
        // count. If 0x3 is desired for input and 0x3F for output, a stereo layout gives 0x3 for
        // both, and the match is not exact.
        findArrangement(info, inputChannels, desiredOutput, result.output);
        if (result.output != desiredOutput) {
            failed = true;
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Non-exact match found for element: " << Hex{result.output};
        }
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Input layout: " << Hex{result.input};
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Output layout: " << Hex{result.output};
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Success: " << (failed ? 0 : 1);
    result.exact = !failed;
    match = result;
    // True means only that a proposal exists; callers must read the exact flag to learn whether
    // the request was met.
    return true;
}

} // namespace plg
