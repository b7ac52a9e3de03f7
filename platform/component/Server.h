#pragma once
// The server side of the component layer: what a library needs to export
// its classes. The library lists its creatable classes in a table and
// forwards its four exported entry points to the functions here:
//
//   extern "C" HResult DllGetClassObject(const Guid &clsid, const Guid &iid, void **out)
//       { return serverGetClassObject(classes, clsid, iid, out); }
//   extern "C" HResult DllCanUnloadNow() { return serverCanUnloadNow(); }
//   extern "C" HResult DllRegisterServer() { return serverRegister(classes); }
//   extern "C" HResult DllUnregisterServer() { return serverUnregister(classes); }

#include "platform/component/Unknown.h"

#include <span>
#include <string>

namespace component {

// Creates one object of a class and returns its interface `iid` in *out.
// On failure returns an error code and sets *error to a text for the user.
using CreateFunction = HResult (*)(const Guid &iid, void **out, std::string *error);

struct ServerClass
{
    Guid clsid;
    const char *name;
    CreateFunction create;
};

HResult serverGetClassObject(std::span<const ServerClass> classes, const Guid &clsid, const Guid &iid, void **out);
HResult serverCanUnloadNow();
// Registration writes each class with the path of the module that holds
// this code (the library) into the registry file (Registry.h). A registry
// that cannot be written gives SELFREG_E_CLASS, the file and the cause
// told on the standard error; the file keeps what it held.
HResult serverRegister(std::span<const ServerClass> classes);
HResult serverUnregister(std::span<const ServerClass> classes);

// Helper for CreateFunction: wraps a new object (count 0) and hands out `iid`.
template <typename Object>
HResult handOut(Object *object, const Guid &iid, void **out)
{
    RefPtr<Object> hold(object);
    return hold->QueryInterface(iid, out);
}

// Names of the four exported entry points and their signatures.
using DllGetClassObjectFn = HResult (*)(const Guid &clsid, const Guid &iid, void **out);
using DllCanUnloadNowFn = HResult (*)();
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();

} // namespace component
