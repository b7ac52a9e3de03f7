#include "platform/files/WholeFile.h"

#include <QSaveFile>

bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason,
                     std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    const auto fail = [&] {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (permissions && !file.setPermissions(*permissions))
        return fail();
    // The buffered bytes reach the disk at the flush: its failure has to be
    // seen here, as commit() may not report it.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}
