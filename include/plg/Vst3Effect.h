#pragma once

#include <cstdint>

#include "vst3/SingleComponentEffect.h"

namespace plg {

// The VST3 adaptor's non-template base: the single-component effect plus the two property
// operations that the controller delegate calls. Main thread.
class Vst3Effect : public Steinberg::Vst::SingleComponentEffect {
public:
    // False (buffer and *nBytes unchanged) unless the property exists, can be read, is not
    // empty and fits the *nBytes of the buffer; on success *nBytes is the property's size.
    virtual bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) = 0;
    // Hands the write to the plug-in only when nBytes is exactly the property's size.
    virtual void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) = 0;
};

} // namespace plg
