#pragma once
// The insulation chooser ("Selezione Isolanti"): the insulating materials of
// the catalogue with their conductivity. "&Ok" (or Enter, or a double click
// in the list) makes the chosen row the current material of goIso;
// "&Nuovo" opens the insulation editor.

#include "shell/ShellDialog.h"
#include "platform/VariantArray.h"

class DataGrid;

namespace coldroom {

class FrmSelIso : public shell::CShellDialog
{
    Q_OBJECT
public:
    explicit FrmSelIso(QWidget *parent = nullptr);

    DataGrid *TG = nullptr;

    // "&Nuovo": the insulation editor; after a new material the list is
    // refilled and stands on it.
    void vAddNewIso();

    // "&Ok": the current row becomes the current material.
    void vOk() override;

protected:
    void vCmdClick(int i) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Enter and a double click in the list act as "&Ok".
    void vOkFromList();

    VariantArray m_xa;
};

} // namespace coldroom
