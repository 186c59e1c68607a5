// The test bundle's module entry and factory, loaded as a host loads it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <set>
#include <string>

#include "BundleFixture.h"

using namespace bundletest;

namespace {

// These tests check the bundle from the outside in: the names its library exports, the counted
// entry and exit calls, the information and reference count of its factory, and the objects the
// factory makes. They start from the module and instance that the base fixture has already loaded.
// References are balanced by hand, so a test that wants the factory's count at zero must first
// give up the instance with destroy() and the module's own reference with takeFactory().
class Vst3ModuleTest : public BundleFixture {};

// Lists the library's dynamic symbols by running nm and reading its output line by line. If the
// pipe can't be opened the set is empty, which then fails the comparison with the expected names.
std::set<std::string> exportedNames(const std::string& library)
{
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // fgets keeps the line break. On a line of nothing else the search gives npos, and npos +
        // 1 wraps to 0, so the whole text is erased.
        text.erase(text.find_last_not_of('\n') + 1);
        // The name is the last column: "0000000000001139 T ModuleEntry" gives "ModuleEntry".
        // Without a space the start is again npos + 1 = 0 and the line is taken whole.
        names.insert(text.substr(text.find_last_of(' ') + 1));
    }
    pclose(pipe);
    return names;
}

} // namespace

TEST_F(Vst3ModuleTest, BundleLayoutAndExports)
{
    const std::filesystem::path bundle(TEST_METER_BUNDLE);
    EXPECT_TRUE(std::filesystem::is_regular_file(bundle / "Contents/x86_64-linux/TestMeter.so"));
    EXPECT_TRUE(std::filesystem::is_directory(bundle / "Contents/Resources"));
    const std::set<std::string> expected = {"GetPluginFactory", "ModuleEntry", "ModuleExit", "bundleEntry",
                                            "bundleExit"};
    // The sets must be equal, so one symbol too many fails the test just as a missing one does.
    EXPECT_EQ(exportedNames(vst3host::PluginModule::getLibraryPath(TEST_METER_BUNDLE)), expected);
}

TEST_F(Vst3ModuleTest, EntryPointsAreCountedAndTheMacNamesAnswerTrue)
{
    auto entry = module.getModuleEntry();
    auto exit = module.getModuleExit();
    // The loader has entered once, so this call makes the count 2; the next two exits take it to 1
    // and 0, and the third is refused.
    EXPECT_TRUE(entry(module.getHandle()));
    EXPECT_TRUE(exit());
    EXPECT_TRUE(exit());  // the loader's entry
    EXPECT_FALSE(exit()); // one too many
    // Puts back the entry that the loader made and the exits above used up.
    EXPECT_TRUE(entry(module.getHandle()));

    auto bundleEntry = reinterpret_cast<bool (*)(void*)>(dlsym(module.getHandle(), "bundleEntry"));
    auto bundleExit = reinterpret_cast<bool (*)()>(dlsym(module.getHandle(), "bundleExit"));
    // A null function pointer would crash the test when called, so both lookups must succeed
    // before going on.
    ASSERT_NE(bundleEntry, nullptr);
    ASSERT_NE(bundleExit, nullptr);
    EXPECT_TRUE(bundleEntry(nullptr));
    EXPECT_TRUE(bundleExit());
}

TEST_F(Vst3ModuleTest, FactoryInformationComesFromTheDescriptor)
{
    PFactoryInfo info{};
    ASSERT_EQ(module.getFactory()->getFactoryInfo(&info), kResultOk);
    // The field has 64 characters, one of them for the closing zero, so a longer vendor name is
    // expected cut to 63. substr leaves a shorter one whole.
    EXPECT_EQ(std::string(info.vendor), std::string(testbundle::VENDOR).substr(0, 63));
    EXPECT_STREQ(info.url, testbundle::URL);
    EXPECT_STREQ(info.email, testbundle::EMAIL);
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
}

TEST_F(Vst3ModuleTest, OneClassWithTheDescriptorsInformation)
{
    IPluginFactory* factory = module.getFactory();
    ASSERT_EQ(factory->countClasses(), 1);
    void* object = nullptr;
    // A successful query adds a reference, given back by the release at the end of the test.
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid, &object), kResultOk);
    auto* factory3 = static_cast<IPluginFactory3*>(object);

    PClassInfo2 info{};
    ASSERT_EQ(factory3->getClassInfo2(0, &info), kResultOk);
    // The class id: each word most significant byte first, word 0 first.
    const unsigned char expectedId[16] = {0x8A, 0x3B, 0x5C, 0x7D, 0x01, 0x23, 0x45, 0x67,
                                          0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98};
    EXPECT_EQ(std::memcmp(info.cid, expectedId, 16), 0);
    EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, testbundle::NAME);
    EXPECT_EQ(info.classFlags, 0u);
    EXPECT_STREQ(info.subCategories, "Fx");
    EXPECT_STREQ(info.vendor, "");
    EXPECT_STREQ(info.version, testbundle::VERSION);
    EXPECT_STREQ(info.sdkVersion, "VST 3.7.5");

    PClassInfoW wide{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(std::u16string(wide.name), u"Test Meter");
    EXPECT_EQ(std::u16string(wide.version), u"2.3.4");
    EXPECT_EQ(std::u16string(wide.sdkVersion), u"VST 3.7.5");
    factory3->release();
}

TEST_F(Vst3ModuleTest, FactoryIsSharedUntilReleasedThenMadeAgain)
{
    IPluginFactory* factory = module.getFactory();
    IPluginFactory* again = module.getPluginFactoryFunction()();
    // The second call hands out the same object with one more reference, not a second factory.
    EXPECT_EQ(again, factory);
    EXPECT_EQ(factory->addRef(), 3u); // the loader's, this call's and the addRef
    factory->release();
    again->release();

    // Released to zero, the next call makes a new factory with the same single class.
    destroy();
    // The count reaches 0 only when nothing else holds the factory, which is why the instance is
    // destroyed first.
    EXPECT_EQ(module.takeFactory()->release(), 0u);
    IPluginFactory* fresh = module.getPluginFactoryFunction()();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->addRef(), 2u);
    fresh->release();
    ASSERT_EQ(fresh->countClasses(), 1);
    PClassInfo info{};
    ASSERT_EQ(fresh->getClassInfo(0, &info), kResultOk);
    EXPECT_EQ(std::memcmp(info.cid, cid, 16), 0);
    EXPECT_STREQ(info.name, testbundle::NAME);
    // The new factory must also make a working instance, which has to be gone before the last
    // release can answer 0.
    vst3host::PluginInstance other;
    EXPECT_TRUE(other.create(fresh, cid, nullptr)) << other.getError();
    other.destroy();
    EXPECT_EQ(fresh->release(), 0u);
}

TEST_F(Vst3ModuleTest, CreateInstanceAnswersTheAskedInterfaceOrNothing)
{
    // Starts as a non-null pointer so that the check for null proves that a refused call clears
    // it.
    void* object = reinterpret_cast<void*>(0x1);
    TUID other{};
    EXPECT_EQ(module.getFactory()->createInstance(other, IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(module.getFactory()->createInstance(cid, IEditController::iid, &object), kResultOk);
    auto* controller = static_cast<IEditController*>(object);
    // A count of 0 here shows that createInstance handed over exactly one reference.
    EXPECT_EQ(controller->release(), 0u);
}

TEST_F(Vst3ModuleTest, TheAdaptorIsOneObjectNamedVst3Plugin)
{
    EXPECT_TRUE(instance.isSingleComponent());
    EXPECT_STREQ(probe->getClassName(), "Vst3Plugin");
    TUID controllerClass{};
    // With component and controller in one object there is no separate controller class to name.
    EXPECT_EQ(component()->getControllerClassId(controllerClass), kNotImplemented);
    void* object = nullptr;
    ASSERT_EQ(component()->queryInterface(IUnitInfo::iid, &object), kResultOk);
    static_cast<IUnitInfo*>(object)->release();
}
