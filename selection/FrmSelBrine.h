#pragma once
// The brine-cooler selection window: a coil with water or glycol inside that
// cools the air of a cold room. The user types the required capacity, the
// fluid's inlet temperature and its outlet temperature or flow, the air
// temperature and humidity, the largest fluid pressure drop and a capacity
// reserve; chooses the fluid, the family -> range -> fin pitch or model ->
// fan speed and circuits, and five options; and presses "&Calcolo" (or
// "Calcolo Fu&ori Catalogo" when the feature mask offers it). The Calcolo
// driver (H2OWindow.h) has the window read and check its inputs
// (bReadInputs), then hands over to the selection (vSelectModels) or to the
// verification of the chosen model (vVerifyModel), which rate candidates
// with the coil library (H2ORating.h) and fill the grid.
//
// Controls: Txt 0 capacity, 1 fluid inlet, 2 fluid outlet temperature or
// flow (as Cmb 0 says), 3 air, 4 humidity (with Chk 0), 5 largest pressure
// drop, 6 reserve. Cmb 1 fluid category, 2 fluid, 3 family, 4 range,
// 13 fin pitch (Selezione), 5 model (Verifica), 6 fan speed, 12 circuits,
// 7..11 options. Cmd 103 "Calcolo Fu&ori Catalogo".

#include "catalogue/SelectionRecords.h"
#include "selection/H2OWindow.h"

// The relative humidity (%) of the air estimated from the air temperature
// and the fluid's inlet and outlet temperatures, when the user gives none.
int16 iUrEstimate(double tAria, double tIn, double tOut);

class FrmSelBrine : public CH2OWindow
{
    Q_OBJECT
public:
    // The controls beyond those of CH2OWindow.
    static constexpr int txtUr = 4;
    static constexpr int txtReserve = 6;
    static constexpr int cmbFam = 3;
    static constexpr int cmbGam = 4;
    static constexpr int cmbItem = 5;
    static constexpr int cmbSpeed = 6;
    static constexpr int cmbScam = 7;
    static constexpr int cmbCarr = 8;
    static constexpr int cmbAlim = 9;
    static constexpr int cmbMoto = 10;
    static constexpr int cmbSbri = 11;
    static constexpr int cmbCirc = 12;
    static constexpr int cmbPasAle = 13;

    explicit FrmSelBrine(QWidget *parent = nullptr);

    // The state of the last calculation; its warnings (iWarn) are kWarnStar,
    // a listed fin pitch is not advised at the air temperature, and kWarnIce.
    const StSelBrine &stSel() const { return m_rec; }

    static const std::vector<CtlSpec> &layout();

protected:
    void vInitForm() override;
    const StSelWater &stWater() const override { return m_rec; }
    StSelWater &stWater() override { return m_rec; }
    bool bFlowGiven() const override { return m_rec.flFluMode == 1; }
    bool bReadInputs() override;
    void vTakeOptions() override;
    // The search, verification and rating of a brine cooler, its grid rows
    // and its printed sheet (selection/BrineSelect.cpp).
    int16 iRateCandidate(StItem &item, StRateRes &res, int16 k, int16 mode) override;
    long lSelect(int16 mode, const RateModelFn &rate) override;
    Verify eVerify(const RateModelFn &rate) override;
    void vFillGridRow(const CRecordset &rs, int row) override;
    void vFillPrtRec(shell::StPrt &rec) override;
    std::pair<QString, QString> techSheetTexts() const override;
    void vOptClick(int i) override;
    void vLoadModels() override;
    void vLoadOptions() override;

private:
    // What the window adds to the clicks of the second-fluid list, the model
    // list and the fan-speed list.
    void vCmbClickBrine(int i);
    void vShowUr(bool visible);

    StSelBrine m_rec;
};
