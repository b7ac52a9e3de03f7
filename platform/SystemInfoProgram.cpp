#include "platform/SystemInfoProgram.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Programs that show the machine's hardware and system, most specific first.
const char *const kaszPrograms[] = {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"};

} // namespace

QString szSystemInfoProgram()
{
    for (const char *name : kaszPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool bStartSystemInfo()
{
    const QString path = szSystemInfoProgram();
    return !path.isEmpty() && QProcess::startDetached(path, {});
}
