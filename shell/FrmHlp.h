#pragma once
// The help window: the help picture of the window that opened it, chosen
// by giContext (1 unit cooler, 2 condenser, 3 freezing room, 4 dry cooler,
// 8 brine cooler) among the pictures of the configured language (gstLng).
// It has no button and records no result; the user closes it with its
// close box.

#include "shell/ShellDialog.h"

namespace shell {

class FrmHlp : public CShellDialog
{
    Q_OBJECT
public:
    // Designed and first-activation sizes, in twips.
    static constexpr int kShownWidth = 10040;
    static constexpr int kShownHeight = 7840;

    explicit FrmHlp(QWidget *parent = nullptr);

    // Shows the help picture of the context, or "Spiacente Help
    // indisponibile" when its file is missing; a context without a picture
    // leaves the window empty. For the freezing room the caption is empty.
    void vLoadHlpPicture(int iType);

protected:
    // The first activation sizes and places the window and its picture.
    void vOnActivate() override;
};

// Shows the help window for giContext modally over owner.
void vShowHlp(QWidget *owner);

} // namespace shell
