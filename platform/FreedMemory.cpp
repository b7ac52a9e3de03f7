#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool g_pending = false;

} // namespace

void vGiveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void vGiveBackFreedMemorySoon()
{
    if (g_pending || !QCoreApplication::instance())
        return;
    g_pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        g_pending = false;
        vGiveBackFreedMemory();
    });
}
