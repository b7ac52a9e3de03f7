#pragma once
// The registry file: which library serves which class identifier.
//
// One line per class: the identifier, a tab, the class name, a tab and the
// path of the library. A library in the registry file's folder (or below
// it) is written relative to that folder and one elsewhere with its absolute
// path, so a program folder copied elsewhere uses its own library; entries
// read back always carry absolute paths. Lines starting with '#' are comments. The
// file is written whole or not at all in its own folder
// (platform/files/WholeFile.h), and a write that fails leaves the file as
// it was. The temporary file a replacing write needs is noted beside the
// registry (platform/files/WriteNote.h), and the next write removes what a
// killed one left.
//
// A registration (add, remove) reads the file, changes its entries and
// writes them back in one turn that no other registration of any process
// cuts into (RegistryTurn.h). It replaces only what it read whole: a
// regular file of a registry's size, or nothing. Anything else at the name
// (a link, which is not followed, a FIFO, a socket, a device, a folder, a
// file larger than a registry or one it cannot read) is left as it is and
// the registration fails naming it: a rewrite would drop the entries it
// could not read. And it replaces only that very file, unchanged: a
// process that takes no turn (an editor, an older tool) may move another
// registry to the name or change the file meanwhile, so the new file trades
// places with what stands at the name and what came out is put back, the
// registration failing, unless it is the file read with the bytes read.
//
// Where the file is: the environment variable TOVIRA_REGISTRY when it is set,
// otherwise "Components.reg" in the folder of the module that asks (the
// program and the library share the program folder, so they share the file).

#include "platform/component/Guid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace component {

struct RegistryEntry
{
    Guid clsid;
    std::string name;
    std::string libraryPath;
};

class Registry
{
public:
    explicit Registry(std::string path) : m_path(std::move(path)) {}
    const std::string &path() const { return m_path; }

    // All entries; an unreadable or missing file reads as empty, and so does
    // anything at its name but a regular file of a registry's size (a link,
    // which is not followed; a FIFO or a device, which is never waited for).
    std::vector<RegistryEntry> entries() const;
    std::optional<RegistryEntry> find(const Guid &clsid) const;

    // Add or replace entries / remove them. False (with *error, which names
    // the file and the cause) when the file cannot be read whole or written,
    // another process replaced or changed it meanwhile, or another process
    // holds its turn for too long: it keeps what it held.
    bool add(const std::vector<RegistryEntry> &entries, std::string *error = nullptr);
    bool remove(const std::vector<Guid> &clsids, std::string *error = nullptr);

private:
    // Reads the registry, lets `edit` change its entries and writes them
    // back, in one turn (RegistryTurn.h).
    bool change(const std::function<void(std::vector<RegistryEntry> &)> &edit, std::string *error) const;
    std::string m_path;
};

// Absolute path of the module (executable or shared library) that contains
// `address`, every link resolved, and its folder. The executable's is the
// file the kernel runs, whatever path or link started it and wherever the
// working directory has gone since; a library's is the one it was loaded
// from.
std::string modulePathOf(const void *address);
std::string folderOf(const std::string &path);

// The registry file of this module (see above).
std::string defaultRegistryPath();

} // namespace component
