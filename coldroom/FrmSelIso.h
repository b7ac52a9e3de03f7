#pragma once
// The insulation chooser ("Selezione Isolanti"): the insulating materials of
// the catalogue with their conductivity. "&Ok" (or Enter, or a double click
// in the list) makes the chosen row the current material of goIso;
// "&Nuovo" opens the insulation editor.

#include "coldroom/CellForm.h"
#include "platform/VariantArray.h"

class DataGrid;

namespace coldroom {

class FrmSelIso : public CellForm
{
    Q_OBJECT
public:
    explicit FrmSelIso(QWidget *parent = nullptr);

    DataGrid *TG = nullptr;

    // "&Nuovo": the insulation editor; after a new material the list is
    // refilled and stands on its second row.
    void vAddNewIso();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void vCmdClick(int i);
    void vOk();

    VariantArray m_xa;
};

} // namespace coldroom
