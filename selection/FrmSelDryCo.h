#pragma once
// The dry-cooler selection window: an outdoor coil that cools process water
// or glycol with air. The user types the required capacity, the fluid's
// inlet temperature and its outlet temperature or flow, the air temperature,
// the largest fluid pressure drop, the altitude, the minimum number of fan
// motors, a capacity reserve and the number of units; chooses the fluid, the
// air-flow direction (H or V), the range (Selezione) or the model with its
// circuits (Verifica), a noise limit (sound pressure at a distance or sound
// power) and three options; and presses "&Calcolo". The Calcolo driver
// (H2OWindow.h) has the window read and check its inputs (bReadInputs),
// then hands over to the selection (vSelectModels) or to the verification
// (vVerifyModel), which rate candidates with the coil library.
//
// Controls: Txt 0 capacity, 1 fluid inlet, 2 fluid outlet temperature or
// flow (as Cmb 0 says), 3 air, 5 largest pressure drop, 6 altitude,
// 7 minimum motors, 8 reserve, 9 sound level, 10 distance, 11 units.
// Cmb 1 fluid category, 2 fluid, 3 range (Selezione) or model (Verifica),
// 4 circuits, 5..7 options. Opt 2/3 noise "No"/"Si", 4/5 sound pressure or
// power, 6/7 air flow "H"/"V". Frm 3 holds the sound fields.

#include "catalogue/SelectionRecords.h"
#include "selection/H2OWindow.h"

class FrmSelDryCo : public CH2OWindow
{
    Q_OBJECT
public:
    // The controls beyond those of CH2OWindow.
    static constexpr int txtAltitude = 6;
    static constexpr int txtMinMoto = 7;
    static constexpr int txtReserve = 8;
    static constexpr int txtSonLim = 9;
    static constexpr int txtDistance = 10;
    static constexpr int txtNumUnit = 11;
    static constexpr int cmbModel = 3; // ranges in Selezione, models in Verifica
    static constexpr int cmbCirc = 4;
    static constexpr int cmbScam = 5;
    static constexpr int cmbAlim = 6;
    static constexpr int cmbMoto = 7;
    enum : int { optNoiseNo = 2, optNoiseYes = 3, optPressure = 4, optPower = 5, optH = 6, optV = 7 };
    static constexpr int frmSound = 3;

    explicit FrmSelDryCo(QWidget *parent = nullptr);

    // The state of the last calculation; its warning (iWarn) is kWarnStar,
    // the outlet air is hotter than a listed model's motors allow.
    const StSelDryCo &stSel() const { return m_rec; }

    static const std::vector<CtlSpec> &layout();

protected:
    void vInitForm() override;
    const StSelWater &stWater() const override { return m_rec; }
    StSelWater &stWater() override { return m_rec; }
    bool bFlowGiven() const override { return m_rec.iFluMode == 1; }
    bool bReadInputs() override;
    void vTakeOptions() override;
    // The search, verification and rating of a dry cooler, its grid rows,
    // its printed sheet and text file (selection/DryCoSelect.cpp).
    int16 iRateCandidate(StItem &item, StRateRes &res, int16 k, int16 mode) override;
    long lSelect(int16 mode, const RateModelFn &rate) override;
    Verify eVerify(const RateModelFn &rate) override;
    void vFillGridRow(const CRecordset &rs, int row) override;
    void vFillPrtRec(shell::StPrt &rec) override;
    QStringList aszPrt0Row(int row) const override;
    void vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec) override;
    int16 iTechOrient() const override;
    void vOptClick(int i) override;
    void vOptionMasks(StGam &masks) override;
    void vShowPicture() override;

private:
    // The click of the range-or-model list: its circuits, picture and options.
    void vCmbClickDry(int i);
    void vFillModelCbo();
    void vSetAirFlowOpt();

    StSelDryCo m_rec;
    // The distance of the sound levels of the rows last copied for printing.
    mutable QString m_szSonDist;
};
