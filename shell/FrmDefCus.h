#pragma once
// The customer dialog: the customer reference and two note lines that the
// selection and cold-room windows print on their sheets and store with cart
// rows. Opened by a window with giContext set to its product-type code (16:
// a cold-room window, which has no notes).

#include "shell/ShellDialog.h"

#include <QString>

// The customer reference and the two note lines, trimmed.
extern QString gszCustomer;
extern QString gszNote0;
extern QString gszNote1;

namespace shell {

class FrmDefCus : public CShellDialog
{
    Q_OBJECT
public:
    explicit FrmDefCus(QWidget *parent = nullptr);

    // Stores the three texts, trimmed (the notes also when hidden), and
    // closes the dialog.
    void vOk() override;
};

// Shows the customer dialog modally over owner. "&Ok" leaves giLastCmd 101
// and the three texts in gszCustomer, gszNote0 and gszNote1; the close box
// leaves 100 and the texts as they were.
void vShowDefCus(QWidget *owner);

} // namespace shell
