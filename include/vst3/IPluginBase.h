/*
 * Defines how a module describes and creates its classes. A caller reads the class count, fetches
 * one fixed-size record per index, and passes the chosen class id with an interface id to
 * createInstance. Three factory interfaces extend one another, each adding calls for a richer
 * record, and IPluginBase brackets an object's life with initialize and terminate. The records
 * cross the module boundary as raw memory, so the assertions at the end pin their layout.
 */
#pragma once

// IPluginBase and the plug-in factory interfaces with their class-info records.

#include "vst3/FUnknown.h"

namespace Steinberg {

// The context arrives as a plain FUnknown, so an implementation has to query it for the interfaces
// it wants.
class IPluginBase : public FUnknown {
public:
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;

    static constexpr TUID iid = VST3_IID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

protected:
    ~IPluginBase() = default;
};

// Plain character arrays and an integer, with no pointers, so the caller owns the whole record and
// has nothing to free. Each text has to fit its array together with its terminator.
struct PFactoryInfo {
    enum FactoryFlags : int32 {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kLicenseCheck = 1 << 1,
        // Bit 2 is skipped, so this is 8, not 4. Flags combine by or: with kUnicode the value is 8
        // | 16 = 24.
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4,
    };
    static constexpr int32 kNameSize = 64;
    static constexpr int32 kURLSize = 256;
    static constexpr int32 kEmailSize = 128;

    char8 vendor[kNameSize];
    char8 url[kURLSize];
    char8 email[kEmailSize];
    int32 flags;
};

struct PClassInfo {
    enum ClassCardinality : int32 { kManyInstances = 0x7FFFFFFF };
    static constexpr int32 kCategorySize = 32;
    static constexpr int32 kNameSize = 64;

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
};

// Starts with the same four fields at the same offsets as PClassInfo, then adds more from byte
// 116.
struct PClassInfo2 {
    static constexpr int32 kCategorySize = 32;
    static constexpr int32 kNameSize = 64;
    static constexpr int32 kSubCategoriesSize = 128;
    static constexpr int32 kVendorSize = 64;
    static constexpr int32 kVersionSize = 64;

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char8 vendor[kVendorSize];
    char8 version[kVersionSize];
    char8 sdkVersion[kVersionSize];
};

// Same field order as PClassInfo2, but name, vendor and the two version texts are 16-bit. The
// category and subcategories stay 8-bit. Sizes count characters, so a 64-unit name takes 128 bytes
// and shifts what follows it.
struct PClassInfoW {
    static constexpr int32 kCategorySize = 32;
    static constexpr int32 kNameSize = 64;
    static constexpr int32 kSubCategoriesSize = 128;
    static constexpr int32 kVendorSize = 64;
    static constexpr int32 kVersionSize = 64;

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char16 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char16 vendor[kVendorSize];
    char16 version[kVersionSize];
    char16 sdkVersion[kVersionSize];
};

// Category of audio effects and instruments.
constexpr const char8* kVstAudioEffectClass = "Audio Module Class";

class IPluginFactory : public FUnknown {
public:
    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    // The result comes back as an untyped pointer, so the caller must cast obj to exactly the
    // interface that iid names.
    virtual tresult createInstance(FIDString cid, FIDString iid, void** obj) = 0;

    static constexpr TUID iid = VST3_IID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

protected:
    ~IPluginFactory() = default;
};

// Derives from the first factory, so its new method goes after the inherited ones in the virtual
// table. Reordering or inserting methods in a base would shift the slots that separately built
// callers use.
class IPluginFactory2 : public IPluginFactory {
public:
    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;

    static constexpr TUID iid = VST3_IID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult setHostContext(FUnknown* context) = 0;

    static constexpr TUID iid = VST3_IID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

protected:
    ~IPluginFactory3() = default;
};

static_assert(sizeof(PFactoryInfo) == 452);
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320);
static_assert(offsetof(PFactoryInfo, flags) == 448);
static_assert(sizeof(PClassInfo) == 116);
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20);
static_assert(offsetof(PClassInfo, name) == 52);
static_assert(sizeof(PClassInfo2) == 440);
static_assert(offsetof(PClassInfo2, classFlags) == 116 && offsetof(PClassInfo2, subCategories) == 120);
static_assert(offsetof(PClassInfo2, vendor) == 248 && offsetof(PClassInfo2, version) == 312);
static_assert(offsetof(PClassInfo2, sdkVersion) == 376);
// Four texts of 64 units widen by 64 bytes each: 440 + 4 * 64 = 696.
static_assert(sizeof(PClassInfoW) == 696);
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180);
static_assert(offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312);
static_assert(offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

} // namespace Steinberg
