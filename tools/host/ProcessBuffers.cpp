/*
 * Owns the sample memory for one input and one output bus and describes it to a plug-in through
 * ProcessData. The constructor wires the channel pointers once; per block, the caller sets inputs,
 * calls prepare, lets the plug-in process and reads the outputs. Sample access goes through a slot
 * number, which hides both the sample size and in-place sharing. Channel and sample indices are
 * not range-checked.
 */
#include "ProcessBuffers.h"

#include <algorithm>

namespace vst3host {

ProcessBuffers::ProcessBuffers(int32 symbolicSampleSize, int32 inputChannels, int32 outputChannels,
                               int32 maxSamples, bool inPlace)
    : m_sampleSize(symbolicSampleSize), m_inputChannels(inputChannels), m_outputChannels(outputChannels),
      m_maxSamples(maxSamples), m_inPlace(inPlace)
{
    // Inputs take the first slots and outputs the rest. Both precisions are allocated, but the
    // buses expose only the one chosen.
    const size_t slots = static_cast<size_t>(inputChannels + outputChannels);
    m_samples32.assign(slots, std::vector<float>(static_cast<size_t>(maxSamples), 0.f));
    m_samples64.assign(slots, std::vector<double>(static_cast<size_t>(maxSamples), 0.));
    for (int32 c = 0; c < inputChannels; ++c) {
        // These raw pointers stay valid because the sample vectors are never resized after this
        // point.
        m_inputs32.push_back(m_samples32[inputSlot(c)].data());
        m_inputs64.push_back(m_samples64[inputSlot(c)].data());
    }
    for (int32 c = 0; c < outputChannels; ++c) {
        m_outputs32.push_back(m_samples32[outputSlot(c)].data());
        m_outputs64.push_back(m_samples64[outputSlot(c)].data());
    }
    m_input.numChannels = inputChannels;
    m_output.numChannels = outputChannels;
    // Done after the pointer lists are filled, since a push_back could move the array that data()
    // returns.
    if (m_sampleSize == kSample64) {
        m_input.channelBuffers64 = m_inputs64.data();
        m_output.channelBuffers64 = m_outputs64.data();
    } else {
        m_input.channelBuffers32 = m_inputs32.data();
        m_output.channelBuffers32 = m_outputs32.data();
    }
}

size_t ProcessBuffers::outputSlot(int32 channel) const
{
    // In place with 1 input and 2 outputs, output 0 uses slot 0 and output 1 uses slot 1 + 1 = 2;
    // slot 1 goes unused.
    if (m_inPlace && channel < m_inputChannels) {
        return inputSlot(channel);
    }
    return static_cast<size_t>(m_inputChannels + channel);
}

double ProcessBuffers::getSample(size_t slot, int32 sample) const
{
    const auto j = static_cast<size_t>(sample);
    return m_sampleSize == kSample64 ? m_samples64[slot][j] : static_cast<double>(m_samples32[slot][j]);
}

void ProcessBuffers::setSample(size_t slot, int32 sample, double value)
{
    const auto j = static_cast<size_t>(sample);
    if (m_sampleSize == kSample64) {
        m_samples64[slot][j] = value;
    } else {
        // Narrowing to float means that a value such as 0.1 reads back slightly changed in 32-bit
        // mode.
        m_samples32[slot][j] = static_cast<float>(value);
    }
}

void ProcessBuffers::setInput(int32 channel, int32 sample, double value)
{
    setSample(inputSlot(channel), sample, value);
}

double ProcessBuffers::getInput(int32 channel, int32 sample) const
{
    return getSample(inputSlot(channel), sample);
}

double ProcessBuffers::getOutput(int32 channel, int32 sample) const
{
    return getSample(outputSlot(channel), sample);
}

void ProcessBuffers::fillOutputs(double value)
{
    for (int32 c = 0; c < m_outputChannels; ++c) {
        // Covers the full capacity, not just the block's length, so writes past numSamples show up
        // too.
        for (int32 j = 0; j < m_maxSamples; ++j) {
            setSample(outputSlot(c), j, value);
        }
    }
}

ProcessData& ProcessBuffers::prepare(int32 numSamples, IParameterChanges* inputChanges,
                                     IParameterChanges* outputChanges, ProcessContext* context)
{
    // Starts from empty data so that nothing from the previous block remains. The returned
    // reference is to this same member, which the next call overwrites.
    m_data = ProcessData{};
    m_data.processMode = kRealtime;
    m_data.symbolicSampleSize = m_sampleSize;
    // With a maximum of 512, a request for 600 gives 512 and one for -1 gives 0.
    m_data.numSamples = std::clamp(numSamples, 0, m_maxSamples);
    m_data.numInputs = 1;
    m_data.numOutputs = 1;
    // The bus structures are passed by address and not reset here, so changes made to them carry
    // over to later blocks.
    m_data.inputs = &m_input;
    m_data.outputs = &m_output;
    m_data.inputParameterChanges = inputChanges;
    m_data.outputParameterChanges = outputChanges;
    m_data.processContext = context;
    return m_data;
}

} // namespace vst3host
