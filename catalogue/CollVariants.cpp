/*
 * These helpers support rating a brine or dry cooler model one variant at a time. They put the
 * chosen variant into the item, clear the next variant's slot in the results and copy the accepted
 * rating back. They also supply the small texts, question and lookup used along the way.
 */
#include "catalogue/CollVariants.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/ValueConversions.h"
#include "platform/MessageSink.h"

int16 iSetCollVar(StItem &item, int16 k)
{
    item.flDtReal = 0;
    item.flResaUn = 0;
    item.iCollNdx = k;
    if (k >= 0 && k <= 4) {
        item.iCollett = item.collet(k);
        item.iCircuit = item.circui(k);
    }
    return item.iCircuit;
}

bool iClrRateRes(int16 k, const StItem &item, RateResults &results)
{
    if (k >= 0 && k <= 3) {
        // Slot k + 1 is cleared: for k = 1, results[2] is reset and the answer is true when
        // item.collet(2) is 0.
        vResetRateRes(results[std::size_t(k) + 1]);
        return item.collet(k + 1) == 0;
    }
    return k == 4;
}

void vCopyRateRes(StItem &item, const StRateRes &res)
{
    item.iCollNdx = res.iCollNdx;
    item.iCollett = res.iCollett;
    item.iCircuit = res.iCircuit;
    item.flDeltaP = res.flDeltaP;
    // The total pressure drop goes to flDtReal, and the one capacity fills both flResaUn and
    // flResaPu.
    item.flDtReal = res.flDpTot;
    item.flResaUn = res.flResa;
    item.flResaPu = res.flResa;
    item.flPorFlu = res.flPorFlu;
}

QString szSfxW(const StItem &item)
{
    return QStringLiteral(" W") + QString::number(item.iCircuit);
}

bool iAskContinue(int16 type)
{
    const QString product = type == ptDryCo ? QStringLiteral("Dry Cooler") : QStringLiteral("Brine");
    return iMsgBox(product + QStringLiteral("\r\nSi desidera Continuare???"), MsgButtons::YesNo, MsgIcon::Question)
           == kAnsNo;
}

int16 iParseX(QString &text)
{
    // For "3 x" the caller's text becomes "3" and 3 is returned; a bare " x" is left as it is.
    if (text.size() > 2 && text.endsWith(QStringLiteral(" x")))
        text.chop(2);
    return iVar(QVariant(text));
}

double flLimTemFin(double pitch)
{
    // The pitch is bound as it stands: the row of a pitch is found by the
    // identical value, whatever the digits a text would keep.
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT flLimTem FROM TabLimTem WHERE flPassAl=?"), rs, {pitch}))
        return 0;
    if (rs.Eof())
        return 0;
    return flVar(rs.Value(QStringLiteral("flLimTem")));
}
