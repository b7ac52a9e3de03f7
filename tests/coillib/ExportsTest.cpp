// The coil library exports its four entry points and nothing else: the
// model, output and engine stay inside it.
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The defined global and weak symbols of an ELF file's dynamic symbol table.
std::set<std::string> exportedSymbols(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray image = f.readAll();
    const char *base = image.constData();
    const auto size = std::size_t(image.size());
    if (size < sizeof(Elf64_Ehdr) || std::memcmp(base, ELFMAG, SELFMAG) != 0 || base[EI_CLASS] != ELFCLASS64)
        return {};
    const auto *eh = reinterpret_cast<const Elf64_Ehdr *>(base);
    if (eh->e_shoff + std::size_t(eh->e_shnum) * sizeof(Elf64_Shdr) > size)
        return {};
    const auto *sh = reinterpret_cast<const Elf64_Shdr *>(base + eh->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < eh->e_shnum; ++i) {
        if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum)
            continue;
        const Elf64_Shdr &strtab = sh[sh[i].sh_link];
        if (sh[i].sh_offset + sh[i].sh_size > size || strtab.sh_offset + strtab.sh_size > size)
            return {};
        const auto *sym = reinterpret_cast<const Elf64_Sym *>(base + sh[i].sh_offset);
        const std::size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 0; s < count; ++s) {
            const int bind = ELF64_ST_BIND(sym[s].st_info);
            if (sym[s].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)
                || sym[s].st_name >= strtab.sh_size)
                continue;
            names.insert(base + strtab.sh_offset + sym[s].st_name);
        }
    }
    return names;
}

} // namespace

TEST(LibraryExports, OnlyTheFourEntryPoints)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(folder.ownCopy(QStringLiteral("libBrumoH2OS.so")));
    void *handle = dlopen(folder.file(QStringLiteral("libBrumoH2OS.so")).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    link_map *map = nullptr;
    ASSERT_EQ(dlinfo(handle, RTLD_DI_LINKMAP, &map), 0);

    const std::set<std::string> exported = exportedSymbols(QString::fromLocal8Bit(map->l_name));
    const std::set<std::string> entryPoints{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"};
    EXPECT_EQ(exported, entryPoints);
    for (const std::string &name : entryPoints)
        EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
    // A function of the model (brumo::toSingle(double)) is not reachable.
    EXPECT_EQ(dlsym(handle, "_ZN5brumo8toSingleEd"), nullptr);
    dlclose(handle);
}
