#pragma once
// The product editor ("Nuovo prodotto"): a new product of the current
// category with its freezing point and thermal data. The water content and
// the specific heat below freezing and the latent heat follow from the
// specific heat above freezing; "&Ok" appends the product (its description
// in capitals) to the catalogue in memory, makes it current and leaves it
// in gstPro.

#include "foundation/FieldTable.h"
#include "shell/ShellDialog.h"

#include <limits>

namespace coldroom {

// Product relations: water content W (%) from the specific heat above
// freezing (kJ/(kg K)), and the specific heat below freezing and the latent
// heat (kJ/kg) from W.
double flWaterFromCp(double flCalSp0);
double flCpAfterFromWater(double flWater);
double flLatentFromWater(double flWater);

class FrmDefPro : public shell::CShellDialog
{
    Q_OBJECT
public:
    enum : int {
        txDes = 0,
        txTConge = 1,
        txWater = 2,
        txCpBefore = 3,
        txCpAfter = 4,
        txLatent = 5,
        txResp = 6,
    };

    explicit FrmDefPro(QWidget *parent = nullptr);

    // Reads, converts, stores in gstPro, rewrites and checks field k; true
    // when it was refused.
    bool iChkFldPro(int k);
    // True when the product can be added.
    bool iOn_Check();
    // The checks, then the new product, and the dialog closes.
    void vOk() override;

private:
    void vInitFldPro();
    // After the specific heat above freezing: the water content, and the
    // values that follow from it proposed in their fields (keepTyped: only
    // in the fields that are empty or still hold the editor's proposal; a
    // value the user typed stays), each shown as its field shows a value,
    // with the value held whole behind the rounded text.
    void vCalcDerived(bool keepTyped = false);
    void vCalcCpAfter(double flWater);
    void vCalcLatent(double flWater);
    // True while field i is empty or still shows the value last proposed
    // for it.
    bool bHoldsNoTypedValue(int i, double flProposed) const;

    FieldTable m_fields;
    // The specific heat above freezing the derived values were last
    // proposed for, and the values proposed (none yet: NaN).
    double m_flCpProposed = std::numeric_limits<double>::quiet_NaN();
    double m_flCpAfterProposed = std::numeric_limits<double>::quiet_NaN();
    double m_flLatentProposed = std::numeric_limits<double>::quiet_NaN();
};

} // namespace coldroom
