#pragma once
// The dry-cooler selection window: an outdoor coil that cools process water
// or glycol with air. The user types the required capacity, the fluid's
// inlet temperature and its outlet temperature or flow, the air temperature,
// the largest fluid pressure drop, the altitude, the minimum number of fan
// motors, a capacity reserve and the number of units; chooses the fluid, the
// air-flow direction (H or V), the range (Selezione) or the model with its
// circuits (Verifica), a noise limit (sound pressure at a distance or sound
// power) and three options; and presses "&Calcolo". vCalcolo checks the
// fields and hands over to the selection (vSelectModels) or to the
// verification (vVerifyModel), which rate candidates with the coil library.
//
// Controls: Txt 0 capacity, 1 fluid inlet, 2 fluid outlet temperature or
// flow (as Cmb 0 says), 3 air, 5 largest pressure drop, 6 altitude,
// 7 minimum motors, 8 reserve, 9 sound level, 10 distance, 11 units.
// Cmb 1 fluid category, 2 fluid, 3 range (Selezione) or model (Verifica),
// 4 circuits, 5..7 options. Opt 2/3 noise "No"/"Si", 4/5 sound pressure or
// power, 6/7 air flow "H"/"V". Frm 3 holds the sound fields.

#include "catalogue/SelectionRecords.h"
#include "selection/SelWindow.h"

#include <array>

class FrmSelDryCo : public CSelWindow
{
    Q_OBJECT
public:
    enum : int {
        txtCapacity = 0,
        txtTInFlu = 1,
        txtFlu2 = 2,
        txtTAir = 3,
        txtDpMax = 5,
        txtAltitude = 6,
        txtMinMoto = 7,
        txtReserve = 8,
        txtSonLim = 9,
        txtDistance = 10,
        txtNumUnit = 11,
    };
    enum : int {
        cmbFlu2 = 0,
        cmbFluCat = 1,
        cmbFlu = 2,
        cmbModel = 3, // ranges in Selezione, models in Verifica
        cmbCirc = 4,
        cmbScam = 5,
        cmbAlim = 6,
        cmbMoto = 7,
    };
    enum : int { optNoiseNo = 2, optNoiseYes = 3, optPressure = 4, optPower = 5, optH = 6, optV = 7 };
    static constexpr int cmdOutCat = 103;
    static constexpr int frmSound = 3;

    explicit FrmSelDryCo(QWidget *parent = nullptr);

    // The state of the last calculation and its warnings (kWarnStar: the
    // outlet air is hotter than a listed model's motors allow).
    const StSelDryCo &stSel() const { return m_rec; }
    int16 iCalcMode() const override { return m_rec.iCalcMode; }
    const StSelCommon &stCommon() const override { return m_rec; }
    int16 iWarn() const { return m_iWarn; }

    static const std::vector<CtlSpec> &layout();

    // The Calcolo driver: mode 1 catalogue, 2 out of the catalogue.
    void vCalcolo(int16 mode);

protected:
    void vInitForm() override;
    void vCalcolo() override { vCalcolo(1); }
    // The fluid's outlet temperature or flow is named by its list.
    QString szFieldCaption(int i) const override;
    void vFillGridRow(const CRecordset &rs, int row) override;
    void vFillPrtRec(shell::StPrt &rec) override;
    // Print and file output of a result (selection/DryCoSelect.cpp).
    QStringList aszPrt0Row(int row) const override;
    void vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec) override;
    int16 iTechOrient() const override;
    int16 iTechVariant() const override;
    void vOptClick(int i) override;
    void vOptionMasks(StGam &masks) override;
    void vShowPicture() override;

private:
    // Hand-over of the Calcolo driver (selection/DryCoSelect.cpp).
    void vSelectModels(int16 mode);
    void vVerifyModel();
    // The grid from "ItmAppo", the fluid column captioned for the fluid mode.
    void vFillGrid();

    void vCmbClickDry(int i);
    void vFillModelCbo();
    // The noise limit's fields show exactly while a Selezione asks for one
    // ("Si"): a Verifica, or "No", has no use for them.
    void vShowNoiseFields();
    void vSetAirFlowOpt();
    void vShowRow(int k, bool visible);
    bool iReadFluid();
    void vStop();

    StSelDryCo m_rec;
    std::array<StOpz, 3> m_aOpz; // exchanger, power supply, motors
    int16 m_iWarn = 0;
    // The distance of the sound levels of the rows last copied for printing.
    mutable QString m_szSonDist;
};
