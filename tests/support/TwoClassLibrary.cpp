// The two-class component library of the tests (TwoClassLibrary.h): the
// four entry points over the component layer's server, as the coil
// library's.
#include "support/TwoClassLibrary.h"

#include "platform/component/Server.h"

#define TWOCLASS_EXPORT extern "C" __attribute__((visibility("default")))

using namespace component;

namespace {

class Plain final : public ComObject<IUnknown>
{
};

HResult createPlain(const Guid &iid, void **out, std::string *)
{
    return handOut(new Plain, iid, out);
}

const ServerClass classes[] = {
    {twoclass::kFirst, "TwoClass.First", createPlain},
    {twoclass::kSecond, "TwoClass.Second", createPlain},
};

} // namespace

TWOCLASS_EXPORT HResult DllGetClassObject(const Guid &clsid, const Guid &iid, void **out)
{
    return serverGetClassObject(classes, clsid, iid, out);
}

TWOCLASS_EXPORT HResult DllCanUnloadNow() { return serverCanUnloadNow(); }
TWOCLASS_EXPORT HResult DllRegisterServer() { return serverRegister(classes); }
TWOCLASS_EXPORT HResult DllUnregisterServer() { return serverUnregister(classes); }
