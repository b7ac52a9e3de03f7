#pragma once
// The brine-cooler selection window: a coil with water or glycol inside that
// cools the air of a cold room. The user types the required capacity, the
// fluid's inlet temperature and its outlet temperature or flow, the air
// temperature and humidity, the largest fluid pressure drop and a capacity
// reserve; chooses the fluid, the family -> range -> fin pitch or model ->
// fan speed and circuits, and five options; and presses "&Calcolo" (or
// "Calcolo Fu&ori Catalogo" when the feature mask offers it). vCalcolo checks
// the fields and hands over to the selection (vSelectModels) or to the
// verification of the chosen model (vVerifyModel), which rate candidates
// with the coil library (H2ORating.h) and fill the grid.
//
// Controls: Txt 0 capacity, 1 fluid inlet, 2 fluid outlet temperature or
// flow (as Cmb 0 says), 3 air, 4 humidity (with Chk 0), 5 largest pressure
// drop, 6 reserve. Cmb 1 fluid category, 2 fluid, 3 family, 4 range,
// 13 fin pitch (Selezione), 5 model (Verifica), 6 fan speed, 12 circuits,
// 7..11 options. Cmd 103 "Calcolo Fu&ori Catalogo".

#include "catalogue/SelectionRecords.h"
#include "selection/SelWindow.h"

#include <array>

// The relative humidity (%) of the air estimated from the air temperature
// and the fluid's inlet and outlet temperatures, when the user gives none.
int16 iUrEstimate(double tAria, double tIn, double tOut);

class FrmSelBrine : public CSelWindow
{
    Q_OBJECT
public:
    enum : int {
        txtCapacity = 0,
        txtTInFlu = 1,
        txtFlu2 = 2,
        txtTAir = 3,
        txtUr = 4,
        txtDpMax = 5,
        txtReserve = 6,
    };
    enum : int {
        cmbFlu2 = 0,
        cmbFluCat = 1,
        cmbFlu = 2,
        cmbFam = 3,
        cmbGam = 4,
        cmbItem = 5,
        cmbSpeed = 6,
        cmbScam = 7,
        cmbCarr = 8,
        cmbAlim = 9,
        cmbMoto = 10,
        cmbSbri = 11,
        cmbCirc = 12,
        cmbPasAle = 13,
    };
    static constexpr int cmdOutCat = 103;

    explicit FrmSelBrine(QWidget *parent = nullptr);

    // The state of the last calculation and its warnings (kWarnStar: a
    // listed fin pitch is not advised at the air temperature; kWarnIce).
    const StSelBrine &stSel() const { return m_rec; }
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
    // Print and file output of a result (selection/BrineSelect.cpp).
    QStringList aszPrt0Row(int row) const override;
    void vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec) override;
    int16 iTechVariant() const override;
    std::pair<QString, QString> techSheetTexts() const override;
    void vOptClick(int i) override;
    void vLoadModels() override;
    void vLoadOptions() override;

private:
    // Hand-over of the Calcolo driver (selection/BrineSelect.cpp).
    void vSelectModels(int16 mode);
    void vVerifyModel();
    // The grid from "ItmAppo", the fluid column captioned for the fluid mode.
    void vFillGrid();

    void vCmbClickBrine(int i);
    void vShowUr(bool visible);
    // Shows or hides field k with its caption and unit label.
    void vShowRow(int k, bool visible);
    // Ends a Calcolo that failed after the state was reset: the grid goes too.
    void vStop();
    bool iReadFluid();

    StSelBrine m_rec;
    std::array<StOpz, 5> m_aOpz; // the options read at Calcolo time
    int16 m_iWarn = 0;
};
