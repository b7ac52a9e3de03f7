// Every window of the shell as built: its controls inside its area without
// overlapping, every caption in the dictionary with its English text, and a
// screenshot in Italian and in English.
#include "ShellDialogFixture.h"

#include "shell/DialogResult.h"
#include "shell/FrmAbout.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmDefRef.h"
#include "shell/FrmDefTrn.h"
#include "shell/FrmFileName.h"
#include "shell/FrmHlp.h"
#include "shell/FrmMiniCfg.h"
#include "shell/FrmSetup.h"
#include "platform/print/Printers.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace shell;

namespace {

struct WindowCase
{
    const char *name;
    std::function<Form *()> make;
    // The control whose English caption the test reads, and that caption.
    std::function<QString(Form &)> probe;
    const char *english;
    // Controls left out of the checks (placed or filled by the window itself).
    std::function<QList<const QWidget *>(Form &)> except = [](Form &) { return QList<const QWidget *>{}; };
};

const WindowCase kaWindows[] = {
    {"customer", [] { return new FrmDefCus; }, [](Form &f) { return f.Lbl(0)->text(); }, "Customer"},
    {"outputfile", [] { return new FrmFileName; }, [](Form &f) { return f.caption(); }, "Output file name"},
    {"shift", [] { return new FrmDefTrn; }, [](Form &f) { return f.Lbl(2)->text(); }, "Sub-cooling"},
    {"userfluid", [] { return new FrmDefRef; }, [](Form &f) { return f.Lbl(3)->text(); }, "Conductivity",
     // The unit labels show the units of the unit system.
     [](Form &f) { return QList<const QWidget *>{f.Lbl(61), f.Lbl(62), f.Lbl(63), f.Lbl(64)}; }},
    {"help", [] { return new FrmHlp; }, [](Form &f) { return f.Lbl(0)->text(); }, "Sorry, help not available",
     // The fallback text starts a little left of the window, as designed.
     [](Form &f) { return QList<const QWidget *>{f.Lbl(0)}; }},
    {"setup", [] { return new FrmSetup; }, [](Form &f) { return f.Lbl(5)->text(); }, "Contact person"},
    {"firstrun", [] { return new FrmMiniCfg; }, [](Form &f) { return f.Lbl(11)->text(); }, "Preferred printer"},
    {"about", [] { return new FrmAbout; }, [](Form &f) { return f.Lbl(5)->text(); }, "Running on:",
     // Its caption, name, version and system are set at load.
     [](Form &f) { return QList<const QWidget *>{&f, f.Lbl(1), f.Lbl(3), f.Lbl(6)}; }},
};

} // namespace

TEST_F(ShellDialogTest, WindowsAreLaidOutAndTranslated)
{
    ScopedInstalledPrinters printers{{QStringLiteral("Ufficio HP LaserJet"), QStringLiteral("PDF")}};
    giContext = 2;
    gflTimeCool = 2.5;
    gflTimeFreeze = 6.25;
    gflTimeSubCool = 1.1;
    gflTimeMin = 9.85;
    // The help window shows its fallback text in both languages.
    QFile::remove(folder.file(QStringLiteral("Img/Help/HlpCond_I.jpg")));
    QFile::remove(folder.file(QStringLiteral("Img/Help/HlpCond_E.jpg")));
    for (const char *lang : {"0", "1"}) {
        setKey("LINGUA", lang);
        vStart();
        const bool english = *lang == '1';
        for (const WindowCase &c : kaWindows) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<Form> frm(c.make());
            frm->show();
            const QList<const QWidget *> except = c.except(*frm);
            EXPECT_EQ(aszLayoutFaults(*frm, except), QStringList());
            if (!english)
                EXPECT_EQ(aszCaptionsNotInDictionary(*frm, except), QStringList());
            else
                EXPECT_EQ(c.probe(*frm).toStdString(), c.english);
            EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("%1_%2").arg(QString::fromUtf8(c.name), english ? "en" : "it")));
            frm->hide();
        }
    }
    EXPECT_EQ(sink.count(), 0);
}
