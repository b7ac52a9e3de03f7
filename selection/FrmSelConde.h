#pragma once
// The condenser selection window: the heat to reject (typed, or from the
// refrigerating capacity, the evaporating temperature and the compressor
// type), the outside air and condensing temperatures, the altitude, the
// air-flow orientation and the refrigerant; one list of ranges (Selezione)
// or models (Verifica), a sound limit, three option lists and a minimum
// number of units. "&Calcolo" selects the condensers that meet the heat
// rejection (Selezione) or rates the chosen model (Verifica) and lists them
// in the grid. The outside temperature and the hourly load of the last
// cold-room calculation are taken when the window opens.
//
// Fields: 0 refrigerating capacity (kW), 1 evaporating temperature,
// 2 condenser capacity (kW), 3 outside air temperature, 4 condensing
// temperature, 5 altitude, 6 sound level (dB(A)), 7 distance (m), 8 number of
// units. Lists: 0 capacity mode, 1 compressor, 2 refrigerant, 3 ranges or
// models, 5..7 options. Option buttons: 0/1 Selezione/Verifica, 2/3 noise
// No/Si, 4/5 sound pressure/power, 6/7 air flow H/V.

#include "catalogue/SelectionRecords.h"
#include "selection/SelWindow.h"

class FrmSelConde : public CSelWindow
{
    Q_OBJECT
public:
    enum : int {
        txtQFrig = 0,
        txtTEvap = 1,
        txtQCond = 2,
        txtTAria = 3,
        txtTCond = 4,
        txtAltit = 5,
        txtSonLev = 6,
        txtDistMt = 7,
        txtMinUnit = 8,
    };
    enum : int {
        cmbCapMode = 0,
        cmbCompr = 1,
        cmbRefrig = 2,
        cmbModel = 3,
        cmbScam = 5,
        cmbAlim = 6,
        cmbMoto = 7,
    };
    enum : int {
        optSel = 0,
        optVer = 1,
        optNoiseNo = 2,
        optNoiseYes = 3,
        optPressure = 4,
        optPower = 5,
        optFlowH = 6,
        optFlowV = 7,
    };
    enum : int { frmNoise = 3 };
    static constexpr int kLblCompr = 32;
    static constexpr int kLblNoise = 35;

    explicit FrmSelConde(QWidget *parent = nullptr);

    // The state of the last calculation.
    const StSelConde &stSel() const { return m_rec; }
    int16 iCalcMode() const override { return m_rec.iCalcMode; }
    const StSelCommon &stCommon() const override { return m_rec; }
    // Set when a row of the grid is marked for the motors' temperature.
    bool bTempWarn() const { return m_bTempWarn; }

    static const std::vector<CtlSpec> &layout();

    // The layout of a capacity mode: from the refrigerating capacity
    // (bFromFrig) or from the condenser capacity typed.
    void vSetMode(bool bFromFrig);

protected:
    void vInitForm() override;
    void vCalcolo() override;
    void vTakeOptions() override;
    void vFillGridRow(const CRecordset &rs, int row) override;
    void vOptionMasks(StGam &masks) override;
    void vOptClick(int i) override;
    void vCmbOther(int i) override;
    void vActivate() override;
    void vLoadModels() override;
    void vShowPicture() override;
    void vFillPrtRec(shell::StPrt &rec) override;
    QStringList aszPrt0Row(int row) const override;
    QString szCartOptions() const override;
    int16 iTechOrient() const override { return m_rec.iAirFlow; }

private:
    // The orientation of a chosen range or model: set only when it allows
    // one of the two (bits 1 V, 2 H).
    void vSetAirFlow(int16 bits);
    // Chooses again, after the list was refilled, the range or model that
    // was chosen (when the new list holds it).
    void vKeepChoice(const StGam &gam, const StItem &item);
    void vFocusField2();
    void vCalcSelezione();

    StSelConde m_rec;
    bool m_bTempWarn = false;
};
