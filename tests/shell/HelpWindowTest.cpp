// The help window: the picture of the opening window's context in the
// configured language, or the fallback text.
#include "ShellDialogFixture.h"

#include "catalogue/Records.h"
#include "platform/Twips.h"
#include "shell/DialogResult.h"
#include "shell/FrmHlp.h"
#include "shell/ShellOpeners.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

using namespace shell;

// Each context shows its own picture of the configured language; the
// freezing room's window has no caption.
TEST_F(ShellDialogTest, HelpWindowShowsThePictureOfEachContext)
{
    struct Case { int context; const char *italian; const char *english; bool caption; };
    const Case cases[] = {
        {1, "HlpAero_I.jpg", "HlpAero_E.jpg", true},
        {2, "HlpCond_I.jpg", "HlpCond_E.jpg", true},
        {3, "HlpCong_I.jpg", "HlpCong_E.jpg", false},
        {4, "HlpDryC_I.jpg", "HlpDryC_E.jpg", true},
        {8, "HlpBrin_I.jpg", "HlpBrin_E.jpg", true},
    };
    for (const char *lang : {"0", "1"}) {
        setKey("LINGUA", lang);
        vStart();
        const bool english = *lang == '1';
        for (const Case &c : cases) {
            SCOPED_TRACE(c.context);
            giContext = std::int16_t(c.context);
            giLastCmd = 55;
            main->Sts->vSetPanelText(2, QStringLiteral("before"));
            vOnNextModal([&](QWidget *w) {
                auto *frm = qobject_cast<FrmHlp *>(w);
                ASSERT_NE(frm, nullptr);
                const QString name = QString::fromUtf8(english ? c.english : c.italian);
                EXPECT_TRUE(frm->Img(0)->hasPicture());
                EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("Img/Help/") + name));
                EXPECT_FALSE(frm->Img(0)->isHidden());
                EXPECT_TRUE(frm->Lbl(0)->isHidden());
                EXPECT_EQ(frm->caption().isEmpty(), !c.caption);
                if (c.caption) {
                    EXPECT_EQ(frm->caption(), english ? QStringLiteral("Technical sheet")
                                                      : QStringLiteral("Visualizzazione Scheda Tecnica"));
                }
                // Sized at its first activation; the picture fills it.
                EXPECT_EQ(frm->client()->width(), twipsToPx(FrmHlp::kShownWidth));
                EXPECT_EQ(frm->client()->height(), twipsToPx(FrmHlp::kShownHeight));
                EXPECT_EQ(frm->Img(0)->width(), twipsToPx(FrmHlp::kShownWidth - 20));
                EXPECT_TRUE(bSaveShot(frm, QStringLiteral("help_%1_%2").arg(c.context).arg(english ? "en" : "it")));
                frm->close();
            });
            vShowHlp(main.get());
            // The help window records no result and writes no status bar.
            EXPECT_EQ(giLastCmd, 55);
            EXPECT_EQ(szStsTitle(), QStringLiteral("before"));
        }
    }
    EXPECT_EQ(sink.count(), 0);
}

// A missing picture gives the fallback text across the window; a context
// without a help page leaves the window empty.
TEST_F(ShellDialogTest, HelpWindowWithoutItsPicture)
{
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Img/Help/HlpCond_I.jpg"))));
    struct Case { int context; const char *text; };
    const Case cases[] = {{2, "Spiacente Help indisponibile"}, {16, ""}, {0, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        giContext = std::int16_t(c.context);
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmHlp *>(w);
            EXPECT_FALSE(frm->Img(0)->hasPicture());
            EXPECT_EQ(frm->Lbl(0)->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(frm->caption(), QStringLiteral("Visualizzazione Scheda Tecnica"));
            if (*c.text) {
                EXPECT_FALSE(frm->Lbl(0)->isHidden());
                EXPECT_TRUE(frm->Img(0)->isHidden());
                EXPECT_EQ(frm->Lbl(0)->width(), twipsToPx(FrmHlp::kShownWidth - 20));
                EXPECT_TRUE(bSaveShot(frm, QStringLiteral("help_missing_it")));
            }
            // Only the first activation sizes and places the window.
            frm->move(frm->pos() + QPoint(40, 30));
            const QRect placed = frm->geometry();
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(frm, &activate);
            EXPECT_EQ(frm->geometry(), placed);
            frm->close();
        });
        vShowHlp(main.get());
    }
    EXPECT_EQ(sink.count(), 0);
}

// The main window reaches the help window through its opener (before the
// freezing room).
TEST_F(ShellDialogTest, HelpWindowIsTheMainWindowsHelpOpener)
{
    vRegisterShellOpeners();
    giContext = 3;
    QString shown;
    vOnNextModal([&](QWidget *w) {
        shown = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    EXPECT_TRUE(bOpenWnd(Wnd::Hlp, main.get()));
    EXPECT_EQ(shown, QStringLiteral("shell::FrmHlp"));
}
