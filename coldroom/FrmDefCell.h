#pragma once
// The room definition window ("Definizione della cella frigo"), the first
// step of every cold-room calculation: the room's dimensions and outside
// air, its location and door traffic, the insulation of its six surfaces,
// the application and the product. "&Ok" stores all of it in gstCell and
// gstPro and closes with giLastCmd 101; the main window then opens the
// storage or the freezing window by the application. "Ca&rico ultimo
// calcolo" brings back the last finished calculation.

#include "shell/ShellDialog.h"
#include "foundation/FieldTable.h"
#include "platform/VariantArray.h"

class DataGrid;

namespace coldroom {

class FrmDefCell : public shell::CShellDialog
{
    Q_OBJECT
public:
    // Fields and buttons by their index.
    static constexpr int txLength = 0;
    static constexpr int txWidth = 1;
    static constexpr int txHeight = 2;
    static constexpr int txTExt = 3;
    static constexpr int txUrExt = 4;
    static constexpr int txIsoDes = 100;   // + surface: material (not typed)
    static constexpr int txTOut = 110;     // + surface: outside temperature
    static constexpr int txIsoThick = 120; // + surface: insulation thickness
    static constexpr int txIsoCond = 130;  // + surface: conductivity
    static constexpr int opInterna = 0;
    static constexpr int opEsterna = 1;
    static constexpr int opScarso = 2;
    static constexpr int opMedio = 3;
    static constexpr int opIntenso = 4;
    static constexpr int opAppl = 5; // + application code 0..5
    static constexpr int cmdNewPro = 6;
    static constexpr int cmdReload = 7;
    static constexpr int cmbCat = 0;

    explicit FrmDefCell(QWidget *parent = nullptr);

    DataGrid *TG = nullptr;

    // Reads, converts, stores, rewrites and checks field k (0..4); true when
    // it was refused.
    bool iChkFldCell(int k);
    // The Ok checks; true when one refused and the window stays open.
    bool iOkCell();
    // Brings back the last finished calculation.
    void vReloadCell();

private:
    void vInitFldCell();
    void vCmdClick(int i) override;
    void vCatClick();
    // Places the product list on the current product of goPro.
    void vShowCurrentProduct();
    void vSurfaceClick(int surface);
    void vSetSurfaceIso(int surface);
    void vCopyTExt();

    VariantArray m_xaPro;
    FieldTable m_fields;
};

} // namespace coldroom
