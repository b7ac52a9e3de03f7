#pragma once
// The output-file dialog: the name of the file into which a selection window
// writes its result list. The name is taken as typed (trimmed); the window
// that writes the file resolves it.

#include "shell/ShellDialog.h"

#include <QString>

// The name of the output file, trimmed.
extern QString gszOutFile;

namespace shell {

class FrmFileName : public CShellDialog
{
    Q_OBJECT
public:
    explicit FrmFileName(QWidget *parent = nullptr);

    // Stores the trimmed name; closes when it is not empty, otherwise shows
    // "Campo obbligatorio" and stays open with gszOutFile empty.
    void vOk() override;
};

// Shows the output-file dialog modally over owner. giLastCmd is 101 when
// it closed with a name in gszOutFile, 100 when the user left it ("&Uscita"
// or the close box).
void vShowFileName(QWidget *owner);

} // namespace shell
