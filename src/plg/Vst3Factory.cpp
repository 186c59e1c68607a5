/*
 * Describes the plug-in to the host with one record for the factory and one for its audio effect
 * class, both filled from PluginInfo. Each record is built on the first request and kept in a
 * function-local static, so the returned references stay valid and later calls copy no text.
 */
#include "plg/Vst3Factory.h"

#include "plg/PluginInfo.h"
#include "vst3/StringConvert.h"

namespace plg {

namespace {

Steinberg::PFactoryInfo makeFactoryInfo()
{
    const PluginInfo* descriptor = getPluginInfo();
    Steinberg::PFactoryInfo info{};
    Steinberg::strncpy8(info.vendor, descriptor->getVendor(), Steinberg::PFactoryInfo::kNameSize);
    Steinberg::strncpy8(info.url, descriptor->getUrl(), Steinberg::PFactoryInfo::kURLSize);
    Steinberg::strncpy8(info.email, descriptor->getEmail(), Steinberg::PFactoryInfo::kEmailSize);
    info.flags = Steinberg::PFactoryInfo::kUnicode;
    return info;
}

Steinberg::PClassInfo2 makeClassInfo()
{
    const PluginInfo* descriptor = getPluginInfo();
    Steinberg::PClassInfo2 info{};
    for (uint32_t word = 0; word < 4; ++word) {
        // Each 32-bit word goes into the class ID with its highest byte first, whatever the
        // machine's byte order: 0x11223344 as word 1 fills cid[4] to cid[7] with hexadecimal 11,
        // 22, 33, 44.
        const uint32_t value = descriptor->getUid(word);
        for (uint32_t byte = 0; byte < 4; ++byte) {
            info.cid[word * 4 + byte] = static_cast<char>((value >> (24 - 8 * byte)) & 0xFFu);
        }
    }
    info.cardinality = Steinberg::PClassInfo::kManyInstances;
    Steinberg::strncpy8(info.category, Steinberg::kVstAudioEffectClass, Steinberg::PClassInfo2::kCategorySize);
    Steinberg::strncpy8(info.name, descriptor->getName(), Steinberg::PClassInfo2::kNameSize);
    info.classFlags = 0;
    Steinberg::strncpy8(info.subCategories, "Fx", Steinberg::PClassInfo2::kSubCategoriesSize);
    Steinberg::strncpy8(info.vendor, "", Steinberg::PClassInfo2::kVendorSize);
    Steinberg::strncpy8(info.version, descriptor->getVersion().toString(), Steinberg::PClassInfo2::kVersionSize);
    Steinberg::strncpy8(info.sdkVersion, "VST 3.7.5", Steinberg::PClassInfo2::kVersionSize);
    return info;
}

} // namespace

const Steinberg::PFactoryInfo& getVst3FactoryInfo()
{
    // Initialization of a local static is thread-safe, so concurrent first calls still build one
    // record.
    static const Steinberg::PFactoryInfo info = makeFactoryInfo();
    return info;
}

const Steinberg::PClassInfo2& getVst3ClassInfo()
{
    static const Steinberg::PClassInfo2 info = makeClassInfo();
    return info;
}

} // namespace plg
