#include "foundation/WriteNote.h"

#include "platform/AppFolder.h"

QString szWriteNotePath()
{
    return szAppFile(szAppName() + QStringLiteral(".SAV"));
}

void vRemoveWriteLeftovers()
{
    vRemoveWriteLeftovers(szWriteNotePath());
}
