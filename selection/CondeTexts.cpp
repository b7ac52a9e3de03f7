/*
 * Strips the "XJ" variant from condenser option texts for the sheet and the cart.
 */
#include "selection/CondeTexts.h"

namespace {

const QString kXJ = QStringLiteral("XJ");

} // namespace

QString szCondeSheetOptions(const QString &szSfx, const QString &szCod)
{
    QString t = szSfx;
    const QString code = szCod.trimmed();
    if (!code.startsWith(QLatin1String("QVR")) && !code.contains(kXJ))
        return t;
    t.remove(kXJ);
    // mid(3) drops the leading " -" together with the character after it.
    if (t.startsWith(QLatin1String(" -")))
        t = t.mid(3);
    if (t.endsWith(QLatin1String("- ")))
        t.chop(3);
    t.replace(QLatin1String("-  -"), QLatin1String("-"));
    return t;
}

QString szCondeCartOptions(const QString &szSfx, int16 iGamm)
{
    const QString t = szSfx.trimmed();
    // p is the one-based position of "XJ", or 0 when it is absent; at p 1 the text after five
    // characters is kept, and later positions keep the text before p - 3.
    const int p = int(t.indexOf(kXJ)) + 1;
    if (iGamm != 2 || p == 0)
        return t;
    if (p >= 2)
        return p - 3 > 0 ? t.left(p - 3) : QString();
    return t.mid(5);
}
