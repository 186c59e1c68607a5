#include "plg/SpeakerType.h"

#include <iterator>

namespace plg {

const char* const SPEAKER_TYPE_LABEL[SPEAKER_TYPE__count] = {
    "C", "L", "Lc", "LFE", "LFE2", "M", "R", "Rc", "Sl", "Sr", "Cs", "Ls", "Rs", "Tfc", "Tfl", "Tfr", "Trl", "Trr", "",
};

namespace {

constexpr SpeakerType C = SPEAKER_TYPE_CENTER;
constexpr SpeakerType L = SPEAKER_TYPE_LEFT;
constexpr SpeakerType R = SPEAKER_TYPE_RIGHT;
constexpr SpeakerType LFE = SPEAKER_TYPE_LOW_FREQUENCY;
constexpr SpeakerType Ls = SPEAKER_TYPE_SURROUND_LEFT;
constexpr SpeakerType Rs = SPEAKER_TYPE_SURROUND_RIGHT;
constexpr SpeakerType Cs = SPEAKER_TYPE_SURROUND_CENTER;
constexpr SpeakerType Lc = SPEAKER_TYPE_LEFT_CENTER;
constexpr SpeakerType Rc = SPEAKER_TYPE_RIGHT_CENTER;
constexpr SpeakerType M = SPEAKER_TYPE_MONO;

struct Speakers {
    uint32_t count;
    SpeakerType types[8];
};

// Speakers of each layout, channel 0 first; the unknown layout has none.
constexpr Speakers LAYOUT_SPEAKERS[CHANNEL_LAYOUT__count] = {
    {1, {M}},                             // mono
    {2, {L, R}},                          // stereo
    {3, {L, R, C}},                       // 3.0 cine
    {3, {L, C, R}},                       // 3.0 LCR
    {3, {L, R, Cs}},                      // 3.0 music
    {4, {L, R, C, LFE}},                  // 3.1 cine
    {4, {L, R, LFE, Cs}},                 // 3.1 music
    {4, {L, R, C, Cs}},                   // 4.0 cine
    {4, {L, C, R, Cs}},                   // 4.0 LCRS
    {4, {L, R, Ls, Rs}},                  // 4.0 music
    {5, {L, R, C, LFE, Cs}},              // 4.1 cine
    {5, {L, R, LFE, Ls, Rs}},             // 4.1 music
    {5, {L, R, C, Ls, Rs}},               // 5.0 A
    {5, {L, R, Ls, Rs, C}},               // 5.0 B
    {5, {L, C, R, Ls, Rs}},               // 5.0 C
    {6, {L, R, C, LFE, Ls, Rs}},          // 5.1 A
    {6, {L, R, Ls, Rs, C, LFE}},          // 5.1 B
    {6, {L, C, R, Ls, Rs, LFE}},          // 5.1 C
    {8, {L, R, C, LFE, Ls, Rs, Lc, Rc}},  // 7.1 cine
    {0, {}},                              // unknown
};

} // namespace

SpeakerType getSpeakerType(ChannelLayout layout, uint32_t channel)
{
    // Any value that is not a layout reads as mono.
    const Speakers& speakers =
        layout >= 0 && layout < CHANNEL_LAYOUT__count ? LAYOUT_SPEAKERS[layout] : LAYOUT_SPEAKERS[CHANNEL_LAYOUT_MONO];
    return channel < speakers.count ? speakers.types[channel] : SPEAKER_TYPE_UNKNOWN;
}

} // namespace plg
