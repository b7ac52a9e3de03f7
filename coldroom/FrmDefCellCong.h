#pragma once
// The freezing and blast-chilling window ("Definizione della cella di
// congelamento"), the second step of a calculation for those two
// applications. It shows the product's data, asks the room and shift
// conditions and, for freezing, on request the product's shape, size, air
// flow and properties for an estimate of the shift's duration. "&Ok"
// checks every field into gstCell, computes the loads over the shift (no
// air-change and no packaging load), keeps the room as the last
// calculation and shows the load sheet.

#include "foundation/FieldTable.h"
#include "shell/ShellDialog.h"

namespace coldroom {

class FrmDefCellCong : public shell::CShellDialog
{
    Q_OBJECT
public:
    // Fields by their index (Txt(i), its caption Lbl(i), its unit Lbl(60 + i)).
    enum : int {
        txTCell = 0,
        txTLoad = 1,
        txTCoreFin = 2,
        txProdDay = 3,
        txOtherLoad = 4,
        txHours = 5,
        txDim0 = 6,
        txDim1 = 7,
        txDim2 = 8,
        txAirVel = 9,
        txCondFrozen = 10,
        txSpecWeight = 11,
        kFieldCount = 12,
    };
    enum : int { opSfera = 0, opCilindro = 1, opPiastra = 2, opOneDir = 3, opMultiDir = 4 };
    enum : int { cmdCalcola = 0, cmdTurno = 1 };
    // Frames: product, room, shift, shape and size, air flow, product
    // properties (the last three form the estimate).
    enum : int { frProduct = 0, frCella = 1, frTurno = 2, frShape = 3, frAirFlow = 4, frProps = 5 };
    // Product data: captions Lbl(90 + i), values Lbl(100 + i), units Lbl(80 + i).
    enum : int { lblProCaption = 90, lblProValue = 100, lblProUnit = 80 };

    explicit FrmDefCellCong(QWidget *parent = nullptr);

    // Reads, converts, stores, rewrites and checks field i (0..11), or
    // copies product value i (20..25) into the room; true when refused.
    bool iChkFldCong(int i);
    // Every check in its order; true at the first refusal.
    bool iChkCong();
    // The checks of the estimate's own fields (shape, dimensions, air flow,
    // product); true at the first refusal.
    bool iChkEstimate();
    // The "&Ok" sequence; true when the window stays open.
    bool iOkCong();
    // "Calcola": the estimate of the shift's duration, offered in the
    // shift-duration dialog; a confirmed estimate becomes the shift.
    void vCalcTurno();

private:
    void vInitFldCong();
    void vShowProCong();
    void vReloadCong();
    void vCmdClick(int i) override;
    void vShapeClick(int i);
    bool bBlast() const;
    bool bEstimateShown() const;
    // Shows or hides the estimate's frames with "Calcola".
    void vShowEstimate(bool shown);

    FieldTable m_fields;
};

} // namespace coldroom
