#include "platform/component/Registry.h"

#include "platform/component/RegistryTurn.h"
#include "platform/files/Descriptor.h"
#include "platform/files/FileEntry.h"
#include "platform/files/SmallFile.h"
#include "platform/files/WholeFile.h"
#include "platform/files/WriteNote.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/auxv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// What a registration reads before it changes the registry: the whole
// bytes of the regular file at its name (none when nothing stands there),
// which file that was, still open; or, for anything else at the name, why
// it may not be replaced. A registration writes back every entry it read,
// so it never replaces what it could not read.
struct RegistryRead
{
    QByteArray bytes;
    FileEntry file;  // what stood at the name (nothing, or the file read)
    Descriptor open; // the file read
    std::string why; // not empty: the registry may not be changed
};

void vReadForChange(const std::string &path, RegistryRead &read)
{
    const QString name = registryFile(path);
    read.file = fileEntryAt(name);
    switch (read.file.kind) {
    case FileEntry::Kind::None:
        return;
    case FileEntry::Kind::Folder:
        read.why = "a folder stands at its name";
        return;
    case FileEntry::Kind::Link:
        read.why = "a link stands at its name, which a registration does not follow";
        return;
    case FileEntry::Kind::Other:
        read.why = "it is not a regular file";
        return;
    case FileEntry::Kind::File:
        break;
    }
    read.open.reset(iOpenToRead(name));
    if (!read.open.isOpen()) {
        read.why = std::string("it cannot be read: ") + std::strerror(errno);
        return;
    }
    switch (readSmallFile(read.open.get(), kMaxRegistryBytes, read.bytes)) {
    case SmallFileRead::Read:
        read.file = fileEntryOf(read.open.get());
        return;
    case SmallFileRead::TooLarge:
        read.why = "it is larger than a registry (1 MiB)";
        return;
    case SmallFileRead::Failed:
        read.why = std::string("it cannot be read: ") + std::strerror(errno);
        return;
    case SmallFileRead::Missing:
    case SmallFileRead::NotRegular:
        break;
    }
    read.why = "it is not a regular file";
}

// Whether the file `name` in the folder is the registry as it was read:
// that very file, holding the bytes read. Anything else there is never
// opened (a device).
bool bIsTheFileRead(int folder, const QString &name, const RegistryRead &read)
{
    if (fileEntryAt(folder, name) != read.file)
        return false;
    const Descriptor file(
        ::openat(folder, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    QByteArray bytes;
    return file.isOpen() && fileEntryOf(file.get()) == read.file
        && readSmallFile(file.get(), kMaxRegistryBytes, bytes) == SmallFileRead::Read && bytes == read.bytes;
}

// The entries of a registry's text; library paths resolved against its
// folder.
std::vector<RegistryEntry> entriesOf(const std::string &text, const fs::path &folder)
{
    std::vector<RegistryEntry> out;
    std::istringstream in(text);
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

} // namespace

std::vector<RegistryEntry> Registry::entries() const
{
    return entriesOf(registryText(m_path), registryFolder(m_path));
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
    return change(
        [&](std::vector<RegistryEntry> &all) {
            std::erase_if(all, [&](const RegistryEntry &e) {
                return std::any_of(added.begin(), added.end(), [&](const RegistryEntry &a) { return a.clsid == e.clsid; });
            });
            all.insert(all.end(), added.begin(), added.end());
        },
        error);
}

bool Registry::remove(const std::vector<Guid> &clsids, std::string *error)
{
    return change(
        [&](std::vector<RegistryEntry> &all) {
            std::erase_if(all, [&](const RegistryEntry &e) {
                return std::find(clsids.begin(), clsids.end(), e.clsid) != clsids.end();
            });
        },
        error);
}

bool Registry::change(const std::function<void(std::vector<RegistryEntry> &)> &edit, std::string *error) const
{
    const auto fail = [&](const std::string &why) {
        if (error)
            *error = "cannot write the registry file " + m_path + ": " + why;
        return false;
    };
    // From the read to the write's end no other registration reads or writes.
    RegistryTurn turn(m_path);
    if (!turn.taken())
        return fail(turn.error());
    RegistryRead read;
    vReadForChange(m_path, read);
    if (!read.why.empty())
        return fail(read.why);
    std::vector<RegistryEntry> all = entriesOf(read.bytes.toStdString(), registryFolder(m_path));
    edit(all);

    const fs::path folder = registryFolder(m_path);
    std::string text = "# Component registry: class identifier, class name, library (relative to this file's folder)\n";
    for (auto &e : all)
        text += e.clsid.toString() + '\t' + e.name + '\t' + storedPath(e.libraryPath, folder) + '\n';
    // Written whole in the registry's folder, its temporary file noted
    // beside it: what a registration a kill cut short left goes first (a
    // registration under way in another process holds its note). The file
    // replaced is the one read, unchanged, and nothing else: what stands at
    // the name is looked at before the write and just before it, and the
    // new file trades places with it, so that what came out is seen; a
    // file that another process put at the name or changed meanwhile is
    // put back and the registration refused. The file read is noted too:
    // it lies under the temporary name from the exchange to its removal.
    const QString file = registryFile(m_path);
    vRemoveWriteLeftoversBeside(file);
    CWriteNote note(file, NotePlace::Beside);
    bool changedMeanwhile = false;
    const auto stillRead = [&changedMeanwhile](bool same) {
        changedMeanwhile = changedMeanwhile || !same;
        return same;
    };
    WholeFileSteps steps;
    steps.mayWriteIn = [&](int, const FileEntry &atName) { return stillRead(atName == read.file); };
    steps.written = [&](const QString &temporary, int, const QByteArray &) {
        return !read.open.isOpen() || note.bNoteReplaced(temporary, read.open.get(), read.bytes);
    };
    QString outgoing; // the name under which what came out of the registry's lay
    steps.replaced = [&](int in, const QString &name) {
        outgoing = name;
        return stillRead(bIsTheFileRead(in, name, read));
    };
    QString reason;
    if (!bWriteWholeFile(file, QByteArray::fromStdString(text), &reason, std::nullopt, note.steps(steps))) {
        if (!changedMeanwhile)
            return fail(reason.toStdString());
        std::string why = "another process replaced or changed it during this registration; it is left as that "
                          "process made it: try again";
        // Names moved by another process while this one put back what it
        // took out can leave a file under the temporary name: it is kept.
        const fs::path aside = folder / QFile::encodeName(outgoing).toStdString();
        if (!outgoing.isEmpty() && fileEntryAt(QFile::decodeName(aside.c_str())).exists())
            why += " (a file that stood at its name meanwhile is " + aside.string() + " now)";
        return fail(why);
    }
    turn.vKeep();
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
