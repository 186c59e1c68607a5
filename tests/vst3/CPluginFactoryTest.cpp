/*
 * Drives CPluginFactory through registering, querying, creating and releasing, and checks result
 * codes, output pointers and reference counts. The fixture supplies a fresh factory for each test;
 * tests that need a class register one together with a create function. Instances from
 * createCounted() move two file-wide counters, which tell whether an object was made at all and
 * whether it was deleted again. TearDown() fails a test that leaves an instance or a factory
 * reference behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/MemoryStream.h"
#include "util/LogCapture.h"
#include "vst3/CPluginFactory.h"
#include "vst3/IComponent.h"
#include "vst3/StringConvert.h"

using namespace Steinberg;

namespace {

int g_live = 0;
// Creations since the last reset. Unlike g_live it doesn't fall, so it still shows an instance
// made and deleted within one call.
int g_created = 0;

// An instance made by the factory: a stream, so it answers IBStream and FUnknown only.
class Counted : public vst3host::MemoryStream {
public:
    Counted() { ++g_live, ++g_created; }
    ~Counted() override { --g_live; }
};

FUnknown* createCounted(void*)
{
    // The cast names the base through which the object becomes an FUnknown. The object starts with
    // one reference, which is the factory's to drop once createInstance() has queried the wanted
    // interface.
    return static_cast<IBStream*>(new Counted);
}

FUnknown* createNothing(void*)
{
    return nullptr;
}

// Bytes of 0x80 and above, so that signed chars are compared as raw bytes.
const TUID kCid = {'\x12', '\x34', '\x56', '\x78', '\x9A', '\xBC', '\xDE', '\xF0',
                   '\x80', '\xFF', '\x01', '\x02', '\x03', '\x04', '\x05', '\x06'};

PClassInfo2 makeInfo2()
{
    // Zeroing the whole struct gives the bytes behind each string a known value, which the
    // memcmp() over the full struct in ClassInfoInAllThreeForms relies on.
    PClassInfo2 info{};
    std::memcpy(info.cid, kCid, sizeof(TUID));
    info.cardinality = PClassInfo::kManyInstances;
    strncpy8(info.category, kVstAudioEffectClass, PClassInfo2::kCategorySize);
    // The bytes C3 9C are UTF-8 for Ü, which tells a real conversion to UTF-16 from widening byte
    // by byte.
    strncpy8(info.name, "Gain \xC3\x9C", PClassInfo2::kNameSize);
    info.classFlags = 0;
    strncpy8(info.subCategories, "Fx|Analyzer", PClassInfo2::kSubCategoriesSize);
    strncpy8(info.vendor, "Vendor", PClassInfo2::kVendorSize);
    strncpy8(info.version, "1.2.3", PClassInfo2::kVersionSize);
    strncpy8(info.sdkVersion, "VST 3.7.5", PClassInfo2::kVersionSize);
    return info;
}

class CPluginFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_live = 0;
        g_created = 0;
        PFactoryInfo info{};
        strncpy8(info.vendor, "Vendor", PFactoryInfo::kNameSize);
        strncpy8(info.url, "https://example.org", PFactoryInfo::kURLSize);
        strncpy8(info.email, "mail@example.org", PFactoryInfo::kEmailSize);
        info.flags = PFactoryInfo::kUnicode;
        factory = new CPluginFactory(info);
    }
    // A test that deletes the factory itself must set the pointer to null, or this would release a
    // dead object. Otherwise only the creation reference may be left.
    void TearDown() override
    {
        if (factory != nullptr) {
            EXPECT_EQ(factory->release(), 0u);
        }
        EXPECT_EQ(g_live, 0);
    }

    CPluginFactory* factory = nullptr;
};

} // namespace

TEST_F(CPluginFactoryTest, CreateInstanceHandsOverOneReference)
{
    const PClassInfo2 info = makeInfo2();
    ASSERT_TRUE(factory->registerClass(&info, createCounted));

    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(kCid, IBStream::iid, &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    auto* stream = static_cast<IBStream*>(obj);
    EXPECT_EQ(g_live, 1);
    // An answer of 2 shows that the caller got exactly one reference: the one from creation is
    // gone and the one from the interface query remains. The releases then go 1, 0.
    EXPECT_EQ(stream->addRef(), 2u);
    EXPECT_EQ(stream->release(), 1u);
    EXPECT_EQ(stream->release(), 0u);
    EXPECT_EQ(g_live, 0);
}

TEST_F(CPluginFactoryTest, CreateInstanceFailuresAnswerNullAndNoInterface)
{
    const PClassInfo2 info = makeInfo2();
    ASSERT_TRUE(factory->registerClass(&info, createCounted));
    TUID otherCid;
    std::memcpy(otherCid, kCid, sizeof(TUID));
    // Flips the lowest bit of the last byte, 06 to 07, so a comparison that leaves out byte 16
    // would wrongly find the class.
    otherCid[15] ^= 1;

    struct Case {
        const char* what;
        const char* cid;
        const char* iid;
        // Expected creations. Only the unsupported interface gives 1, as the class is found and an
        // object must exist before it can be asked for an interface.
        int created;
    };
    const Case cases[] = {
        {"unknown class", otherCid, IBStream::iid, 0},
        {"unsupported interface", kCid, Vst::IComponent::iid, 1},
        {"null class id", nullptr, IBStream::iid, 0},
        {"null interface id", kCid, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_created = 0;
        // A non-null start value proves that the failing call itself writes null; the pointer is
        // never followed.
        void* obj = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(factory->createInstance(c.cid, c.iid, &obj), kNoInterface);
        EXPECT_EQ(obj, nullptr);
        EXPECT_EQ(g_created, c.created);
        EXPECT_EQ(g_live, 0); // a created instance that lacks the interface is deleted
    }
    EXPECT_EQ(factory->createInstance(kCid, IBStream::iid, nullptr), kInvalidArgument);
}

TEST_F(CPluginFactoryTest, CreateFunctionAnsweringNull)
{
    PClassInfo2 info = makeInfo2();
    ASSERT_TRUE(factory->registerClass(&info, createNothing));
    void* obj = reinterpret_cast<void*>(0x1);
    // The created objects would answer FUnknown, so the failure comes from the null instance,
    // which the factory must check before querying it.
    EXPECT_EQ(factory->createInstance(kCid, FUnknown::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

TEST_F(CPluginFactoryTest, ClassInfoInAllThreeForms)
{
    const PClassInfo2 info = makeInfo2();
    ASSERT_TRUE(factory->registerClass(&info, createCounted));
    ASSERT_EQ(factory->countClasses(), 1);

    PClassInfo info1{};
    ASSERT_EQ(factory->getClassInfo(0, &info1), kResultOk);
    EXPECT_EQ(std::memcmp(info1.cid, kCid, sizeof(TUID)), 0);
    EXPECT_EQ(info1.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(info1.category, "Audio Module Class");
    EXPECT_STREQ(info1.name, "Gain \xC3\x9C");

    PClassInfo2 info2{};
    ASSERT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
    EXPECT_EQ(std::memcmp(&info2, &info, sizeof(info)), 0);

    PClassInfoW infoW{};
    ASSERT_EQ(factory->getClassInfoUnicode(0, &infoW), kResultOk);
    EXPECT_EQ(std::memcmp(infoW.cid, kCid, sizeof(TUID)), 0);
    EXPECT_EQ(infoW.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(infoW.category, "Audio Module Class");
    EXPECT_EQ(std::u16string(infoW.name), u"Gain Ü");
    EXPECT_STREQ(infoW.subCategories, "Fx|Analyzer");
    EXPECT_EQ(std::u16string(infoW.vendor), u"Vendor");
    EXPECT_EQ(std::u16string(infoW.version), u"1.2.3");
    EXPECT_EQ(std::u16string(infoW.sdkVersion), u"VST 3.7.5");

    // One class is registered, so 0 is the only valid index; -1 and 1 lie just outside on either
    // side.
    for (int32 index : {-1, 1}) {
        EXPECT_EQ(factory->getClassInfo(index, &info1), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfo2(index, &info2), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfoUnicode(index, &infoW), kInvalidArgument);
    }
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
}

TEST_F(CPluginFactoryTest, UnicodeRegistrationNarrowsToUtf8)
{
    PClassInfoW info{};
    std::memcpy(info.cid, kCid, sizeof(TUID));
    info.cardinality = PClassInfo::kManyInstances;
    strncpy8(info.category, kVstAudioEffectClass, PClassInfoW::kCategorySize);
    strncpy16(info.name, u"Pegel Ä", PClassInfoW::kNameSize);
    strncpy16(info.vendor, u"Hersteller", PClassInfoW::kVendorSize);
    ASSERT_TRUE(factory->registerClass(&info, createCounted));
    PClassInfo2 info2{};
    ASSERT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
    EXPECT_STREQ(info2.name, "Pegel \xC3\x84");
    EXPECT_STREQ(info2.vendor, "Hersteller");
}

TEST_F(CPluginFactoryTest, RegistrationCutsUnterminatedFieldsAndRefusesDuplicates)
{
    PClassInfo info{};
    std::memcpy(info.cid, kCid, sizeof(TUID));
    // With every byte filled, a plain string read would run past the field. The factory keeps 63
    // characters and ends them with a terminator.
    std::memset(info.name, 'n', sizeof(info.name)); // no terminator
    ASSERT_TRUE(factory->registerClass(&info, createCounted));
    PClassInfo2 info2{};
    ASSERT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
    EXPECT_EQ(std::string(info2.name), std::string(63, 'n'));
    EXPECT_STREQ(info2.vendor, "");

    testsupport::LogCapture log;
    EXPECT_FALSE(factory->registerClass(&info, createCounted));
    EXPECT_TRUE(log.single().ends_with("is already registered."));
    EXPECT_EQ(factory->countClasses(), 1);
    EXPECT_TRUE(factory->isClassRegistered(kCid));
    factory->removeAllClasses();
    EXPECT_EQ(factory->countClasses(), 0);
}

TEST_F(CPluginFactoryTest, FactoryInterfacesAndCount)
{
    struct Case {
        const char* iid;
        void* expected;
    };
    // The expected pointers are base-class addresses of the same factory. FUnknown must resolve to
    // the IPluginFactory base each time, as COM-style identity compares FUnknown pointers.
    const Case cases[] = {
        {FUnknown::iid, static_cast<IPluginFactory*>(factory)},
        {IPluginFactory::iid, static_cast<IPluginFactory*>(factory)},
        {IPluginFactory2::iid, static_cast<IPluginFactory2*>(factory)},
        {IPluginFactory3::iid, static_cast<IPluginFactory3*>(factory)},
    };
    for (const Case& c : cases) {
        void* obj = nullptr;
        ASSERT_EQ(factory->queryInterface(c.iid, &obj), kResultOk);
        EXPECT_EQ(obj, c.expected);
        EXPECT_EQ(factory->release(), 1u);
    }
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);

    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Vendor");
    EXPECT_STREQ(info.url, "https://example.org");
    EXPECT_STREQ(info.email, "mail@example.org");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
    EXPECT_EQ(factory->setHostContext(nullptr), kNotImplemented);
}

TEST_F(CPluginFactoryTest, DeletionClearsTheCurrentFactory)
{
    // The assignment takes no reference: the count goes 2, 1, 0 for the test's own two. Dropping
    // one must leave the global pointer set; deletion is what clears it.
    gPluginFactory = factory;
    factory->addRef();
    EXPECT_EQ(factory->release(), 1u);
    EXPECT_EQ(gPluginFactory, factory);
    EXPECT_EQ(factory->release(), 0u);
    factory = nullptr;
    EXPECT_EQ(gPluginFactory, nullptr);
}
