/*
 * Fills the print record of a cold room's two load sheets and shows it in a modal preview. A build
 * function first initialises the record for the cold-room type. It then runs the H filler (room,
 * insulation, product), the B filler (conditions) and the F filler (loads). Labels are reached by
 * their name, such as "H003" or "F091", which the shell resolves to an index in the record. The F
 * fillers call the model's total step before printing, so they write the total and the hourly load
 * into the room record, and on the freezing sheet the compressor hours as well. For that reason
 * each build runs them last.
 */
#include "coldroom/LoadSheets.h"

#include "coldroom/FreezeTime.h"
#include "coldroom/FrmDefPro.h"
#include "coldroom/LoadModel.h"
#include "foundation/Dictionary.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "shell/DialogResult.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

namespace coldroom {

namespace {

using shell::StPrt;

// Product-type code of a cold room, and the customer dialog's context.
constexpr std::int16_t kTypeCell = 16;

QString tr(const char *text)
{
    return szTranslate(QString::fromUtf8(text));
}

// The index is not range-checked, so it must be a valid entry of gaUnits.
QString unit(int index)
{
    return gaUnits[std::size_t(index)].szUm.trimmed();
}

QString value(double v, int index)
{
    return szFmtUnit(v, index);
}

QString plain(double v)
{
    return szVar(v);
}

// Three texts (caption, unit, value) on the labels from `first` on: "H000"
// fills H000 to H002, "H003" the right-hand triple H003 to H005.
void line3(StPrt &rec, const char *first, const QString &caption, const QString &um, const QString &val)
{
    // The three labels are taken as consecutive indices after the first: "H003" resolves to i, and
    // H004 and H005 are i + 1 and i + 2.
    const int i = shell::iPrtNdx(QString::fromLatin1(first));
    rec[i] = caption;
    rec[i + 1] = um;
    rec[i + 2] = val;
}

// A quantity on its line: its caption translated, its unit and its value.
void quantity(StPrt &rec, const char *first, const char *caption, double v, int um)
{
    line3(rec, first, tr(caption), unit(um), value(v, um));
}

// The insulation table: surfaces in the sheet's order (the ceiling before
// the floor).
struct SurfaceLine
{
    const char *line;
    const char *name;
    int surface;
};
// The surface field is the index into the room record's per-surface arrays. The table lists the
// ceiling (H09) before the floor (H10), while the enum puts the floor first.
constexpr SurfaceLine kaSurfaceLines[] = {
    {"H05", "Parete A", sfWallA}, {"H06", "Parete B", sfWallB}, {"H07", "Parete C", sfWallC},
    {"H08", "Parete D", sfWallD}, {"H09", "Soffitto", sfCeiling}, {"H10", "Pavimento", sfFloor},
};

// Indexed by iTraffic; vPrtCellH only reads it for values 0 to 2.
const char *const kaszTraffic[] = {"Scarso", "Medio", "Intenso"};

QString shapeCaption(int16 shape)
{
    // An unknown shape gives an empty caption, so the H200 line prints without a caption.
    switch (shape) {
    case shSlab: return tr("Piastra");
    case shSphere: return tr("Sfera");
    case shCylinder: return tr("Cilindro");
    default: return QString();
    }
}

// The shape's dimensions as entered: L0 x L1 x L2 for a slab, L0 for a
// sphere, L0 x L1 for a cylinder.
QString shapeDims(const StCell &cell)
{
    // An unknown shape gives a count of 0, and the join of no parts is an empty string.
    const int count = cell.iShape == shSlab ? 3 : cell.iShape == shCylinder ? 2 : cell.iShape == shSphere ? 1 : 0;
    QStringList dims;
    for (int i = 0; i < count; ++i)
        dims << value(cell.aflShapeDim[std::size_t(i)], umThick);
    return dims.join(QStringLiteral(" x "));
}

// The four texts of line F<line>: caption, period, unit and value.
void line4(StPrt &rec, int line, const QString &caption, const QString &period, const QString &um, const QString &val)
{
    const QString head = QStringLiteral("F%1").arg(line, 2, 10, QLatin1Char('0'));
    rec[head + u'0'] = caption;
    rec[head + u'1'] = period;
    rec[head + u'2'] = um;
    rec[head + u'3'] = val;
}

// A load over its period, an energy: kWh (the model holds Wh).
void energyLine(StPrt &rec, int line, const char *name, const QString &period, double wh)
{
    // Dividing by 1000 turns Wh into kWh: 12500 Wh prints as 12.5 with the kW unit's formatting,
    // next to the energy unit's text.
    line4(rec, line, tr(name), period, szEnergyUnitText(), value(wh / 1000.0, umPowerKw));
}

// The plant's hourly load, a power: kW (the model holds W).
void hourlyLine(StPrt &rec, int line, double w)
{
    // Dividing by 1000 turns W into kW; the period column stays empty.
    line4(rec, line, tr("Carico orario dell' impianto"), QString(), unit(umPowerKw), value(w / 1000.0, umPowerKw));
}

// The compressor's running hours: caption, "h" and the hours as the
// window's field shows them.
void compressorLine(StPrt &rec, int line, const QString &hours)
{
    line4(rec, line, tr("Ore funzionamento compressore"), QString(), QStringLiteral("h"), hours);
}

QString periodText(double hours)
{
    return value(hours, umHours) + QStringLiteral(" h");
}

// The nine loads both sheets print on lines F00 to F08.
void commonLoads(StPrt &rec, const StCell &cell, const QString &period)
{
    // The order of this array fixes the lines: transmission on F00 through "other" on F08. Each
    // sheet puts its own lines from F09 on.
    const struct
    {
        const char *name;
        double wh;
    } loads[] = {
        {"Disperdimenti pareti", cell.flQTrans}, {"Ricambi aria", cell.flQAirChange},
        {"Ventilazione", cell.flQFans},          {"Raffreddamento prodotto", cell.flQProduct},
        {"Respirazione", cell.flQResp},          {"Imballaggi", cell.flQPack},
        {"Persone", cell.flQPersons},            {"Illuminazione", cell.flQLight},
        {"Altro", cell.flQOther},
    };
    int line = 0;
    for (const auto &l : loads)
        energyLine(rec, line++, l.name, period, l.wh);
}

// Outside air, temperature and relative humidity on one line.
void outsideAir(StPrt &rec, const char *first, const StCell &cell)
{
    line3(rec, first, tr("Temperatura aria esterna / U.R."), unit(umTemp) + QStringLiteral(" / ") + unit(umPercent),
          value(cell.flTExt, umTemp) + QStringLiteral(" / ") + value(cell.flUrExt, umPercent));
}

} // namespace

void vAskCusCell(QWidget *owner, StCell &cell)
{
    // The dialog context is set even when the function returns without asking.
    giContext = kTypeCell;
    // A room that already has a reference keeps it, and no dialog is shown.
    if (!cell.szCustomer.trimmed().isEmpty())
        return;
    gszCustomer = cell.szCustomer;
    shell::vShowDefCus(owner);
    // Only a dialog closed with Ok gives its text; any other ending leaves the reference empty.
    cell.szCustomer = giLastCmd == cmdOk ? gszCustomer : QString();
}

void vPrtCellH(StPrt &rec, const StCell &cell, const StPro &pro, bool bEstimate)
{
    quantity(rec, "H000", "Lunghezza interna", cell.flLength, umLength);
    line3(rec, "H003", tr("Volume interno"), unit(umVolume), value(cell.flVolume, umVolume));
    quantity(rec, "H010", "Larghezza interna", cell.flWidth, umLength);
    rec["H013"] = tr("Posizione Cella");
    // iExtern 0 prints as inside and any other value as outside, the same test flFilmOut uses.
    rec["H015"] = tr(cell.iExtern == 0 ? "Interna" : "Esterna");
    quantity(rec, "H020", "Altezza interna", cell.flHeight, umLength);
    rec["H023"] = tr("Traffico");
    // A traffic value outside 0 to 2 leaves H025 as the initialised record has it.
    if (cell.iTraffic >= 0 && cell.iTraffic <= 2)
        rec["H025"] = tr(kaszTraffic[cell.iTraffic]);

    rec["H031"] = tr("Isolante");
    rec["H032"] = tr("Spessore");
    rec["H033"] = tr("Conduttività");
    rec["H034"] = tr("Temp.estP.");
    rec["H042"] = unit(umThick);
    rec["H043"] = unit(umConduct);
    rec["H044"] = unit(umTemp);
    // Each row fills its labels 0 to 4 in turn: the surface's name, insulation description,
    // thickness, conductivity and outside temperature.
    for (const SurfaceLine &s : kaSurfaceLines) {
        const QString head = QString::fromLatin1(s.line);
        const auto i = std::size_t(s.surface);
        rec[head + u'0'] = tr(s.name);
        rec[head + u'1'] = cell.aszIsoDes[i];
        rec[head + u'2'] = value(cell.aflIsoThick[i], umThick);
        rec[head + u'3'] = value(cell.aflIsoCond[i], umConduct);
        rec[head + u'4'] = value(cell.aflTOut[i], umTemp);
    }

    rec["H110"] = cell.szCatDes;
    rec["H111"] = pro.szDesTra;
    quantity(rec, "H120", "Punto di congelamento", pro.flTConge, umTemp);
    // The water content is derived from the specific heat before freezing; it is not read from a
    // field of the product.
    quantity(rec, "H130", "Contenuto di acqua", flWaterFromCp(pro.flCalSp0), umPercent);
    quantity(rec, "H140", "Calore specifico PRIMA del congelamento", pro.flCalSp0, umSpecHeat);
    quantity(rec, "H150", "Calore latente di congelamento", pro.flCalLat, umLatHeat);
    quantity(rec, "H160", "Calore specifico DOPO il congelamento", pro.flCalSp1, umSpecHeat);
    quantity(rec, "H170", "Calore di respirazione", pro.flCalRes, umRespHeat);
    // The storage sheet always passes false, so its H lines stop after the product's properties.
    if (!bEstimate)
        return;
    quantity(rec, "H180", "Conducibilità del prodotto congelato", cell.flCondFrozen, umConduct);
    quantity(rec, "H190", "Peso specifico", cell.flSpecWeight, umSpecWeight);
    line3(rec, "H200", shapeCaption(cell.iShape), unit(umThick), shapeDims(cell));
}

void vPrtConsB(StPrt &rec, const StCell &cell, const StPro &pro, const StConsSheetInfo &info)
{
    rec["B000"] = tr("Cella");
    // iAppl is used unchecked as the index into gaAppl.
    rec["B001"] = gaAppl[std::size_t(cell.iAppl)].szDes;
    line3(rec, "B010",
          tr("Capacità massima con densità") + u' ' + value(cell.flDensity, umDensity) + u' ' + unit(umDensity),
          unit(umMass), value(cell.flCapacity, umMass));
    quantity(rec, "B020", "Prodotto immesso giornalmente", cell.flProdNet, umMass);
    if (info.bPackShown)
        line3(rec, "B030",
              tr("Imballo immesso giornalmente") + u' ' + info.szPackDes + QStringLiteral("  -  ")
                  + szFmtUnitI(cell.iPackPct, umPercent) + QStringLiteral(" %"),
              unit(umMass), value(cell.flPackDay, umMass));
    outsideAir(rec, "B040", cell);
    // The case is chosen by the room temperature. Above zero the humidity is shown with it, so 4
    // degC prints "4 / 85". At or below zero only the temperature is printed, for example -20.
    if (cell.flTCell > 0) {
        const QString slash = QStringLiteral(" / ");
        line3(rec, "B050", tr("Temperatura cella") + slash + tr("U.R."), unit(umTemp) + slash + unit(umPercent),
              value(cell.flTCell, umTemp) + slash + value(cell.flUrCell, umPercent));
    } else {
        quantity(rec, "B050", "Temperatura cella", cell.flTCell, umTemp);
    }
    quantity(rec, "B060", "Temperatura di carico", cell.flTLoad, umTemp);
    line3(rec, "B070", tr("Ore a disposizione per il raffreddamento"), QStringLiteral("h"), plain(cell.flHours));
    rec["B080"] = tr("Numero persone in cella");
    rec["B082"] = plain(double(cell.iPersons));
    // Hours as typed, as their fields show them.
    line3(rec, "B090", tr("Ore di permanenza"), QStringLiteral("h"), plain(cell.flHoursStay));
    quantity(rec, "B100", "Illuminazione", cell.flLightWm2, umLightPow);
    // The water lines print only when iFlag0 is odd.
    if (pro.iFlag0 % 2 != 0) {
        quantity(rec, "B110", "Carico giornaliero di acqua", cell.flWaterDay, umMass);
        quantity(rec, "B120", "Temperatura introduzione acqua", cell.flTWater, umTemp);
    }
}

void vPrtConsF(StPrt &rec, StCell &cell)
{
    // The totals must be formed first, because the lines below read flQTotal and flQHourly.
    vCalcTotalCons(cell);
    const QString period = periodText(cell.flTimeBase);
    commonLoads(rec, cell, period);
    // The water line prints only for a positive load. The total stays on F10 in every case, so F09
    // is left blank when there is no water load.
    if (cell.flQWater > 0)
        energyLine(rec, 9, "Carico giornaliero di acqua", period, cell.flQWater);
    energyLine(rec, 10, "TOTALE", period, cell.flQTotal);
    compressorLine(rec, 11, plain(cell.flCompHours));
    hourlyLine(rec, 12, cell.flQHourly);
}

void vPrtCongB(StPrt &rec, const StCell &cell, bool bEstimate)
{
    rec["B000"] = tr("Cella");
    rec["B001"] = gaAppl[std::size_t(cell.iAppl)].szDes;
    quantity(rec, "B010", "Carico per turno", cell.flProdDay, umMass);
    outsideAir(rec, "B020", cell);
    quantity(rec, "B030", "Temperatura cella", cell.flTCell, umTemp);
    quantity(rec, "B040", "Temperatura di carico", cell.flTLoad, umTemp);
    quantity(rec, "B050", "Temperatura finale al centro del prodotto", cell.flTCoreFin, umTemp);
    // The shift as its field shows it: an estimate to the hundredth.
    line3(rec, "B060", tr("Durata del turno"), QStringLiteral("h"), value(cell.flHours, umHours));
    if (!bEstimate)
        return;
    quantity(rec, "B070", "Velocità aria", cell.flAirVel, umSpeed);
    rec["B080"] = tr("Flusso aria");
    rec["B081"] = tr(cell.iAirFlow == afOneDir ? "Unidirezionale" : "Pluridirezionale");
}

void vPrtCongF(StPrt &rec, StCell &cell)
{
    // This sets the compressor hours to the shift and the total to the sum of the nine loads, both
    // of which the lines below print.
    vCalcTotalCong(cell);
    commonLoads(rec, cell, periodText(cell.flHours));
    // The freezing total has no period text and comes directly after the nine loads, on F09.
    energyLine(rec, 9, "TOTALE", QString(), cell.flQTotal);
    // The shift's hours, as the shift's field shows them.
    compressorLine(rec, 10, value(cell.flCompHours, umHours));
    // With no compressor hours the hourly line is not printed, whereas the storage sheet always
    // prints it.
    if (cell.flCompHours > 0)
        hourlyLine(rec, 11, cell.flQHourly);
}

void vBuildConsSheet(StPrt &rec, StCell &cell, const StPro &pro, const StConsSheetInfo &info)
{
    // The record is initialised before any label is written, because the fillers only overwrite
    // single labels.
    shell::vInitPrtRec(rec, kTypeCell, 0);
    vPrtCellH(rec, cell, pro, false);
    vPrtConsB(rec, cell, pro, info);
    vPrtConsF(rec, cell);
}

void vBuildCongSheet(StPrt &rec, StCell &cell, const StPro &pro, bool bEstimate)
{
    shell::vInitPrtRec(rec, kTypeCell, 0);
    // Label index 3 takes the sheet's title: the blast-chilling application gets tiDefAbba, and
    // every other application gets tiDefCong.
    rec[3] = gaTitles[cell.iAppl == apBlast ? tiDefAbba : tiDefCong].szTitle;
    vPrtCellH(rec, cell, pro, bEstimate);
    vPrtCongB(rec, cell, bEstimate);
    // The F filler runs last because it writes the totals into the cell.
    vPrtCongF(rec, cell);
}

void vShowCellSheet(shell::PrtKind kind, const StPrt &rec, const StCell &cell, QWidget *owner)
{
    shell::PrtForm frm(kind, owner);
    // The form is reset before the record's texts are copied onto it.
    shell::vPrtFormReset(frm);
    shell::vCopyPrtRec(rec, frm);
    const QString customer = cell.szCustomer.trimmed();
    // The caption of the reference is set only when there is a reference; the reference label
    // itself is always written, and is empty when there is none.
    if (!customer.isEmpty())
        frm.setCaption(QStringLiteral("Cli"), tr("Riferimento Cliente"));
    frm.setCaption(QStringLiteral("Cus"), customer);
    frm.exec();
}

} // namespace coldroom
