#pragma once

// The host-format independent plug-in engine base.
//   1. Construction and kernels (channel count, sample rate)
//   2. Descriptions, properties and chunks: defaults a product overrides
//   3. Processing: interleaved doubles, interleaved floats, the kernel runner
//   4. Paths and speakers

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "plg/ChannelLayout.h"
#include "plg/Kernel.h"
#include "plg/ParameterInfo.h"
#include "plg/ParameterList.h"
#include "plg/PluginInfo.h"
#include "plg/PropertyInfo.h"
#include "plg/SpeakerType.h"
#include "plg/TransportInfo.h"
#include "plg/Version.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/path.h"
#include "util/text.h"

namespace plg {

class ControllerDelegate;

// What every product's plug-in class has (see Plugin<T>), and what the host adaptor works with.
// Owns one kernel per channel. The host adaptor sets the channel count, layout and sample rate
// on the thread that sets up processing, never while processing; the audio thread runs
// `process`.
class PluginBase {
public:
    // Chunk length of the float entry point, in doubles of its block buffer.
    static constexpr uint32_t BLOCK_SIZE = 4096;
    // The framework's properties (PropertyInfo.h), also by the plug-in class's name.
    static constexpr uint32_t PROPERTY_RESOURCES_DIRECTORY = plg::PROPERTY_RESOURCES_DIRECTORY;
    static constexpr uint32_t PROPERTY_VERSION = plg::PROPERTY_VERSION;

    PluginBase()
        : m_blockCapacity(std::max(BLOCK_SIZE, getPluginInfo()->getMaxChannelCount())),
          m_blockBuffer(new double[m_blockCapacity]())
    {
    }
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // Deletes every kernel and the block buffer.
    virtual ~PluginBase() = default;

    // Main thread. Interval of the controller task in milliseconds.
    virtual uint32_t getControllerTaskInterval() { return 0; }
    // Main thread. The label of the channel's speaker; owned by the plug-in.
    virtual const char* getInputChannelName(uint32_t channel) { return SPEAKER_TYPE_LABEL[getSpeakerType(channel)]; }
    // Any thread. Latency in samples.
    virtual uint32_t getLatency() { return 0; }
    // Main thread. The label of the channel's speaker; owned by the plug-in.
    virtual const char* getOutputChannelName(uint32_t channel) { return SPEAKER_TYPE_LABEL[getSpeakerType(channel)]; }
    // Main thread. Fills the description of a parameter; the base knows none.
    virtual void getParameterInfo(uint32_t index, ParameterInfo* info)
    {
        (void)info;
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Unrecognized parameter: " << index << ".";
    }
    // Main thread. Display text of a value; null for none.
    virtual const char* getParameterValueText(uint32_t index, int32_t value)
    {
        (void)index;
        (void)value;
        return nullptr;
    }
    // Main thread. Null for none.
    virtual const char* getProgramName(uint32_t program)
    {
        (void)program;
        return nullptr;
    }
    // Main thread.
    virtual double getProgramParameterValue(uint32_t program, uint32_t index)
    {
        (void)program;
        (void)index;
        return 0.0;
    }
    // Main thread. Writes a property's bytes; the caller has checked the size with getPropertyInfo.
    virtual void getPropertyValue(uint32_t id, void* data)
    {
        if (data == nullptr) {
            return;
        }
        switch (id) {
        case PROPERTY_RESOURCES_DIRECTORY:
            m_propertyAnswered = copyResourcesDirectory(data);
            return;
        case PROPERTY_VERSION: {
            const Version version = getPluginInfo()->getVersion();
            std::memcpy(data, &version, sizeof version);
            return;
        }
        default:
            m_propertyAnswered = false;
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Unrecognized or write-only property: " << id << ".";
        }
    }
    // Main thread. Writes a property's size; an unknown id leaves the record unwritten.
    virtual void getPropertyInfo(uint32_t id, PropertyInfo* info)
    {
        if (info == nullptr) {
            return;
        }
        switch (id) {
        case PROPERTY_RESOURCES_DIRECTORY:
            info->nBytes = getResourcesDirectorySize();
            return;
        case PROPERTY_VERSION:
            info->nBytes = sizeof(Version);
            return;
        default:
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Unrecognized property: " << id << ".";
        }
    }
    // Main thread.
    virtual bool isControllerTaskEnabled() { return false; }
    // Main thread. The list of current values that the adaptor keeps.
    virtual void setParameterList(ParameterList* list) { (void)list; }
    // Main thread. A host or editor change of a parameter.
    virtual void parameterChanged(uint32_t index, ControllerDelegate* delegate)
    {
        (void)index;
        (void)delegate;
    }
    // Main thread, on the controller timer.
    virtual void runControllerTask(ControllerDelegate* delegate) { (void)delegate; }

    // Audio thread; never allocates. Interleaved doubles, `channels` apart; in may equal out.
    // Channels at or above the kernel count are copied through.
    virtual void process(const double* in, double* out, uint32_t frames, uint32_t channels, bool* silent)
    {
        processKernels(in, out, frames, channels, silent);
        if (in != out) {
            copyChannels(in, out, frames, channels, std::min(getKernelCount(), channels));
        }
    }

    // Audio thread; never allocates. Interleaved floats, converted to doubles in chunks that fit
    // the block buffer. Channels at or above the kernel count are copied through.
    virtual void process(const float* in, float* out, uint32_t frames, uint32_t channels, bool* silent)
    {
        const bool incoming = *silent;
        *silent = true;
        if (frames == 0 || channels == 0) {
            return;
        }
        const uint32_t kernelChannels = std::min(getKernelCount(), channels);
        copyChannels(in, out, frames, channels, kernelChannels);
        if (kernelChannels == 0) {
            return;
        }
        // The block buffer holds the kernel channels only, kernelChannels apart.
        const uint32_t chunkFrames = m_blockCapacity / kernelChannels;
        double* block = m_blockBuffer.get();
        for (uint32_t start = 0; start < frames; start += chunkFrames) {
            const uint32_t count = std::min(chunkFrames, frames - start);
            const float* source = in + static_cast<size_t>(start) * channels;
            for (uint32_t j = 0; j < count; ++j) {
                for (uint32_t c = 0; c < kernelChannels; ++c) {
                    block[j * kernelChannels + c] = source[static_cast<size_t>(j) * channels + c];
                }
            }
            bool chunkSilent = incoming;
            processKernels(block, block, count, kernelChannels, &chunkSilent);
            if (!chunkSilent) {
                *silent = false;
            }
            float* target = out + static_cast<size_t>(start) * channels;
            for (uint32_t j = 0; j < count; ++j) {
                for (uint32_t c = 0; c < kernelChannels; ++c) {
                    target[static_cast<size_t>(j) * channels + c] = static_cast<float>(block[j * kernelChannels + c]);
                }
            }
        }
    }

    // Any thread. Asks every kernel to reset at its next block.
    virtual void reset()
    {
        for (const std::unique_ptr<Kernel<double>>& kernel : m_kernels) {
            kernel->requestReset();
        }
    }
    // Main thread. The product's own state bytes.
    virtual void setChunk(const void* data, uint32_t size)
    {
        (void)data;
        (void)size;
    }
    // Main thread. Hands out the product's state bytes (system allocator; the caller frees them).
    virtual uint32_t getChunk(void** data)
    {
        if (data != nullptr) {
            *data = nullptr;
        }
        return 0;
    }

    // Main thread, never while processing. Replaces the kernels when the count changes, which
    // also forgets the channel layout. A count above the descriptor's maximum is logged and
    // keeps the current kernels.
    virtual void setChannelCount(uint32_t count)
    {
        if (count == getKernelCount()) {
            return;
        }
        const uint32_t maximum = getPluginInfo()->getMaxChannelCount();
        if (count > maximum) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "Plugin: Unsupported channel count (" << count << "), the maximum is " << maximum << ".";
            return;
        }
        m_kernels.clear();
        m_kernels.resize(count);
        m_channelLayout = CHANNEL_LAYOUT_UNKNOWN;
        for (std::unique_ptr<Kernel<double>>& kernel : m_kernels) {
            kernel.reset(createKernel(m_sampleRate));
        }
    }
    // Main thread, never while processing.
    virtual void setChannelLayout(ChannelLayout layout) { m_channelLayout = layout; }
    // Main thread.
    virtual bool setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
    {
        (void)data;
        (void)nBytes;
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Unrecognized or read-only property: " << id << ".";
        return false;
    }
    // Main thread, never while processing. Replaces every kernel when the rate changes. A rate
    // that is not finite or not positive is logged and keeps the current kernels.
    virtual void setSampleRate(double rate)
    {
        if (rate == m_sampleRate) {
            return;
        }
        if (!std::isfinite(rate) || rate <= 0.0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Unsupported sample rate (" << rate << ").";
            return;
        }
        for (std::unique_ptr<Kernel<double>>& kernel : m_kernels) {
            kernel.reset();
            kernel.reset(createKernel(rate));
        }
        m_sampleRate = rate;
    }
    // Audio thread, once per block before processing.
    virtual void updateParameters(ParameterList* list, TransportInfo* transport)
    {
        (void)list;
        (void)transport;
    }
    // Main thread. A new kernel for one channel.
    virtual Kernel<double>* createKernel(double sampleRate) = 0;
    // Main thread. The identifier of the plug-in's bundle.
    virtual const char* getBundleIdentifier() = 0;
    // Main thread. The resources folder, relative to the folder that holds the bundle.
    virtual const char* getResourcesPath() = 0;
    // Main thread. The plug-in folder, relative to the folder that holds the bundle.
    virtual const char* getPluginPath() = 0;

    // Audio thread; never allocates. Runs kernel i over channel i, `channels` apart; kernels at
    // or beyond `channels` have no channel and do not run. The result is silent when every
    // kernel that ran reports silence (and when none ran).
    virtual void processKernels(const double* in, double* out, uint32_t frames, uint32_t channels, bool* silent)
    {
        const uint32_t count = std::min(getKernelCount(), channels);
        bool allSilent = true;
        for (uint32_t i = 0; i < count; ++i) {
            bool kernelSilent = *silent;
            m_kernels[i]->process(in + i, out + i, frames, channels, &kernelSilent);
            allSilent = allSilent && kernelSilent;
        }
        *silent = allSilent;
    }

    // Audio thread, after process. Whether the last block's output of the channel was its input,
    // sample for sample. A plug-in that changes the kernels' output in process says so here.
    virtual bool passedChannelThrough(uint32_t channel) const
    {
        return channel < m_kernels.size() && m_kernels[channel]->passedInputThrough();
    }

    uint32_t getKernelCount() const { return static_cast<uint32_t>(m_kernels.size()); }
    // Null at or beyond the kernel count. The plug-in owns the kernel: setChannelCount (with a new
    // count) and setSampleRate (with a new rate), both called by the adaptor's setupProcessing on
    // the main thread while processing is off, delete it. The pointer is therefore used only on the
    // main thread between set-ups (property reads and writes) and on the audio thread within one
    // block; no thread keeps it across a set-up.
    Kernel<double>* getKernel(uint32_t index) const { return index < m_kernels.size() ? m_kernels[index].get() : nullptr; }
    double getSampleRate() const { return m_sampleRate; }
    ChannelLayout getChannelLayout() const { return m_channelLayout; }

    // Main thread. Each path below is a new text that the caller frees with std::free; null
    // (with a logged reason) when it cannot be found.

    // The path of the bundle whose identifier getBundleIdentifier gives.
    char* getModulePath()
    {
        const char* identifier = getBundleIdentifier();
        if (identifier == nullptr || identifier[0] == '\0') {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Failed to get module name.";
            return nullptr;
        }
        char* modulePath = util::get_module_file_name(identifier);
        if (modulePath == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Failed to get module file name (" << identifier << ").";
        }
        return modulePath;
    }
    // The folder that holds the bundle, ending in "/".
    char* getModuleDirectory()
    {
        const util::MallocText modulePath(getModulePath());
        if (!modulePath) {
            return nullptr;
        }
        char* directory = util::get_path_part(modulePath.get());
        if (directory == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Failed to get module path (" << modulePath.get() << ").";
        }
        return directory;
    }
    // The resources folder, ending in "/".
    char* getResourcesDirectory()
    {
        char* directory = getModuleDirectoryOrLog();
        return directory != nullptr ? appendFolder(directory, getResourcesPath()) : nullptr;
    }
    // The plug-in folder, ending in "/".
    char* getPluginDirectory()
    {
        char* directory = getModuleDirectoryOrLog();
        return directory != nullptr ? appendFolder(directory, getPluginPath()) : nullptr;
    }

    // Main thread. Calls getPropertyValue and tells whether it wrote the property: false when the
    // id reached the base without being answered (unknown or write-only) or property 1 has no
    // path. Products hand the ids they do not answer to the base.
    bool readPropertyValue(uint32_t id, void* data)
    {
        m_propertyAnswered = true;
        getPropertyValue(id, data);
        return m_propertyAnswered;
    }

    // The speaker of a channel in the current layout.
    SpeakerType getSpeakerType(uint32_t channel) const { return plg::getSpeakerType(m_channelLayout, channel); }

private:
    // Copies channels `from` to `channels` - 1 of interleaved samples unchanged.
    template <typename S>
    static void copyChannels(const S* in, S* out, uint32_t frames, uint32_t channels, uint32_t from)
    {
        if (in == out || from >= channels) {
            return;
        }
        for (size_t j = 0; j < frames; ++j) {
            for (uint32_t c = from; c < channels; ++c) {
                out[j * channels + c] = in[j * channels + c];
            }
        }
    }

    char* getModuleDirectoryOrLog()
    {
        char* directory = getModuleDirectory();
        if (directory == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Failed to get module directory.";
        }
        return directory;
    }
    // Consumes the directory (which ends in "/"); a non-empty folder path and "/" follow it.
    static char* appendFolder(char* directory, const char* folder)
    {
        if (folder == nullptr || folder[0] == '\0') {
            return directory;
        }
        return util::append(util::append(directory, folder), "/");
    }

    // Size of the resources folder property: the path and its NUL, 0 without a path.
    uint32_t getResourcesDirectorySize()
    {
        const util::MallocText directory(getResourcesDirectory());
        return directory ? static_cast<uint32_t>(std::strlen(directory.get()) + 1) : 0;
    }
    // Writes the resources folder path and its NUL; nothing (and false) without a path.
    bool copyResourcesDirectory(void* data)
    {
        const util::MallocText directory(getResourcesDirectory());
        if (directory) {
            std::memcpy(data, directory.get(), std::strlen(directory.get()) + 1);
        }
        return directory != nullptr;
    }

    std::vector<std::unique_ptr<Kernel<double>>> m_kernels;
    uint32_t m_blockCapacity;
    std::unique_ptr<double[]> m_blockBuffer;
    ChannelLayout m_channelLayout = CHANNEL_LAYOUT_UNKNOWN;
    double m_sampleRate = 48000.0;
    // Set by the base's getPropertyValue when it leaves a read unanswered (see readPropertyValue).
    bool m_propertyAnswered = true;
};

} // namespace plg
