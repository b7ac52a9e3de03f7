// OutputVideo: the rating that has just finished, written into the result
// window's labels, with the rows, cells and frames of its coil type and
// options shown or hidden and the frames stacked; then the window is shown
// modally. The steps run in a fixed order: later steps may change what
// earlier ones showed.
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/clCalcComuni.h"
#include "coillib/output/DisplayText.h"
#include "coillib/output/MyForm.h"

#include <QPointer>

#include <array>
#include <string>

namespace brumo {

namespace {

using namespace output;

// Design tops (twips) that the stacking starts from.
constexpr int kSheetTop = 1320;
// The fan block's top before the customer block's height is added.
constexpr int kFanBlockDesignTop = 9840;

// A text into a label.
void put(SheetLabel l, const std::string &text) { l.setText(QString::fromStdString(text)); }
// The same verbs for frames, which are widgets, and for sheet labels, which are not.
void show(QWidget *w) { w->setVisible(true); }
void hide(QWidget *w) { w->setVisible(false); }
void show(SheetLabel l) { l.setVisible(true); }
void hide(SheetLabel l) { l.setVisible(false); }

// Every shown value is cut to a Single before it is formatted.
float single(double v) { return toSingle(v); }

// Strips blanks only, from both ends; an empty or all-blank text gives "".
std::string trimmed(const std::string &s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    // The length runs from the first to the last non-blank: "  ab " gives b = 2, last 3, so 2
    // characters.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The members are initialised in order from c, so c must stay first. secondPoint is true when
// NrReTus is nonzero or NrReTusPippo is set.
struct Model
{
    Calcoli &c;
    RefPtr<_clBatteria> batt = c.Batt();
    RefPtr<_clRefrigeranti> refrig = c.Refrig();
    RefPtr<_clAletta> aletta = c.Aletta();
    RefPtr<_clTubi> tubi = c.Tubi();
    RefPtr<_clCollettori> coll = c.Coll();
    RefPtr<_clVentilatori> vent = c.Vent();
    std::string type = batt->TipoBatt();
    bool secondPoint = batt->NrReTus() != 0 || batt->NrReTusPippo();
};

// Step 1: the fluid reference temperature and the ice warning.
std::string iceWarning(const Model &m)
{
    // The reference temperature is stored in the module state; any other coil type leaves it as it
    // was.
    ModuleState &g = globals();
    if (m.type == "W")
        g.TempRiferimento = m.refrig->tingrfl();
    else if (m.type == "E")
        g.TempRiferimento = m.refrig->teva();
    else if (m.type == "C")
        g.TempRiferimento = m.refrig->tcond();
    // The sensible part of the capacity: qqsens 8 over resa 10 is 0.8. The warning needs a ratio
    // below 1, a mean surface temperature below 0 and a reference temperature below the entering
    // air.
    const float sensibleRatio = single(divide(m.c.qqsens(), m.c.resa()));
    const bool ice = sensibleRatio < 1.0f && m.c.tmediasup() < 0.0f && g.TempRiferimento < m.batt->Tariaingr();
    return ice ? "Probable ice growth on fins" : "";
}

// Step 4: the customer block; returns its height H (0 without it).
int customerBlock(MyForm &f, const Model &m)
{
    // Without a customer code the block is hidden, and fraBase starts at the sheet top of 1320.
    QWidget *block = f.frame(QStringLiteral("fraPippo"));
    if (m.batt->CodiceCliente().empty()) {
        hide(block);
        f.setTopTw(f.frame(QStringLiteral("fraBase")), kSheetTop);
        return 0;
    }
    show(block);
    f.setTopTw(block, kSheetTop);
    put(f.label(QStringLiteral("lblVekCode")), m.batt->VEKCode());
    put(f.label(QStringLiteral("lblModel")), m.batt->CodiceCliente());
    const std::array<std::string, 10> fields = {
        m.batt->Campo1(), m.batt->Campo2(), m.batt->Campo3(), m.batt->Campo4(), m.batt->Campo5(),
        m.batt->Campo6(), m.batt->Campo7(), m.batt->Campo8(), m.batt->Campo9(), m.batt->Campo10()};
    // The base height is 735, plus 300 for each non-empty left cell. With Campo1 and Campo3 filled
    // the height is 1335, and fraBase moves to 1335 + 1320 = 2655.
    int height = 735;
    for (int k = 0; k < 10; ++k) {
        put(f.lblCampo1(k), fields[k]);
        if (k % 2 == 0 && !fields[k].empty())   // the left cells count, the right ones do not
            height += 300;
    }
    f.setHeightTw(block, height);
    f.setTopTw(f.frame(QStringLiteral("fraBase")), height + kSheetTop);
    return height;
}

// Step 7: the coil rows, the air rows and the air pressure drop.
void coilAndAirRows(MyForm &f, const Model &m)
{
    const Calcoli &c = m.c;
    const ModuleState &g = globals();
    // The pitch and row spacing in millimetres, then the tube arrangement text.
    put(f.lblOutPutB(4), plain(single(m.aletta->Palt() * 1000.0)) + "  X  " + plain(single(m.aletta->Ptr() * 1000.0))
                             + "  " + g.DisposizioneTubi);
    put(f.lblOutPutB(5), plain(single(m.tubi->Dit() * 1000.0)) + "  " + m.tubi->TipoTuboS() + "  " + m.tubi->Mattub());
    put(f.lblOutPutB(6), m.refrig->Nome());
    put(f.lblOutPutB(7), plain(m.batt->Ntubiutilizzati()));
    put(f.lblOutPutB(8), plain(m.batt->ntsalt()));
    put(f.lblOutPutB(9), av(m.batt->Volint()));
    // The face size is formed as height by length by depth; the depth uses the module state's
    // PtrCalc.
    put(f.lblOutPutB(10), plain(single(double(m.aletta->Palt()) * 1000.0 * m.batt->Ntubi())) + " x "
                              + plain(single(m.batt->Lpacco() * 1000.0)) + " x "
                              + plain(single(double(m.batt->nr()) * g.PtrCalc * 1000.0)));
    put(f.lblOutPutB(11), av(c.A0()));
    put(f.lblOutPutB(12), av(c.af()));
    put(f.lblOutPutB(13), av(c.ai()));

    put(f.lblOutPutB(14), plain(m.batt->Tariaingr()));
    put(f.lblOutPutB(15), plain(m.batt->Urariaingr()));
    put(f.lblOutPutB(16), av(c.tariausc()));
    put(f.lblOutPutB(17), av(c.urariausc()));
    put(f.lblOutPutB(18), plain(m.batt->Portaria()));
    put(f.lblOutPutB(19), av(m.batt->Massica()));
    put(f.lblOutPutB(20), av(m.batt->Vf()));

    // With the fan, a second cell holds the drop raised by the coil
    // percentage and the fixed addition.
    const double dpv = c.dpv();
    // The first drop cell holds the coil's own drop.
    put(f.lblOutPutB(21), av(c.dpv()));
    // The three percentages are summed only to decide on the second cell, which appears with the
    // fan (Mass 3) and a nonzero sum.
    const float additions = single(double(m.vent->PercBatt()) + m.vent->PercPa() + m.vent->PercCurva());
    if (m.batt->Mass() == 3 && additions != 0.0f) {
        show(f.lblOutPutB(0));
        // raised = dpv * PercBatt / 100 + PercPa + dpv. For dpv 100, PercBatt 10 and PercPa 20
        // this gives 10 + 120 = 130. PercCurva counts in the test but not in this value.
        const float raised = single(single((m.vent->PercBatt() / 100.0 + 1.0) * dpv - dpv) + single(m.vent->PercPa() + dpv));
        put(f.lblOutPutB(0), av(raised));
    } else {
        hide(f.lblOutPutB(0));
    }
}

// Step 9: the barometric pressure and the altitude, or the fixed air
// density of an air handling unit's water coil.
void pressureRows(MyForm &f, const Model &m)
{
    // Water coils outside an air handling unit, condensers and evaporators show pressure and
    // altitude. Otherwise row 23 goes, and row 24 becomes the inlet air density.
    if ((m.type == "W" && m.c.Applicazione() != 2) || m.type == "C" || m.type == "E") {
        put(f.lblOutPutB(23), fixed3(m.batt->Patm()));
        // When PatmoAlt is nonzero the altitude cell shows "/".
        put(f.lblOutPutB(24), m.batt->PatmoAlt() != 0 ? "/" : plain(m.batt->Altitudine()));
    } else {
        hide(f.lblOutPutB(23));
        hide(f.lblOutput(23));
        put(f.lblOutput(24), "Inlet air density [kg/mc]");
        put(f.lblOutPutB(24), plain(m.batt->Normal()));
    }
}

// Captions and cells of rows 25 to 32 of the fluid column.
void fluidRows(MyForm &f, const std::array<std::pair<const char *, std::string>, 8> &rows)
{
    // The eight captions and cells go to rows 25 to 32 in the given order.
    for (int i = 0; i < 8; ++i) {
        put(f.lblOutput(25 + i), rows[i].first);
        put(f.lblOutPutB(25 + i), rows[i].second);
    }
}

// One decimal, halves up, for the evaporator's liquid temperatures.
float tenths(float v) { return single(floorInt(single(v * 10.0 + 0.5)) / 10.0); }

// Step 11: the fluid column of a water or brine coil.
void waterColumn(MyForm &f, const Model &m)
{
    const Calcoli &c = m.c;
    // Each flow is formed from the per-second mass flow: times 3600 for kg/h, divided by the
    // density for volume, and then by the circuit count.
    const double portglo = m.refrig->Portglo();
    fluidRows(f, {{
        {"Entering temp.[°C]", plain(m.refrig->tingrfl())},
        {"Outlet temp.[°C]", av(m.refrig->tuscfl())},
        {"Mass flow [kg/h]", av(single(portglo * 3600.0))},
        {"Volumetric flow [l/h]", av(single(divide(portglo, c.Denl()) * 3600.0 * 1000.0))},
        {"Flow per circuit[l/h]", av(single(divide(divide(portglo, c.Denl()) * 3600.0, m.batt->Nalim()) * 1000.0))},
        {"Velocity [m/s]", av(c.Ul())},
        {"Coil pressure drop [kPa]", av(c.dpr())},
        {"Total press. drop [kPa]", av(single(double(m.coll->DPcoll()) + c.dpr()))},
    }});
    // A water coil has no saturation pressure row.
    hide(f.lblOutput(33));
    hide(f.lblOutPutB(33));
    put(f.lblOutPutB(43), av(c.cpl()));
    show(f.lblOutPutB(48));
    // The header cell counts Ncoll * 2 collectors, for example "2 x <diameter> mm"; it is empty
    // when Seldiacoll is zero.
    put(f.lblOutPutB(48), m.batt->Seldiacoll() != 0 ? std::to_string(toInteger(c.Ncoll() * 2.0)) + " x "
                                                          + plain(m.coll->DcollExt()) + " mm"
                                                    : std::string());
    put(f.lblOutPutB(50), plain(m.coll->ProfSTD()));
    // With a second point, a poscmbbatacqua of 0 shows the volume cell 57, and 1 or 2 shows the
    // outlet temperature cell 56. Both cells are filled below either way.
    if (m.secondPoint && c.poscmbbatacqua() == 0)
        show(f.lblOutPutB(57));
    else if ((c.poscmbbatacqua() == 1 || c.poscmbbatacqua() == 2) && m.secondPoint)
        show(f.lblOutPutB(56));
    put(f.lblOutPutB(56), av(m.refrig->tuscflx()));
    put(f.lblOutPutB(57), av(c.volx()));
    // The sum of two values that are rounded first: 0.5 stays 0.5 and 12.34 becomes 12.3, so the
    // cell shows 12.8.
    put(f.lblOutPutB(59), plain(single(double(ArrotondaVideo(m.coll->Dpcoll10())) + ArrotondaVideo(m.batt->Dpr10()))));
    show(f.lblOutput(56));
    show(f.lblOutPutB(64));
    put(f.lblOutPutB(64), av(c.AcquaCond()));
}

// Step 11: the refrigerant column of an evaporator.
void evaporatorColumn(MyForm &f, const Model &m)
{
    const Calcoli &c = m.c;
    hide(f.label(QStringLiteral("lblApplicazione")));
    // With a device set, the condensation and sub-cooling cells show "/". Otherwise each goes to
    // tenths first: floor(45.25 * 10 + 0.5) / 10 = 45.3.
    const bool device = c.device() != 0;
    fluidRows(f, {{
        {"T. condensation liq.[°C]", device ? "/" : av(tenths(m.refrig->tcond()))},
        {"Liquid sub-cooling [°C]", device ? "/" : av(tenths(m.refrig->sott()))},
        {"T. evaporation liq. [°C]", av(m.refrig->tevaingr())},
        {"T. evaporation gas [°C]", av(m.refrig->teva())},
        {"Vapor overheating [°C]", av(m.refrig->surr())},
        {"Gas Title [kgv/kg]", av(m.refrig->xi())},
        {"Total flow [kg/h]", av(single(m.refrig->Portglo() * 3600.0))},
        {"Pressure drop [kPa]", av(c.dpr())},
    }});
    put(f.lblOutput(33), "Pressure sat  [bar]");
    // The saturation pressure divided by 100 for the bar row: 350 gives 3.5.
    put(f.lblOutPutB(33), av(single(c.psat() / 100.0)));
    show(f.lblOutput(55));
    show(f.lblOutPutB(62));
    put(f.lblOutPutB(62), av(c.ugas()));
    put(f.lblOutPutB(63), av(c.ugas0()));
    // Cells 48 to 50 read "0" for an evaporator.
    for (int n : {48, 49, 50})
        put(f.lblOutPutB(n), "0");
    show(f.lblOutput(56));
    hide(f.lblOutPutB(59));
    show(f.lblOutPutB(64));
    put(f.lblOutPutB(64), av(c.AcquaCond()));
}

// Step 11: the refrigerant column of a condenser, whose sensible capacity
// is its total capacity.
void condenserColumn(MyForm &f, const Model &m)
{
    Calcoli &c = m.c;
    hide(f.label(QStringLiteral("lblApplicazione")));
    // The calculation's own sensible capacity is set to its total here, before step 16 and any
    // later reader use it.
    c.set_qqsens(c.resa());
    // Rows 29 and 30 are left with a blank caption and an empty cell.
    fluidRows(f, {{
        {"Delta superheating [°C]", av(m.refrig->desurr())},
        {"T. condensing Gas [°C]", av(m.refrig->tcond())},
        {"T. condensing liq. [°C]", av(c.tcusc())},
        {"Delta subcooling [°C]", av(m.refrig->sott())},
        {" ", ""},
        {" ", ""},
        {"Total flow [kg/h]", av(single(m.refrig->Portglo() * 3600.0))},
        {"Pressure drop [kPa]", av(c.dpr())},
    }});
    put(f.lblOutput(33), "Pressure sat  [bar]");
    put(f.lblOutPutB(33), av(single(c.psat() / 100.0)));
    for (int n : {48, 49, 50})
        put(f.lblOutPutB(n), "0");
    hide(f.lblOutPutB(59));
    // A condenser shows no sensible capacity row.
    hide(f.lblOutPutB(35));
    hide(f.lblOutput(35));
}

// Step 16: capacities and the fluid and air properties.
void capacitiesAndProperties(MyForm &f, const Model &m)
{
    const Calcoli &c = m.c;
    // These run after the fluid column, so a condenser's sensible cell shows the total capacity
    // set there.
    put(f.lblOutPutB(34), av(c.resa()));
    put(f.lblOutPutB(35), av(c.qqsens()));
    put(f.lblOutPutB(46), plain(m.batt->FKCorr()));
    put(f.lblOutPutB(47), plain(m.batt->Lungeqagg()));
    put(f.lblOutPutB(42), av(c.Denl()));
    put(f.lblOutPutB(43), av(c.cpl()));
    // The viscosity uses the scientific mask, like "1.0040E-06".
    put(f.lblOutPutB(44), scientific(c.Viscl()));
    put(f.lblOutPutB(45), av(c.condl()));
    put(f.lblOutPutB(36), av(c.denaria()));
    put(f.lblOutPutB(37), av(c.cparia()));
    put(f.lblOutPutB(38), av(c.tr()));
    put(f.lblOutPutB(39), av(c.xingr()));
    put(f.lblOutPutB(40), av(c.xusc()));
    put(f.lblOutPutB(41), av(c.tmediasup()));
}

// Step 18: the second operating point.
void secondPointCells(MyForm &f, const Model &m)
{
    put(f.lblOutPutB(54), av(m.batt->TariaUsc10()));
    put(f.lblOutPutB(55), av(m.c.urariausc10()));
    // Any type but water puts the second-point drop in cell 59 and hides 58; water puts it in 58.
    if (m.type != "W") {
        put(f.lblOutPutB(59), av(m.batt->Dpr10()));
        hide(f.lblOutPutB(58));
    } else {
        put(f.lblOutPutB(58), av(m.batt->Dpr10()));
    }
    put(f.lblOutPutB(60), av(m.batt->Resa10()));
    put(f.lblOutPutB(61), av(m.c.qqsens10()));
}

// Step 19: the fan block, and the bottom frames stacked under the main block.
void fanBlockAndStacking(MyForm &f, const Model &m, int customerHeight)
{
    // Every top is moved down by the customer block's height: 9840 + 1335 = 11175.
    QWidget *fans = f.frame(QStringLiteral("fraVentil"));
    QWidget *fluidData = f.frame(QStringLiteral("fraUltDati"));
    QWidget *materials = f.frame(QStringLiteral("fraDatiMat"));
    const int top = kFanBlockDesignTop + customerHeight;
    // With the fan (Mass 3) the fan block is filled and placed, and the fluid data go under its
    // height. Otherwise the fluid data take the fan block's top.
    if (m.batt->Mass() == 3) {
        show(fans);
        put(f.lblVentilB(0), plain(m.batt->NumeroFans()) + " x " + m.vent->Nome() + " " + m.vent->Modello());
        put(f.lblVentilB(1), plain(m.vent->PercPa()));
        put(f.lblVentilB(2), plain(m.vent->PercBatt()));
        put(f.lblVentilB(3), plain(m.vent->PercCurva()));
        const std::array<float, 4> flows = {m.vent->Mc1(), m.vent->Mc2(), m.vent->Mc3(), m.vent->Mc4()};
        const std::array<float, 4> pressures = {m.vent->Pa1(), m.vent->Pa2(), m.vent->Pa3(), m.vent->Pa4()};
        for (int i = 0; i < 4; ++i) {
            put(f.lblVentilB(4 + i), plain(flows[i]));
            put(f.lblVentilB(8 + i), plain(pressures[i]));
        }
        f.setTopTw(fans, top);
        f.setTopTw(fluidData, top + f.geometryTw(fans).height());
    } else {
        hide(fans);
        // The materials block is then placed under the fluid data by their recorded top and
        // height, hidden or not.
        f.setTopTw(fluidData, top);
    }
    // Below the fluid data, whether or not they are shown.
    f.setTopTw(materials, f.geometryTw(fluidData).top() + f.geometryTw(fluidData).height());
}

// Step 20: the fin and tube materials.
void materialsBlock(MyForm &f, const Model &m)
{
    put(f.lblMatDatB(0), av(single(m.aletta->Spal() * 1000.0)));
    // Slot 0 is never read. Fin types 1 to 5 pick a caption, and 5 gives an empty text; other
    // values leave the cell as it was.
    static const char *const fins[] = {nullptr, "Alluminium", "Copper", "Painted Alluminium", "Hidrophilic Alluminium", ""};
    const uint8_t fin = m.batt->TypAll();
    if (fin >= 1 && fin <= 5)
        put(f.lblMatDatB(1), fins[fin]);
    put(f.lblMatDatB(2), plain(m.aletta->condal()));
    put(f.lblMatDatB(3), av(single(m.tubi->Sptub() * 1000.0)));
    const std::string &tube = m.tubi->Mattub();
    // The tube codes C, A and S pick a caption; any other code leaves the cell as it was.
    if (tube == "C")
        put(f.lblMatDatB(4), "Copper");
    else if (tube == "A")
        put(f.lblMatDatB(4), "Alluminium");
    else if (tube == "S")
        put(f.lblMatDatB(4), "Steel");
    put(f.lblMatDatB(5), plain(m.tubi->condtubi()));
}

} // namespace

void clCalcComuni::OutputVideo()
{
    // The model reads its parts from the current calculation once, and every step shares it.
    Model m{current()};
    Calcoli &c = m.c;

    // The warning is formed before the window is touched; it also sets the module state's
    // reference temperature.
    const std::string ice = iceWarning(m);
    MyForm &f = myForm();   // the first touch loads the window
    put(f.label(QStringLiteral("lblGhiaccio")), ice);
    put(f.lblOutPutB(3), siglaalCom());
    SheetLabel application = f.label(QStringLiteral("lblApplicazione"));
    // An Applicazione outside 0 to 2 leaves the caption as it was.
    switch (c.Applicazione()) {
    case 0: put(application, "(Generic)"); break;
    case 1: put(application, "(Fan Coil)"); break;
    case 2: put(application, "(Air Handling Unit)"); break;
    default: break;
    }
    // The customer height is kept for the stacking in step 19.
    const int customerHeight = customerBlock(f, m);

    // The second-point cells and the type-bound cells are hidden first. Then the second-point
    // cells are shown: a condenser gets neither 55 nor 61, and an evaporator also gets 63.
    for (int n = 54; n <= 61; ++n)
        hide(f.lblOutPutB(n));
    for (SheetLabel l : {f.lblOutput(55), f.lblOutPutB(62), f.lblOutPutB(63), f.lblOutPutB(64), f.lblOutPutB(48),
                         f.lblOutput(56)})
        hide(l);
    if (m.secondPoint) {
        show(f.lblOutPutB(54));
        if (m.type != "C")
            show(f.lblOutPutB(55));
        for (int n : {58, 59, 60})
            show(f.lblOutPutB(n));
        if (m.type == "E")
            show(f.lblOutPutB(63));
        if (m.type != "C")
            show(f.lblOutPutB(61));
    }

    coilAndAirRows(f, m);
    // With NalimNts equal to 1 the value shows as plain text; otherwise it keeps one decimal from
    // 10 up.
    put(f.lblOutPutB(22), m.batt->NalimNts() == 1 ? plain(m.batt->nts()) : av2(m.batt->nts()));
    pressureRows(f, m);
    SheetLabel fluidTitle = f.lblOutput(59);
    // The trimmed fluid name goes before the caption the label now holds.
    put(fluidTitle, trimmed(m.refrig->Nome()) + fluidTitle.text().toStdString());
    // Any other coil type fills no fluid column.
    if (m.type == "W")
        waterColumn(f, m);
    else if (m.type == "E")
        evaporatorColumn(f, m);
    else if (m.type == "C")
        condenserColumn(f, m);

    static const char *const arrangements[] = {"Counter Flow", "Parallel Flow", "Cross Flow"};
    // An ec above 2 leaves the arrangement cell as it was.
    if (m.batt->ec() <= 2)
        put(f.lblOutPutB(52), arrangements[m.batt->ec()]);
    put(f.lblOutPutB(51), c.d29() != 0 ? "Inclinated Air" : "");
    const std::string media = trimmed(c.Media());
    // A blank Media or "0%" hides cell 53; otherwise the untrimmed text is shown in brackets.
    if (media.empty() || media == "0%") {
        hide(f.lblOutPutB(53));
    } else {
        show(f.lblOutPutB(53));
        put(f.lblOutPutB(53), "(" + c.Media() + ")");
    }
    if (m.secondPoint) {
        show(f.lblOutPutB(65));
        // The change against the second point in per cent: resa 11 and Resa10 10 give (1.1 - 1) *
        // 100 = 10.
        put(f.lblOutPutB(65), av(single((divide(c.resa(), m.batt->Resa10()) - 1.0) * 100.0)));
    } else {
        hide(f.lblOutput(53));
        hide(f.lblOutPutB(65));
    }
    capacitiesAndProperties(f, m);
    put(f.label(QStringLiteral("lbltipoaletta")), m.aletta->TipoAletta());
    // Standard means no spalSTD or sptubSTD given and a named geometry.
    const bool standard = m.batt->spalSTD().empty() && m.batt->sptubSTD().empty() && !m.aletta->Geometria().empty();
    put(f.label(QStringLiteral("lblCalcStd")), standard ? "(STD)" : "");
    // This runs for every rating; without a second point its cells stay hidden from the start.
    secondPointCells(f, m);
    // The customer block was placed in step 4, so the fan block and the frames below can follow
    // its height.
    fanBlockAndStacking(f, m, customerHeight);
    materialsBlock(f, m);

    QWidget *fluidData = f.frame(QStringLiteral("fraUltDati"));
    // The fluid data frame shows only for Posrefr "-01"; its place was already set by the
    // stacking.
    if (m.refrig->Posrefr() != "-01") {
        hide(fluidData);
    } else {
        show(fluidData);
        put(f.lblOutPutB(2), m.refrig->Nome());
    }
    QWidget *materials = f.frame(QStringLiteral("fraDatiMat"));
    // Without vf1 the materials frame is hidden; a non-standard coil shows it. A standard coil
    // leaves the frame's visibility as it was.
    if (!c.vf1())
        hide(materials);
    else if (!m.batt->spalSTD().empty() || !m.batt->sptubSTD().empty() || m.aletta->Geometria().empty())
        show(materials);

    // Returns once the window has been closed.
    f.showModal();
}

} // namespace brumo
