#pragma once

#include <vector>

#include "vst3/IAudioProcessor.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// One input and one output bus of 32- or 64-bit channel buffers and the ProcessData over them.
// In place, output channel c shares input channel c's memory (for c below both counts).
class ProcessBuffers {
public:
    ProcessBuffers(int32 symbolicSampleSize, int32 inputChannels, int32 outputChannels, int32 maxSamples,
                   bool inPlace);
    ProcessBuffers(const ProcessBuffers&) = delete;
    ProcessBuffers& operator=(const ProcessBuffers&) = delete;

    void setInput(int32 channel, int32 sample, double value);
    double getInput(int32 channel, int32 sample) const;
    double getOutput(int32 channel, int32 sample) const;
    // Sets every output sample (to see which ones the plug-in wrote); in place this also
    // overwrites the shared inputs, so call it before setting the inputs.
    void fillOutputs(double value);

    // The block's data: numSamples of both buses (at most the maximum), the changes and context.
    ProcessData& prepare(int32 numSamples, IParameterChanges* inputChanges = nullptr,
                         IParameterChanges* outputChanges = nullptr, ProcessContext* context = nullptr);
    ProcessData& getData() { return m_data; }
    AudioBusBuffers& getInputBus() { return m_input; }
    AudioBusBuffers& getOutputBus() { return m_output; }
    int32 getMaxSamples() const { return m_maxSamples; }

private:
    // Storage index of an input or output channel.
    size_t inputSlot(int32 channel) const { return static_cast<size_t>(channel); }
    size_t outputSlot(int32 channel) const;
    double getSample(size_t slot, int32 sample) const;
    void setSample(size_t slot, int32 sample, double value);

    int32 m_sampleSize;
    int32 m_inputChannels;
    int32 m_outputChannels;
    int32 m_maxSamples;
    bool m_inPlace;
    std::vector<std::vector<float>> m_samples32;
    std::vector<std::vector<double>> m_samples64;
    std::vector<float*> m_inputs32;
    std::vector<float*> m_outputs32;
    std::vector<double*> m_inputs64;
    std::vector<double*> m_outputs64;
    AudioBusBuffers m_input{};
    AudioBusBuffers m_output{};
    ProcessData m_data{};
};

} // namespace vst3host
