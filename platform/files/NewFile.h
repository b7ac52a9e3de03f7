#pragma once
// A file that takes its name only once it is whole. It is made without a
// name in its folder (where the file system makes no file so, under a
// temporary name of its own beside the name), given its owner, rights and
// bytes by its maker while no one else can open it, then linked at its name
// only while that name is free. A process ended at any moment before leaves
// nothing at the name: the lock files of the program and of the component
// registry come into being as they are to stay. (Where a temporary name was
// needed, a process killed before the file takes its name leaves it under
// the temporary name; where the file system can neither make a file without
// a name nor rename only to a free name, the file takes its name as a second
// one, and a kill before the temporary name goes leaves it with two.)

#include "platform/files/Descriptor.h"

#include <QByteArray>

#include <sys/types.h>

// Writes every byte of `bytes` to the file open as `fd`; false with errno.
bool bWriteAll(int fd, const QByteArray &bytes);

// A new file without a name in the folder open as `folder`, opened with
// `access` (O_WRONLY or O_RDWR) and `mode` (the umask applies, as to any
// new file); -1 with errno.
int iOpenNameless(int folder, int access, mode_t mode);

// Whether a failed iOpenNameless says that the file system makes no file
// without a name (rather than that this one cannot be made).
bool bNamelessUnsupported(int error);

// Gives the file without a name open as `file` the name in the folder, only
// if the name is free; false with errno (EEXIST: the name is taken).
bool bGiveName(int file, int folder, const QByteArray &name);

class NewFile
{
public:
    // Makes the file that is to take `name` in the folder open as `folder`
    // (which must stay open as long as this object), open for reading and
    // writing with `mode` (the umask applies); isOpen() is false, with
    // errno, where it cannot be made.
    NewFile(int folder, const QByteArray &name, mode_t mode);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int get() const { return m_file.get(); }

    // Gives the file its name while the name is free; false with errno
    // (EEXIST: the name is taken). The file stays open.
    bool bName();
    // The open file, handed to the caller, who closes it (once named: a
    // file that never took its name goes as this object does).
    int release();

private:
    int m_folder;
    QByteArray m_name;
    QByteArray m_temporary; // the name it has meanwhile; empty: none
    Descriptor m_file;
};
