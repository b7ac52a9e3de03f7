/*
 * Fills the result grid rows and the printed record of the brine and dry windows, and rates a
 * single chosen model for verification. Each grid row function writes one VariantArray row from an
 * item, multiplying per-unit values by the unit count and OR-ing warning flags into the caller's
 * warn. eVerify loads one model, rates it once and saves it into ItmAppo. The vFillPrt functions
 * write the conditions into sheet lines at slots 5+6k to 7+6k, captions from 131 or 133, units
 * from 144, the chosen grid row at 307 and from 315, and a warning note at 435.
 */
#include "selection/H2OResults.h"

#include "catalogue/CollVariants.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Dictionary.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/VariantArray.h"
#include "shell/StaticTables.h"

namespace {

// The user fluid's category.
constexpr int16 kUserFluid = 99;

QString szStarUnits(bool starred, int16 n)
{
    // A starred row begins with "*", e.g. "* 2 x"; vFillPrtBrine looks for that first character
    // once the row is copied into slot 315.
    return (starred ? QStringLiteral("* ") : QStringLiteral("  ")) + QString::number(n) + QStringLiteral(" x");
}

QString szUm(int index)
{
    // at() throws std::out_of_range on an index outside the table.
    return gaUnits.at(std::size_t(index)).szUm.trimmed();
}

QString szCap(int index)
{
    return gaszGridCap.at(std::size_t(index));
}

QString szNum(double value)
{
    return szVar(QVariant(value));
}

QString szCell(const VariantArray &xa, int row, int col)
{
    return xa.value(row, col).toString().trimmed();
}

// Sheet line k: label, unit (or option text) and value.
void vLine(shell::StPrt &rec, int k, const QString &label, const QString &unit, const QString &value = {})
{
    // The same slot layout as the file lines and labels built for these windows.
    rec[5 + 6 * k] = label;
    rec[6 + 6 * k] = unit;
    rec[7 + 6 * k] = value;
}

QString szFluidPrefix()
{
    return szTranslate(QStringLiteral("Fluido")) + QStringLiteral(" - ");
}

// Line 3: the fluid; the user fluid by its name and density.
void vFluidLine(shell::StPrt &rec, int16 codFlu, const QString &cat, const QString &des, bool ice)
{
    // The user fluid shows its name and density; other fluids show category and description under
    // a percent unit.
    if (codFlu == kUserFluid) {
        vLine(rec, 3, szFluidPrefix() + cat + QStringLiteral(": ") + gstFluid.szNome.trimmed(), szUm(umDensity),
              szFmtUnit(gstFluid.flDen, umDensity));
        return;
    }
    QString label = szFluidPrefix() + cat;
    if (ice)
        label += QStringLiteral("  ") + szTranslate(QStringLiteral("Pericolo formazione ghiaccio nei tubi"));
    vLine(rec, 3, label, QStringLiteral("%"), des);
}

// The three lines of the user fluid's properties, from line k on.
void vUserFluidLines(shell::StPrt &rec, int k, int16 codFlu)
{
    // Other fluids leave lines k to k+2 as they were.
    if (codFlu != kUserFluid)
        return;
    vLine(rec, k, szFluidPrefix() + szTranslate(QStringLiteral("Calore specifico")), szUm(umSpecHeatJ),
          szFmtUnit(gstFluid.flCsp, umSpecHeatJ));
    vLine(rec, k + 1, szFluidPrefix() + szTranslate(QStringLiteral("Conduttività")), szUm(umConduct),
          szFmtUnit(gstFluid.flCond, umConduct));
    vLine(rec, k + 2, szFluidPrefix() + szTranslate(QStringLiteral("Viscosità")), szUm(umViscosity),
          szFmtUnit(gstFluid.flVisc, umViscosity));
}

// Line 2: the second fluid value the user gave.
void vSecondFluidLine(shell::StPrt &rec, bool flowGiven, double flow, double tOut)
{
    if (flowGiven)
        vLine(rec, 2, szTranslate(QStringLiteral("Portata fluido")), szUm(umLiqFlow), szFmtUnit(flow, umLiqFlow));
    else
        vLine(rec, 2, szTranslate(QStringLiteral("Temperatura uscita fluido")), szUm(umTemp), szFmtUnit(tOut, umTemp));
}

// Slot 307: the selected model's line; slots 315 on: its columns 2 to last.
void vModelSlots(shell::StPrt &rec, const VariantArray &xa, int row, int lastCol, const QString &suffix)
{
    // Slot 307 joins caption 17, grid columns 2 and 3, and the suffix.
    rec[307] = szCap(17) + QStringLiteral(":  ") + szCell(xa, row, 2) + QStringLiteral("   ") + szCell(xa, row, 3)
               + QLatin1Char(' ') + suffix;
    for (int c = 2; c <= lastCol; ++c)
        rec[313 + c] = szCell(xa, row, c);
}

} // namespace

void vBrineGridRow(VariantArray &xa, int row, const StItem &it, double flLimTem, const StSelBrine &sel, int16 &warn)
{
    const int16 n = it.iNumUnit;
    // Starred when the fin limit temperature exceeds the air temperature; warn only gains bits
    // here, never loses them.
    const bool starred = flLimTem > sel.flTAir;
    if (starred)
        warn |= kWarnStar;
    xa.setValue(row, 1, it.iSelType);
    xa.setValue(row, 2, szStarUnits(starred, n));
    xa.setValue(row, 3, it.szDes);
    xa.setValue(row, 4, szFmtUnitOrText(it.szPasAle, it.flPasAle, umThick));
    // Per-unit values are scaled by the count: 3 units of 12.5 kW show 37.5 kW; margin, pressure
    // drop and fin spacing are not.
    xa.setValue(row, 5, szFmtUnit(n * it.flResaUn, umPowerKw));
    xa.setValue(row, 6, szFmtUnit(it.flMargin, umPercent1));
    xa.setValue(row, 7, szFmtUnit(it.flDtReal, umPressDrop));
    // In flow mode the column shows the computed outlet temperature, otherwise the total flow of
    // all units.
    xa.setValue(row, 8, sel.flFluMode == 1 ? szFmtUnit(it.flTUsFlu, umTemp) : szFmtUnit(n * it.flPorFlu, umLiqFlow));
    xa.setValue(row, 9, szFmtUnit(n * it.flPorAri, umAirFlow0));
    xa.setValue(row, 10, szFmtUnit(n * it.flSupUni, umArea));
    xa.setValue(row, 11, szFmtUnit(it.flFrecci, umLengthM));
    xa.setValue(row, 12, QString::number(it.iFami));
    xa.setValue(row, 13, QString::number(it.iGamm));
    xa.setValue(row, 14, it.szCod);
    xa.setValue(row, 15, QString::number(it.iCollNdx));
}

void vDryGridRow(VariantArray &xa, int row, const StItem &it, const StSelDryCo &sel, int16 &warn)
{
    const int16 n = it.iNumUnit;
    // Starred when the outlet air temperature exceeds the motors' maximum.
    const bool starred = it.flTArUsc > it.flTMaxMo;
    if (starred)
        warn |= kWarnStar;
    QString des = it.szDes;
    // Fluid type 3 gets " V" when iAirFlow is 1, else " H".
    if (it.iFluType == 3)
        des += sel.iAirFlow == 1 ? QStringLiteral(" V") : QStringLiteral(" H");
    xa.setValue(row, 1, it.iSelType);
    xa.setValue(row, 2, szStarUnits(starred, n));
    xa.setValue(row, 3, des);
    xa.setValue(row, 4, szFmtUnit(n * it.flResaPu, umPowerKw));
    xa.setValue(row, 5, szFmtUnit(it.flMargin, umPercent2));
    xa.setValue(row, 6, szFmtUnit(it.flDtReal, umPressDrop));
    xa.setValue(row, 7, sel.iFluMode == 1 ? szFmtUnit(it.flTUsFlu, umTemp) : szFmtUnit(n * it.flPorFlu, umLiqFlow));
    xa.setValue(row, 8, szFmtUnit(n * it.flPorAri, umAirFlow0));
    xa.setValue(row, 9, szFmtUnit(it.flTArUsc, umTemp));
    xa.setValue(row, 10, QString::number(it.iNumMoto) + QStringLiteral(" x ") + szNum(it.flDiaVen));
    xa.setValue(row, 11, szFmtUnit(it.flSonTot, umSound));
    // Metres in both unit systems, as the distance was typed (2.5 m is not 3).
    xa.setValue(row, 12, sel.iSonType == 1 ? QString() : szNum(it.flDbaMet));
    xa.setValue(row, 13, QString::number(it.iFami));
    xa.setValue(row, 14, QString::number(it.iGamm));
    xa.setValue(row, 15, it.szCod);
    xa.setValue(row, 16, QString::number(it.iCollNdx));
}

namespace {

// The chosen model rated at its header variant with one unit and listed;
// a model the library cannot rate is not listed.
template <typename Sel>
Verify eVerify(const Sel &sel, int16 type, const RateModelFn &rate)
{
    StItem item;
    item.iFami = sel.iFami;
    item.iGamm = sel.iGamm;
    item.szCod = sel.szCod;
    // NotFound when the model does not load; Failed when rating gives a nonzero code, in which
    // case nothing is saved.
    if (!iLoadItem(item, type))
        return Verify::NotFound;
    item.iNumUnit = 1;
    StRateRes res;
    // One unit, the window's header variant, rated as the catalogue states it.
    if (rate(item, res, sel.iCollVar, kModeCatalogue) != 0)
        return Verify::Failed;
    item.szDes = item.szCod + szSfxW(item);
    item.flSonTot = item.flPreSon;
    item.iSelType = kSelTypeH2O;
    // The dry cooler saves its outlet air temperature as the last argument; brine saves the fin's
    // limit temperature as the third.
    if (type == ptDryCo)
        vSaveItmAppo(item, kItmAppo, 0, item.flTArUsc);
    else
        vSaveItmAppo(item, kItmAppo, flLimTemFin(item.flPasAle), 0);
    return Verify::Listed;
}

} // namespace

Verify eVerifyBrine(const StSelBrine &sel, const RateModelFn &rate)
{
    return eVerify(sel, ptBrine, rate);
}

Verify eVerifyDry(const StSelDryCo &sel, const RateModelFn &rate)
{
    return eVerify(sel, ptDryCo, rate);
}

void vFillPrtBrine(shell::StPrt &rec, const StSelBrine &sel, int16 warn, const LabelText &lbl, const VariantArray &xa,
                   int row)
{
    const bool flow = sel.flFluMode == 1;
    vLine(rec, 0, lbl(3) + QStringLiteral(" / ") + lbl(4), szUm(umTemp),
          szFmtUnit(sel.flTAir, umTemp) + QStringLiteral(" / ") + szFmtUnit(sel.flUrAir, umPercent));
    vLine(rec, 1, lbl(1), szUm(umTemp), szFmtUnit(sel.flTInFlu, umTemp));
    vSecondFluidLine(rec, flow, sel.flPorFlu, sel.flTOutFlu);
    vFluidLine(rec, sel.iCodFlu, sel.szFluCat, sel.szFluDes, (warn & kWarnIce) != 0);
    vLine(rec, 4, lbl(5), szUm(umPressDrop), szFmtUnit(sel.flDpMax, umPressDrop));
    // Reserve printed with the "##" mask and the decimal separator in force.
    vLine(rec, 5, lbl(6), QStringLiteral("%"), szFmtMask(sel.flReserve, QStringLiteral("##"), szDecSepInForce()));
    vUserFluidLines(rec, 6, sel.iCodFlu);
    vLine(rec, 9, lbl(107), sel.szDesScam);
    vLine(rec, 10, lbl(108), sel.szDesCarr);
    vLine(rec, 11, lbl(109), sel.szDesAlim);
    vLine(rec, 12, lbl(110), sel.szDesMoto);
    vLine(rec, 13, lbl(111), sel.szDesSbri);
    vLine(rec, 14, lbl(0), szUm(umPowerKw), szFmtUnit(sel.flCapacity, umPowerKw));

    // Ten captions into 131 to 140; the seventh is 8 in flow mode, 7 otherwise.
    const int caps[] = {0, 1, 2, 3, 4, 16, flow ? 8 : 7, 9, 10, 11};
    for (int i = 0; i < 10; ++i)
        rec[131 + i] = szCap(caps[i]);
    // Eight units into 144 to 151, with the fluid unit chosen by the same mode.
    const int units[] = {umThick, umPowerKw, umPercent2, umPressDrop, flow ? umTemp : umLiqFlow, umAirFlow, umArea, umLengthM};
    for (int i = 0; i < 8; ++i)
        rec[144 + i] = szUm(units[i]);

    vModelSlots(rec, xa, row, 11, sel.szSfxList);
    // Slot 315 holds grid column 2, so a starred row here adds the fin spacing note.
    if (rec[315].startsWith(QLatin1Char('*')))
        rec[435] = szTranslate(QStringLiteral("*  Passo alette non consigliato"));
}

void vFillPrtDry(shell::StPrt &rec, const StSelDryCo &sel, int16 warn, const LabelText &lbl, const VariantArray &xa,
                 int row)
{
    const bool flow = sel.iFluMode == 1;
    // iCalcMode 0 prints the pressure limit, reserve and minimum motor count; other modes leave
    // those lines empty.
    const bool selection = sel.iCalcMode == 0;
    vLine(rec, 0, lbl(3), szUm(umTemp), szFmtUnit(sel.flTAir, umTemp));
    vLine(rec, 1, lbl(1), szUm(umTemp), szFmtUnit(sel.flTInFlu, umTemp));
    vSecondFluidLine(rec, flow, sel.flPorFlu, sel.flTOutFlu);
    vFluidLine(rec, sel.iCodFlu, sel.szFluCat, sel.szFluDes, false);
    if (selection) {
        vLine(rec, 4, lbl(5), szUm(umPressDrop), szFmtUnit(sel.flDpMax, umPressDrop));
        vLine(rec, 5, lbl(8), QStringLiteral("%"), szFmtMask(sel.flReserve, QStringLiteral("#0"), szDecSepInForce()));
    }
    vLine(rec, 6, lbl(6), szUm(umLength0), szFmtUnit(sel.flAltitude, umLength0));
    if (selection)
        vLine(rec, 7, lbl(7), QString(), QString::number(sel.iMinMoto)); // a count: no unit
    if (sel.iSonType == 1)
        vLine(rec, 8, szCap(20), szUm(umSound), szNum(sel.flSonLim));
    else if (sel.iSonType == 2)
        vLine(rec, 8, szCap(21) + QLatin1Char(' ') + szNum(sel.flDistance) + QStringLiteral(" m"), szUm(umSound),
              szNum(sel.flSonLim));
    vUserFluidLines(rec, 9, sel.iCodFlu);
    vLine(rec, 13, lbl(105), sel.szDesScam);
    vLine(rec, 14, lbl(106), sel.szDesAlim);
    vLine(rec, 15, lbl(107), sel.szDesMoto);
    vLine(rec, 16, lbl(0), szUm(umPowerKw), szFmtUnit(sel.flCapacity, umPowerKw));

    // The first two columns carry their captions in the unit group.
    const int caps[] = {3, 4, 16, flow ? 8 : 7, 9, 22, 15, sel.iSonType == 1 ? 13 : 12};
    // Captions into 133 to 140; the distance caption at 141 and its unit at 152 exist only when
    // iSonType is not 1.
    for (int i = 0; i < 8; ++i)
        rec[133 + i] = szCap(caps[i]);
    if (sel.iSonType != 1)
        rec[141] = szCap(14);
    rec[142] = szCap(0);
    rec[143] = szCap(1);
    const int units[] = {umPowerKw, umPercent2, umPressDrop, flow ? umTemp : umLiqFlow, umAirFlow, umTemp};
    for (int i = 0; i < 6; ++i)
        rec[144 + i] = szUm(units[i]);
    rec[151] = szUm(umSound);
    if (sel.iSonType != 1)
        rec[152] = szUm(umLengthM);

    // Eleven or twelve columns, matching whether the distance column is filled; the suffix is
    // tidied against the description in column 3.
    vModelSlots(rec, xa, row, sel.iSonType != 1 ? 12 : 11, szTidyDrySuffix(sel.szSfxList, szCell(xa, row, 3)));
    // Unlike brine, the note follows the warn flag rather than the row's star.
    if (warn & kWarnStar)
        rec[435] = szTranslate(QStringLiteral("*  Temp. aria troppo elevata per i motori"));
}

QString szTidyDrySuffix(const QString &sfx, const QString &des)
{
    // Untouched unless the description starts with "QVR" or contains "XJ".
    if (!des.startsWith(QStringLiteral("QVR")) && !des.contains(QStringLiteral("XJ")))
        return sfx;
    QString s = sfx;
    s.remove(QStringLiteral("XJ"));
    // Drops three characters from the start: " - A - XJ" loses "XJ" to " - A - ", then "A - ",
    // then "A" after the chop; " - A - XJ - B" ends as "A - B" through the replace.
    if (s.startsWith(QStringLiteral(" -")))
        s = s.mid(3);
    if (s.endsWith(QStringLiteral("- ")))
        s.chop(3);
    s.replace(QStringLiteral("-  -"), QStringLiteral("-"));
    return s;
}
