/*
 * Shows one help picture in a window that holds a picture box and a large centred message label.
 * The constructor hides the picture and loads the one for giContext. vLoadHlpPicture then either
 * hides the label once the picture loads or puts the unavailable message in it. On the first
 * activation, vOnActivate enlarges the window to its shown size and shows the picture only if one
 * loaded.
 */
#include "shell/FrmHlp.h"

#include "catalogue/Records.h"
#include "foundation/Dictionary.h"
#include "foundation/SystemInfo.h"
#include "platform/AppFolder.h"
#include "platform/Twips.h"
#include "shell/DialogResult.h"

#include <QFont>
#include <QLabel>
#include <QLayout>

namespace shell {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::Image, 0, 0, 0, 3855, 5400},
    {Ctl::Label, 0, -60, 4140, 3915, 1215, ""},
};

// The help picture of a context in the language row, empty for none.
QString szHlpPicture(int iType)
{
    switch (iType) {
    case 1: return gstLng.szAero;
    case 2: return gstLng.szCond;
    case 3: return gstLng.szCong;
    case 4: return gstLng.szDryC;
    case 8: return gstLng.szBrin;
    default: return QString();
    }
}

} // namespace

FrmHlp::FrmHlp(QWidget *parent) : CShellDialog(parent, -1, false)
{
    vLoadForm("FrmHlp", "Visualizzazione Scheda Tecnica", 3855, 5400, kaLayout);
    Img(0)->setStretch(true);
    Img(0)->hide();
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(19.5);
    Lbl(0)->setFont(big);
    Lbl(0)->setAlignment(Qt::AlignCenter);
    Lbl(0)->setWordWrap(true);
    vLoadHlpPicture(giContext);
}

void FrmHlp::vLoadHlpPicture(int iType)
{
    const QString name = szHlpPicture(iType);
    if (iType == 3)
        setCaption(QString());
    if (name.isEmpty())
        return;
    const QString path = QStringLiteral("Img\\Help\\") + name;
    // Both a missing file and a failed load fall through to the message below.
    if (iFileExists(path) && Img(0)->loadPicture(szResolvePath(path))) {
        Lbl(0)->hide();
        return;
    }
    Img(0)->hide();
    Lbl(0)->setText(szTranslate(QStringLiteral("Spiacente Help indisponibile")));
}

void FrmHlp::vOnActivate()
{
    // The client width matches the shown width only after the first resize, so every later
    // activation returns here.
    if (client()->width() == twipsToPx(kShownWidth))
        return;
    setDesignSize(kShownWidth, kShownHeight);
    move(twipsToPx(800), twipsToPx(400));
    const QRect area = twipsRect(10, 10, kShownWidth - 20, kShownHeight - 20);
    if (Img(0)->geometry().width() != area.width()) {
        Img(0)->setGeometry(area);
        // A window without a picture for its context stays empty.
        if (Img(0)->hasPicture())
            Img(0)->show();
    }
    Lbl(0)->resize(area.width(), Lbl(0)->height());
}

void vShowHlp(QWidget *owner)
{
    FrmHlp frm(owner);
    frm.exec();
}

} // namespace shell
