#pragma once
// The unit-cooler selection window: room temperature, temperature
// difference, evaporating temperature, required capacity, minimum number of
// units, refrigerant and application; the family -> range -> model -> fan
// speed lists and five option lists. "&Calcolo" selects the models that
// meet the capacity (Selezione) or rates the chosen model (Verifica) and
// lists them in the grid. The room temperature and the hourly load of the
// last cold-room calculation are taken when the window opens.
//
// Fields: 0 room temperature, 1 temperature difference, 2 evaporating
// temperature, 3 room humidity (display only), 4 capacity (kW), 5 minimum
// number of units. Lists: 0 refrigerant, 1 family, 2 range, 3 model
// (Verifica), 4 fan speed, 5..9 options, 10 application.

#include "catalogue/SelectionRecords.h"
#include "selection/SelWindow.h"

class FrmSelAeroe : public CSelWindow
{
    Q_OBJECT
public:
    enum : int {
        txtTCell = 0,
        txtDeltaT = 1,
        txtTEvap = 2,
        txtUrCell = 3,
        txtCapacity = 4,
        txtMinUnit = 5,
    };
    enum : int {
        cmbRefrig = 0,
        cmbFam = 1,
        cmbGam = 2,
        cmbItem = 3,
        cmbSpeed = 4,
        cmbScam = 5,
        cmbCarr = 6,
        cmbAlim = 7,
        cmbMoto = 8,
        cmbSbri = 9,
        cmbAppl = 10,
    };
    static constexpr int kLblAppl = 110;

    explicit FrmSelAeroe(QWidget *parent = nullptr);

    // The state of the last calculation.
    const StSelAeroe &stSel() const { return m_rec; }
    int16 iCalcMode() const override { return m_rec.iCalcMode; }
    const StSelCommon &stCommon() const override { return m_rec; }

    // The window's layout and its grid columns (also read by the tests).
    static const std::vector<CtlSpec> &layout();

protected:
    void vInitForm() override;
    void vCalcolo() override;
    void vFillGridRow(const CRecordset &rs, int row) override;
    void vOptClick(int i) override;
    void vTxtLostFocus(int i) override;
    void vFillPrtRec(shell::StPrt &rec) override;
    void vTakeOptions() override;
    std::pair<QString, QString> techSheetTexts() const override;

private:
    // The applications whose room temperatures include t (all of 0..4 when
    // there is none), then the free calculation when the feature mask offers
    // it; the first is chosen. A list already made for t stays as it is.
    void vFillApplications(std::optional<double> t);
    // What follows from the room temperature: the applications for it, and
    // of the temperature difference and the evaporating temperature the one
    // the user typed last stays while the other follows (room minus
    // difference), with the humidity of the difference; once the one typed
    // last is empty (refused, or cleared), the one still shown stays and
    // the emptied one follows. Nothing follows
    // from a field its check would refuse. A temperature that would follow
    // out of its range follows not: the field left (`left`, the room or the
    // one typed last; else the one typed last) is refused with the range and
    // the fields it follows from, and the answer is true.
    bool bFollowRoomTemperature(int left);
    // The room humidity a temperature difference gives, shown in its field
    // (a room handed over with humidity shows it), and returned.
    double flShowHumidity(double flDeltaT);

    StSelAeroe m_rec;
    // The application the sheets name, as the last Calcolo found it.
    QString m_szApplPrt;
    // The room temperature the application list was made for (none: all).
    std::optional<double> m_flApplFor;
    // Of the difference and the evaporating temperature, the one typed last
    // (while it holds a value).
    int m_iTypedTemp = txtDeltaT;
};
