#include "platform/component/Server.h"

#include "platform/component/Registry.h"

#include <cstdio>

namespace component {

namespace {

class ClassFactory final : public ComObject<IClassFactory>
{
public:
    explicit ClassFactory(const ServerClass &cls) : m_class(cls) {}

    HResult CreateInstance(IUnknown *outer, const Guid &iid, void **object) override
    {
        lastError().clear();
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        std::string error;
        const HResult hr = m_class.create(iid, object, &error);
        if (!succeeded(hr))
            lastError() = error.empty() ? std::string("creating ") + m_class.name + " failed" : error;
        return hr;
    }
    HResult LockServer(bool lock) override
    {
        lock ? ++moduleLockCount() : --moduleLockCount();
        return S_OK;
    }
    const char *LastErrorText() override { return lastError().c_str(); }

private:
    static std::string &lastError()
    {
        thread_local std::string text;
        return text;
    }
    ServerClass m_class;
};

// The answer of a registration: a registry that could not be written is
// told on the standard error (the entry points answer with a code alone,
// and the one who registers runs the registration tool in a terminal).
HResult registryWritten(bool written, const std::string &error)
{
    if (written)
        return S_OK;
    std::fprintf(stderr, "%s\n", error.c_str());
    return SELFREG_E_CLASS;
}

} // namespace

HResult serverGetClassObject(std::span<const ServerClass> classes, const Guid &clsid, const Guid &iid, void **out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (const auto &cls : classes)
        if (cls.clsid == clsid)
            return handOut(new ClassFactory(cls), iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HResult serverCanUnloadNow()
{
    return moduleObjectCount() == 0 && moduleLockCount() == 0 ? S_OK : S_FALSE;
}

HResult serverRegister(std::span<const ServerClass> classes)
{
    const std::string library = modulePathOf(reinterpret_cast<const void *>(&serverRegister));
    if (library.empty())
        return SELFREG_E_CLASS;
    std::vector<RegistryEntry> entries;
    for (const auto &cls : classes)
        entries.push_back({cls.clsid, cls.name, library});
    std::string error;
    return registryWritten(Registry(defaultRegistryPath()).add(entries, &error), error);
}

HResult serverUnregister(std::span<const ServerClass> classes)
{
    std::vector<Guid> ids;
    for (const auto &cls : classes)
        ids.push_back(cls.clsid);
    std::string error;
    return registryWritten(Registry(defaultRegistryPath()).remove(ids, &error), error);
}

} // namespace component
