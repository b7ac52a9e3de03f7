#pragma once
// The storage-room window, the second step of a calculation for fresh,
// frozen, long storage and free rooms. It shows the product's data, asks
// the storage conditions, the daily loads, persons, lighting, other load,
// packaging and compressor hours, and on "&Ok" checks them into gstCell,
// computes the loads, keeps the room as the last calculation and shows the
// load sheet; the hourly load is then there for the unit-cooler selection.

#include "foundation/FieldTable.h"
#include "shell/ShellDialog.h"
#include "platform/VariantArray.h"

class DataGrid;

namespace coldroom {

class FrmDefCellCons : public shell::CShellDialog
{
    Q_OBJECT
public:
    // Fields by their index (Txt(i), its caption Lbl(i), its unit Lbl(60 + i)).
    enum : int {
        txTCell = 0,
        txUrCell = 1,
        txTLoad = 2,
        txHours = 3,
        txDensity = 4,
        txCapacity = 5,
        txProdDay = 6,
        txWaterDay = 7,
        txTWater = 8,
        txPersons = 9,
        txHoursStay = 10,
        txLight = 11,
        txOtherLoad = 12,
        txPackPct = 13,
        txProdNet = 14,
        txPackDay = 15,
        txCompHours = 16,
        kFieldCount = 17,
    };
    // Product data: captions Lbl(90 + i), values Lbl(100 + i), units Lbl(80 + i).
    enum : int { lblProCaption = 90, lblProValue = 100, lblProUnit = 80 };
    enum : int { cmdNewImb = 0 };

    explicit FrmDefCellCons(QWidget *parent = nullptr);

    DataGrid *TG = nullptr;

    // Reads, converts, stores, rewrites and checks field k (0..16), or
    // copies product value k (20..25) into the room; true when refused.
    bool iChkFldCons(int k);
    // The "&Ok" sequence; true when a check refused and the window stays
    // open.
    bool iOkCons();

private:
    void vInitFldCons();
    void vShowDefaultsCons();
    void vShowProCons();
    void vShowImbFld();
    void vReloadCons();
    void vCmdClick(int i) override;
    void vLostFocus(int i);
    // The packaging and the net product of the day from the share.
    void vCalcPack();
    // vCalcPack for the share and the daily load the fields hold, when
    // their checks would accept them (nothing said otherwise).
    void vFollowPack();
    bool bPackChosen() const;
    bool bWaterProduct() const;

    VariantArray m_xaImb;
    FieldTable m_fields;
};

} // namespace coldroom
