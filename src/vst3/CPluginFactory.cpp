/*
 * Keeps a table of plug-in classes and serves it through the plug-in factory interfaces. Each
 * class is stored in an 8-bit and a 16-bit form, so the getClassInfo variants only copy fields
 * out. The registerClass overloads fill both forms and end in addClass, which decides whether the
 * entry is accepted. createInstance finds an entry by class ID and runs its create function. The
 * factory is reference counted and deletes itself on the last release.
 */
#include "vst3/CPluginFactory.h"

#include "util/Log.h"
#include "vst3/FObject.h"
#include "vst3/StringConvert.h"

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : m_factoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
    // Clears the global only if it still points here, so that it neither dangles nor loses a
    // different factory set since.
    if (gPluginFactory == this) {
        gPluginFactory = nullptr;
    }
}

bool CPluginFactory::registerClass(const PClassInfo* info, CreateFunction create, void* context)
{
    if (info == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CPluginFactory: no class info to register.";
        return false;
    }
    // PClassInfo has no flags, subcategories, vendor or versions, so these stay empty. Going
    // through PClassInfo2 leaves the conversion to the 16-bit form in one place.
    PClassInfo2 info2{};
    std::memcpy(info2.cid, info->cid, sizeof(TUID));
    info2.cardinality = info->cardinality;
    strncpy8(info2.category, info->category, PClassInfo::kCategorySize);
    strncpy8(info2.name, info->name, PClassInfo::kNameSize);
    return registerClass(&info2, create, context);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction create, void* context)
{
    if (info == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CPluginFactory: no class info to register.";
        return false;
    }
    ClassEntry entry{};
    entry.info8 = *info;
    // The fields may come without terminators: cut them inside their sizes.
    strncpy8(entry.info8.category, info->category, PClassInfo2::kCategorySize);
    strncpy8(entry.info8.name, info->name, PClassInfo2::kNameSize);
    strncpy8(entry.info8.subCategories, info->subCategories, PClassInfo2::kSubCategoriesSize);
    strncpy8(entry.info8.vendor, info->vendor, PClassInfo2::kVendorSize);
    strncpy8(entry.info8.version, info->version, PClassInfo2::kVersionSize);
    strncpy8(entry.info8.sdkVersion, info->sdkVersion, PClassInfo2::kVersionSize);

    // The 16-bit form is built from the cut, terminated strings in entry.info8, not from the raw
    // input, so this must come after the copies above.
    std::memcpy(entry.info16.cid, info->cid, sizeof(TUID));
    entry.info16.cardinality = info->cardinality;
    // category and subCategories are 8-bit text in both forms, so they are copied as bytes without
    // conversion.
    std::memcpy(entry.info16.category, entry.info8.category, PClassInfoW::kCategorySize);
    utf8ToUtf16(entry.info16.name, entry.info8.name, PClassInfoW::kNameSize);
    entry.info16.classFlags = info->classFlags;
    std::memcpy(entry.info16.subCategories, entry.info8.subCategories, PClassInfoW::kSubCategoriesSize);
    utf8ToUtf16(entry.info16.vendor, entry.info8.vendor, PClassInfoW::kVendorSize);
    utf8ToUtf16(entry.info16.version, entry.info8.version, PClassInfoW::kVersionSize);
    utf8ToUtf16(entry.info16.sdkVersion, entry.info8.sdkVersion, PClassInfoW::kVersionSize);

    entry.create = create;
    entry.context = context;
    return addClass(entry);
}

bool CPluginFactory::registerClass(const PClassInfoW* info, CreateFunction create, void* context)
{
    if (info == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CPluginFactory: no class info to register.";
        return false;
    }
    ClassEntry entry{};
    entry.info16 = *info;
    strncpy8(entry.info16.category, info->category, PClassInfoW::kCategorySize);
    strncpy16(entry.info16.name, info->name, PClassInfoW::kNameSize);
    strncpy8(entry.info16.subCategories, info->subCategories, PClassInfoW::kSubCategoriesSize);
    strncpy16(entry.info16.vendor, info->vendor, PClassInfoW::kVendorSize);
    strncpy16(entry.info16.version, info->version, PClassInfoW::kVersionSize);
    strncpy16(entry.info16.sdkVersion, info->sdkVersion, PClassInfoW::kVersionSize);

    // The reverse of the PClassInfo2 overload: the strings in entry.info16 are terminated first
    // and the 8-bit form is derived from them.
    std::memcpy(entry.info8.cid, info->cid, sizeof(TUID));
    entry.info8.cardinality = info->cardinality;
    std::memcpy(entry.info8.category, entry.info16.category, PClassInfo2::kCategorySize);
    // One UTF-16 unit can take up to three bytes in UTF-8, so a name that fits the 16-bit field
    // may not fit whole in this one.
    utf16ToUtf8(entry.info8.name, entry.info16.name, PClassInfo2::kNameSize);
    entry.info8.classFlags = info->classFlags;
    std::memcpy(entry.info8.subCategories, entry.info16.subCategories, PClassInfo2::kSubCategoriesSize);
    utf16ToUtf8(entry.info8.vendor, entry.info16.vendor, PClassInfo2::kVendorSize);
    utf16ToUtf8(entry.info8.version, entry.info16.version, PClassInfo2::kVersionSize);
    utf16ToUtf8(entry.info8.sdkVersion, entry.info16.sdkVersion, PClassInfo2::kVersionSize);

    entry.create = create;
    entry.context = context;
    return addClass(entry);
}

// The common end of registration, reached with both forms filled in. On false the table is
// unchanged.
bool CPluginFactory::addClass(const ClassEntry& entry)
{
    if (entry.create == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CPluginFactory: class '" << entry.info8.name
                                          << "' has no create function.";
        return false;
    }
    // The first class registered under an ID wins. Comparing info8 alone is enough, as both forms
    // carry the same cid.
    if (isClassRegistered(entry.info8.cid)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CPluginFactory: class '" << entry.info8.name
                                          << "' is already registered.";
        return false;
    }
    m_classes.push_back(entry);
    return true;
}

bool CPluginFactory::isClassRegistered(const TUID cid) const
{
    for (const ClassEntry& entry : m_classes) {
        if (iidEqual(entry.info8.cid, cid)) {
            return true;
        }
    }
    return false;
}

void CPluginFactory::removeAllClasses()
{
    m_classes.clear();
}

// The pointer leads into m_classes, so use it before a class is added or the table is cleared.
// Null means that the index is out of range.
const CPluginFactory::ClassEntry* CPluginFactory::findClass(int32 index) const
{
    if (index < 0 || index >= static_cast<int32>(m_classes.size())) {
        return nullptr;
    }
    return &m_classes[static_cast<size_t>(index)];
}

// Tries the base interface and the three factory versions in turn. When none matches, obj is
// nulled so that the caller is not left with a stale pointer.
tresult CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<FUnknown, IPluginFactory>(this, iid, obj) || queryAs<IPluginFactory>(this, iid, obj) ||
        queryAs<IPluginFactory2>(this, iid, obj) || queryAs<IPluginFactory3>(this, iid, obj)) {
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 CPluginFactory::addRef()
{
    // Relaxed order is enough for taking a reference, because the caller already holds one and
    // nothing else depends on this step.
    return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 CPluginFactory::release()
{
    // The acquire-release order makes what other threads did before their own release visible to
    // the one that deletes.
    const uint32 count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) {
        delete this;
    }
    // Returns the local count, since the object and its m_refCount may be gone by now.
    return count;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr) {
        return kInvalidArgument;
    }
    *info = m_factoryInfo;
    return kResultOk;
}

int32 CPluginFactory::countClasses()
{
    return static_cast<int32>(m_classes.size());
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = findClass(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    // PClassInfo is the oldest and smallest form, so only these four fields are handed out. The
    // strings were terminated at registration, so plain byte copies will do.
    std::memcpy(info->cid, entry->info8.cid, sizeof(TUID));
    info->cardinality = entry->info8.cardinality;
    std::memcpy(info->category, entry->info8.category, PClassInfo::kCategorySize);
    std::memcpy(info->name, entry->info8.name, PClassInfo::kNameSize);
    return kResultOk;
}

// The ID is looked up first, then the new object is asked for iid. An unknown class, a failed
// creation and an unsupported interface all give kNoInterface with obj set to null.
tresult CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr) {
        return kNoInterface;
    }
    for (const ClassEntry& entry : m_classes) {
        if (!iidEqual(entry.info8.cid, cid)) {
            continue;
        }
        FUnknown* instance = entry.create(entry.context);
        if (instance == nullptr) {
            return kNoInterface;
        }
        const tresult result = instance->queryInterface(iid, obj);
        // Gives up the reference that came with creation. After a successful query the caller's
        // own reference keeps the object alive; after a failed one this release disposes of it.
        instance->release();
        if (result != kResultOk) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    return kNoInterface;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = findClass(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    *info = entry->info8;
    return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = findClass(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    *info = entry->info16;
    return kResultOk;
}

tresult CPluginFactory::setHostContext(FUnknown*)
{
    return kNotImplemented;
}

} // namespace Steinberg
