#pragma once

// The plug-in factory: factory information and a table of classes with their create functions.

#include <atomic>
#include <vector>

#include "vst3/IPluginBase.h"

namespace Steinberg {

class CPluginFactory : public IPluginFactory3 {
public:
    // Creates one instance with one reference for the caller; null on failure.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // Main thread. False (logged) for a null argument or a class id that is already registered.
    bool registerClass(const PClassInfo* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfo2* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfoW* info, CreateFunction create, void* context = nullptr);
    bool isClassRegistered(const TUID cid) const;
    void removeAllClasses();

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override;
    // Deletes the factory on the last release.
    uint32 release() override;

    tresult getFactoryInfo(PFactoryInfo* info) override;
    int32 countClasses() override;
    tresult getClassInfo(int32 index, PClassInfo* info) override;
    // Compares the 16 raw id bytes, creates, queries iid and drops the creator's reference;
    // on failure *obj is null and the answer kNoInterface.
    tresult createInstance(FIDString cid, FIDString iid, void** obj) override;
    tresult getClassInfo2(int32 index, PClassInfo2* info) override;
    // The 8-bit texts of a class registered without Unicode texts, widened.
    tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult setHostContext(FUnknown* context) override;

private:
    struct ClassEntry {
        PClassInfo2 info8;
        PClassInfoW info16;
        CreateFunction create;
        void* context;
    };

    bool addClass(const ClassEntry& entry);
    const ClassEntry* findClass(int32 index) const;

    PFactoryInfo m_factoryInfo;
    std::vector<ClassEntry> m_classes;
    std::atomic<uint32> m_refCount{1};
};

// The module's current factory, if any; a factory clears it when it is deleted.
extern IPluginFactory* gPluginFactory;

} // namespace Steinberg
