#include "platform/component/Registry.h"

#include "platform/files/SmallFile.h"
#include "platform/files/WholeFile.h"
#include "platform/files/WriteNote.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace component {

namespace {

namespace fs = std::filesystem;

// The folder of the registry file: library paths are written relative to it.
fs::path registryFolder(const std::string &registryPath)
{
    std::error_code ec;
    const fs::path file = fs::absolute(registryPath, ec);
    return (ec ? fs::path(registryPath) : file).lexically_normal().parent_path();
}

// A library in the registry's folder (or below it) is written relative to
// that folder, so the folder may be copied or moved as a whole; any other
// library keeps its absolute path.
std::string storedPath(const std::string &library, const fs::path &folder)
{
    const fs::path lib = fs::path(library).lexically_normal();
    if (!lib.is_absolute())
        return library;
    const fs::path rel = lib.lexically_relative(folder);
    if (rel.empty() || *rel.begin() == "..")
        return library;
    return rel.generic_string();
}

// The library a stored path names: a relative one lies in the registry's
// folder.
std::string resolvedPath(const std::string &stored, const fs::path &folder)
{
    const fs::path p(stored);
    return p.is_absolute() ? stored : (folder / p).lexically_normal().string();
}

// Where the executable is loaded: the module that holds the program headers
// the kernel handed to the process.
const void *executableBase()
{
    Dl_info info{};
    const auto phdr = reinterpret_cast<const void *>(getauxval(AT_PHDR));
    return phdr && dladdr(phdr, &info) != 0 ? info.dli_fbase : nullptr;
}

// A registry names a few libraries; a file beyond this is not one.
constexpr qint64 kMaxRegistryBytes = 1024 * 1024;

QString registryFile(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The registry file's text: read only when it is a regular file of a
// registry's size, opened without waiting or following a link (a FIFO or a
// device at its name never holds the reader up); empty otherwise, as a
// missing file.
std::string registryText(const std::string &path)
{
    QByteArray text;
    return readSmallFile(registryFile(path), kMaxRegistryBytes, text) == SmallFileRead::Read ? text.toStdString()
                                                                                            : std::string();
}

} // namespace

std::vector<RegistryEntry> Registry::entries() const
{
    std::vector<RegistryEntry> out;
    std::istringstream in(registryText(m_path));
    const fs::path folder = registryFolder(m_path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue;
        const auto id = Guid::parse(line.substr(0, t1));
        if (!id)
            continue;
        out.push_back({*id, line.substr(t1 + 1, t2 - t1 - 1), resolvedPath(line.substr(t2 + 1), folder)});
    }
    return out;
}

std::optional<RegistryEntry> Registry::find(const Guid &clsid) const
{
    for (auto &e : entries())
        if (e.clsid == clsid)
            return e;
    return std::nullopt;
}

bool Registry::add(const std::vector<RegistryEntry> &added, std::string *error)
{
    std::vector<RegistryEntry> all;
    for (auto &e : entries()) {
        bool replaced = false;
        for (auto &a : added)
            replaced = replaced || a.clsid == e.clsid;
        if (!replaced)
            all.push_back(e);
    }
    all.insert(all.end(), added.begin(), added.end());
    return write(all, error);
}

bool Registry::remove(const std::vector<Guid> &clsids, std::string *error)
{
    std::vector<RegistryEntry> kept;
    for (auto &e : entries()) {
        bool gone = false;
        for (auto &id : clsids)
            gone = gone || id == e.clsid;
        if (!gone)
            kept.push_back(e);
    }
    return write(kept, error);
}

bool Registry::write(const std::vector<RegistryEntry> &all, std::string *error) const
{
    const fs::path folder = registryFolder(m_path);
    std::string text = "# Component registry: class identifier, class name, library (relative to this file's folder)\n";
    for (auto &e : all)
        text += e.clsid.toString() + '\t' + e.name + '\t' + storedPath(e.libraryPath, folder) + '\n';
    // Written whole in the registry's folder, its temporary file noted
    // beside it: what a registration a kill cut short left goes first (a
    // registration under way in another process holds its note).
    const QString file = registryFile(m_path);
    vRemoveWriteLeftoversBeside(file);
    CWriteNote note(file, NotePlace::Beside);
    QString reason;
    if (!bWriteWholeFile(file, QByteArray::fromStdString(text), &reason, std::nullopt, note.steps())) {
        if (error)
            *error = "cannot write the registry file " + m_path + ": " + reason.toStdString();
        return false;
    }
    return true;
}

std::string modulePathOf(const void *address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    // For the executable the loader names the path it was started by, which
    // may be relative to a working directory left since; the kernel names
    // the file itself, with every link resolved.
    if (info.dli_fbase == executableBase()) {
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec)
            return exe.string();
    }
    const auto p = fs::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : p.string();
}

std::string folderOf(const std::string &path)
{
    return std::filesystem::path(path).parent_path().string();
}

std::string defaultRegistryPath()
{
    if (const char *env = std::getenv("TOVIRA_REGISTRY"); env && *env)
        return env;
    return (std::filesystem::path(folderOf(modulePathOf(reinterpret_cast<const void *>(&defaultRegistryPath))))
            / "Components.reg").string();
}

} // namespace component
