#pragma once
// The user-fluid dialog: the name, density, specific heat, conductivity and
// viscosity of a fluid the user defines, edited in gstFluid (metric values,
// shown and typed in the unit system in force). The brine-cooler and
// dry-cooler windows open it when the user-fluid category is chosen.

#include "shell/ShellDialog.h"

namespace shell {

class FrmDefRef : public CShellDialog
{
    Q_OBJECT
public:
    explicit FrmDefRef(QWidget *parent = nullptr);

    // Checks the name and the four values in this order and stops at the
    // first that fails (its message shown, its box emptied and focused).
    // gstFluid takes the entries only when every check passes.
    bool iOn_Check();
    // Closes the dialog when the check passes.
    void vOk() override;
};

// Shows the user-fluid dialog modally over owner. "&Ok" closes it only
// with a valid fluid, stored in gstFluid (giLastCmd 101); "&Uscita" and the
// close box leave gstFluid as it was (giLastCmd 100).
void vShowDefRef(QWidget *owner);

} // namespace shell
