#include "coldroom/FrmDefPro.h"

#include "catalogue/Products.h"
#include "coldroom/FieldIo.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QGroupBox>
#include <QLabel>

#include <vector>

namespace coldroom {

namespace {

// Specific heat of a product with no water, and the rise per % of water,
// kJ/(kg K); the same below freezing; latent heat per % of water, kJ/kg.
constexpr double kCpDry = 0.837;
constexpr double kCpPerWater = 0.0335;
constexpr double kCpFrozenPerWater = 0.0126;
constexpr double kLatentPerWater = 3.34;
// The accepted specific heats above freezing lie strictly between a dry
// product's and water's.
constexpr double kCpWater = 4.187;

struct Row
{
    const char *caption;
    int unit; // -1: free text
};
constexpr Row kaRows[] = {
    {"Descrizione", -1},
    {"Punto di congelamento", umTemp},
    {"Contenuto acqua in %", umPercent2},
    {"Calore specifico prima del congelamento", umSpecHeat},
    {"Calore specifico dopo il congelamento", umSpecHeat},
    {"Calore latente di congelamento", umLatHeat},
    {"Calore di respirazione", umRespHeat},
};
constexpr int kRowTop = 300;
constexpr int kRowStep = 390;

std::vector<CtlSpec> layoutTable()
{
    std::vector<CtlSpec> t = {{Ctl::Frame, 0, 120, 60, 6960, 3060, "Categoria :"}};
    for (int i = 0; i < int(std::size(kaRows)); ++i) {
        const int top = kRowTop + i * kRowStep;
        t.push_back({Ctl::Label, i, 120, top + 30, 3900, 285, kaRows[i].caption, 0});
        if (i == FrmDefPro::txDes) {
            t.push_back({Ctl::TextBox, i, 4080, top, 2760, 315, "", 0, "x", 50});
        } else {
            // "999999.999" Btu/lb °F shows whole.
            t.push_back({Ctl::TextBox, i, 4080, top, 1320, 315, "", 0});
            t.push_back({Ctl::Label, 60 + i, 5460, top + 30, 1380, 285, "", 0});
        }
    }
    t.push_back({Ctl::CommandButton, 100, 3780, 3300, 1500, 375, "&Uscita"});
    t.push_back({Ctl::CommandButton, 101, 5520, 3300, 1500, 375, "&Ok"});
    return t;
}

} // namespace

double flWaterFromCp(double flCalSp0)
{
    return (flCalSp0 - kCpDry) / kCpPerWater;
}

double flCpAfterFromWater(double flWater)
{
    return kCpFrozenPerWater * flWater + kCpDry;
}

double flLatentFromWater(double flWater)
{
    return kLatentPerWater * flWater;
}

FrmDefPro::FrmDefPro(QWidget *parent)
    : CShellDialog(parent, tiDefPro)
{
    const std::vector<CtlSpec> table = layoutTable();
    vLoadForm("FrmDefPro", "Nuovo prodotto", 7200, 3780, table);
    Txt(txWater)->setEnabled(false);
    m_fields = FieldTable({
        {txTConge, umTemp, {boundsUnder(0)}, true, &gstPro.flTConge},
        // Shown only; read as a plain number and left as it is.
        {txWater, kUnitPlain, {}, false, &gstPro.flUmReFr},
        {txCpBefore, umSpecHeat, {boundsAbove(kCpDry).below(kCpWater)}, true, &gstPro.flCalSp0},
        {txCpAfter, umSpecHeat, {}, true, &gstPro.flCalSp1},
        {txLatent, umLatHeat, {}, true, &gstPro.flCalLat},
        // A product may breathe out no heat (frozen goods): empty is none.
        optionalRow({txResp, umRespHeat, {}, true, &gstPro.flCalRes}),
    });
    on(FormEvent::TxtGotFocus, [this](int i) { vSelAllText(Txt(i)); });
    on(FormEvent::TxtLostFocus, [this](int i) {
        // A field left empty stays empty until "&Ok" asks for it. The values
        // that follow are proposed again only for another specific heat:
        // passing through the field keeps what the user typed below it. Left
        // for "&Ok" (its access key), the user has seen no proposal: what he
        // typed below stays, as "&Ok" keeps it.
        if (i == txCpBefore) {
            if (!Txt(txCpBefore)->text().trimmed().isEmpty() && !iChkFldPro(txCpBefore)
                && gstPro.flCalSp0 != m_flCpProposed)
                vCalcDerived(bLeavingForCommand());
            return;
        }
        vShowInDisplayForm(m_fields.row(i), *Txt(i));
    });
    Frm(0)->setTitle(szTranslate(QStringLiteral("Categoria :")) + QLatin1Char(' ') + goCat().szGetDesCat());
    vInitFldPro();
}

void FrmDefPro::vInitFldPro()
{
    for (int i = txTConge; i < int(std::size(kaRows)); ++i) {
        vSetUmLblTxt(Lbl(60 + i), kaRows[i].unit, Txt(i));
        Lbl(60 + i)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void FrmDefPro::vCalcDerived(bool keepTyped)
{
    m_flCpProposed = gstPro.flCalSp0;
    const double w = flWaterFromCp(gstPro.flCalSp0);
    vFieldOut(Txt(txWater), w, kaRows[txWater].unit);
    if (!keepTyped || bHoldsNoTypedValue(txCpAfter, m_flCpAfterProposed))
        vCalcCpAfter(w);
    if (!keepTyped || bHoldsNoTypedValue(txLatent, m_flLatentProposed))
        vCalcLatent(w);
}

bool FrmDefPro::bHoldsNoTypedValue(int i, double flProposed) const
{
    // A value the user typed is held too once its field has shown it in
    // display form: only the proposal's own value is the proposal.
    double held = 0;
    return Txt(i)->text().trimmed().isEmpty() || (Txt(i)->heldValue(&held) && held == flProposed);
}

void FrmDefPro::vCalcCpAfter(double flWater)
{
    gstPro.flCalSp1 = flCpAfterFromWater(flWater);
    m_flCpAfterProposed = gstPro.flCalSp1;
    vFieldOut(Txt(txCpAfter), gstPro.flCalSp1, umSpecHeat);
}

void FrmDefPro::vCalcLatent(double flWater)
{
    gstPro.flCalLat = flLatentFromWater(flWater);
    m_flLatentProposed = gstPro.flCalLat;
    vFieldOut(Txt(txLatent), gstPro.flCalLat, umLatHeat);
}

bool FrmDefPro::iChkFldPro(int k)
{
    TextBox *box = Txt(k);
    const QString caption = Lbl(k)->text();
    if (k == txDes) {
        gstPro.szDesTra = box->text().trimmed();
        if (gstPro.szDesTra.isEmpty())
            return bRefuseField(box, caption + QLatin1Char(' ') + szTranslate(QStringLiteral("obbligatorio")));
        return false;
    }
    return bChkTableField(*this, m_fields, k);
}

bool FrmDefPro::iOn_Check()
{
    // The water content follows the specific heat in force, and so do the
    // fields that are empty or still hold a proposal (for another specific
    // heat, maybe); those the user typed stay.
    if (iChkFldPro(txCpBefore))
        return false;
    vCalcDerived(true);
    gstPro.iPri_Key = 0;
    for (int k : {txDes, txLatent, txResp, txCpAfter, txTConge})
        if (iChkFldPro(k))
            return false;
    gstPro.flTCons0 = 0;
    gstPro.flTCons1 = 0;
    gstPro.flPesSpe = 0;
    gstPro.flConCgl = 0;
    gstPro.iFlag0 = 0; // no daily water load
    gstPro.iFlag1 = 1; // may be frozen
    gstPro.iCodCate = goCat().iGetCodCat();
    // The check turns the product's description into capitals.
    const QString refusal = goPro().szChkPro(gstPro.szDesTra);
    if (!refusal.isEmpty()) {
        vMsgErr(refusal);
        vFocus(Txt(txDes));
        return false;
    }
    for (int k : {txCpBefore, txWater})
        if (iChkFldPro(k))
            return false;
    return true;
}

void FrmDefPro::vOk()
{
    if (!iOn_Check())
        return;
    goPro().vAddPro();
    accept();
}

} // namespace coldroom
