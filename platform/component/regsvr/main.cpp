// Registers (or with -u unregisters) component libraries: loads each one and
// calls its DllRegisterServer. The build runs it on the coil library it lays
// out, so the program folder's registry file names that library. A library
// that cannot be loaded or registered (its registry file cannot be written:
// the library tells which and why) ends the tool with 1.
#include "platform/component/Client.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char **argv)
{
    bool unregister = false;
    int done = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0) {
            unregister = true;
            continue;
        }
        std::error_code ec;
        const auto path = std::filesystem::absolute(argv[i], ec).string();
        try {
            unregister ? component::unregisterLibrary(path) : component::registerLibrary(path);
            ++done;
        } catch (const component::ComponentError &e) {
            std::fprintf(stderr, "tovira_regsvr: %s\n", e.what());
            return 1;
        }
    }
    if (done == 0) {
        std::fprintf(stderr, "usage: tovira_regsvr [-u] library...\n");
        return 2;
    }
    return 0;
}
