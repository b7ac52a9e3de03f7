// The program with a user's walk through it, for the memory figures of
// bench_startup: it starts as Tovira32 starts (same start-up, same main
// window), then runs the walk a user makes on its own and prints the
// resident memory along the way, one "name=MiB" line each.
//
//   startup_walk walk         "&Calcolo" in the four selection windows, each
//                             sheet previewed and printed, the technical
//                             sheet previewed and printed, a row added to
//                             the cart and its order previewed and printed,
//                             the settings window opened and left
//   startup_walk previews N [print]
//                             one selection's sheet previewed (and printed)
//                             and closed N times
//   startup_walk brine-previews N
//                             the brine-cooler window's sheet previewed and
//                             closed N times after the first as a user does
//                             it on the desktop, by clicks and keys through
//                             the X server: a click on the first row, Alt+S,
//                             Alt+O in the customer dialog (no reference, so
//                             it asks each time), Alt+U in the preview
//   startup_walk brine-windows N
//                             the brine-cooler window opened, calculated and
//                             closed N times
//
// It lies in the program folder under the program's name (bench_startup
// puts it there in a copy of the folder), so it reads that folder's
// configuration and databases. Printing goes where the program's goes: with
// no printer of the configured name, a PDF in the program folder. Messages
// are answered at once, as the recording sink of the tests answers them.

#include "coldroom/Openers.h"
#include "platform/DataGrid.h"
#include "platform/GuardedApplication.h"
#include "platform/RecordingMessageSink.h"
#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "selection/Openers.h"
#include "selection/ProgramFiles.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmMain.h"
#include "shell/FrmSetup.h"
#include "shell/PrtForm.h"
#include "shell/ShellOpeners.h"
#include "shell/Startup.h"
#include "support/UserInput.h"
#include "XUserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A figure of /proc/self/status in MiB ("VmRSS", "RssAnon", ...).
double statusMiB(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The resident memory, with its anonymous part (the heap and the like)
// apart from the pages of files (code, fonts) and of shared memory (the
// window images the X server shares).
void vReport(const QByteArray &name)
{
    QApplication::processEvents();
    std::printf("%s=%.2f\n", name.constData(), statusMiB("VmRSS"));
    std::printf("%s_anon=%.2f\n", name.constData(), statusMiB("RssAnon"));
    std::printf("%s_file=%.2f\n", name.constData(), statusMiB("RssFile"));
    std::printf("%s_shmem=%.2f\n", name.constData(), statusMiB("RssShmem"));
    std::fflush(stdout);
}

// Picks the entry of a list whose shown text starts with the text.
void vPick(CSelWindow &frm, int list, const char *start)
{
    ComboBox *c = frm.Cmb(list);
    for (int i = 0; i < c->listCount(); ++i)
        if (ComboBox::visiblePart(c->list(i)).startsWith(QString::fromUtf8(start))) {
            vChoose(c, i);
            return;
        }
}

void vTypeIn(CSelWindow &frm, int field, const char *text)
{
    vTypeAndLeave(frm.Txt(field), QString::fromUtf8(text));
}

// The conditions of a selection as a user types them (those of the
// selection windows' own tests), then "&Calcolo".
std::unique_ptr<CSelWindow> frmCalcolo(int window)
{
    std::unique_ptr<CSelWindow> frm;
    switch (window) {
    case 0: frm = std::make_unique<FrmSelAeroe>(); break;
    case 1: frm = std::make_unique<FrmSelConde>(); break;
    case 2: frm = std::make_unique<FrmSelBrine>(); break;
    default: frm = std::make_unique<FrmSelDryCo>(); break;
    }
    vShowActive(frm.get());
    switch (window) {
    case 0:
        vTypeIn(*frm, FrmSelAeroe::txtTCell, "2");
        vTypeIn(*frm, FrmSelAeroe::txtDeltaT, "8");
        vTypeIn(*frm, FrmSelAeroe::txtCapacity, "9");
        vPick(*frm, FrmSelAeroe::cmbRefrig, "R448A");
        break;
    case 1:
        vTypeIn(*frm, FrmSelConde::txtQCond, "40");
        vTypeIn(*frm, FrmSelConde::txtTAria, "32");
        vTypeIn(*frm, FrmSelConde::txtTCond, "47");
        vClick(frm->Opt(FrmSelConde::optNoiseNo));
        break;
    case 2:
        vTypeIn(*frm, FrmSelBrine::txtCapacity, "20");
        vTypeIn(*frm, FrmSelBrine::txtTInFlu, "-8");
        vTypeIn(*frm, FrmSelBrine::txtFlu2, "-4");
        vTypeIn(*frm, FrmSelBrine::txtTAir, "0");
        vPick(*frm, FrmSelBrine::cmbFluCat, "Glicole etilenico");
        vPick(*frm, FrmSelBrine::cmbFlu, "Glicole etilenico 30%");
        break;
    default:
        vTypeIn(*frm, FrmSelDryCo::txtCapacity, "100");
        vTypeIn(*frm, FrmSelDryCo::txtTInFlu, "45");
        vTypeIn(*frm, FrmSelDryCo::txtFlu2, "40");
        vTypeIn(*frm, FrmSelDryCo::txtTAir, "32");
        vClick(frm->Opt(FrmSelDryCo::optNoiseNo));
        break;
    }
    vClick(frm->Cmd(CSelWindow::cmdCalc));
    return frm;
}

// Clicks a button whose action shows a window modally and runs `act` on
// that window once it is up (a window of the kind `T`); a customer dialog
// met first gets a reference (none when `customer` is empty) and "&Ok".
template <typename T>
void vThrough(QAbstractButton *button, const std::function<void(T *)> &act,
              const QString &customer = QStringLiteral("Frigo Nord"))
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, customer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *cus = qobject_cast<shell::FrmDefCus *>(w)) {
                if (!customer.isEmpty())
                    vType(cus->Txt(0), customer);
                vClick(cus->Cmd(cmdOk));
                return;
            }
            if (auto *wanted = qobject_cast<T *>(w)) {
                timer->stop();
                timer->deleteLater();
                act(wanted);
                return;
            }
        }
    });
    timer->start();
    vClick(button);
}

// A preview: printed when asked, then closed with "&Uscita".
void vPreview(shell::PrtForm *prt, bool print)
{
    if (print)
        vClick(prt->Cmd(shell::PrtForm::cmdPrint));
    vClick(prt->Cmd(shell::PrtForm::cmdExit));
}

void vWalk()
{
    for (int window = 0; window < 4; ++window) {
        std::unique_ptr<CSelWindow> frm = frmCalcolo(window);
        if (frm->xaGrid.rowCount() == 0)
            std::printf("window %d: no result\n", window);
        const std::function<void(shell::PrtForm *)> printed = [](shell::PrtForm *prt) { vPreview(prt, true); };
        vThrough(frm->Cmd(CSelWindow::cmdPrint), printed);
        vThrough(frm->Cmd(CSelWindow::cmdTech), printed);
        if (window == 0) {
            // The row goes to the cart, which shows itself; its order is
            // previewed and printed.
            vThrough(frm->Cmd(CSelWindow::cmdCart), std::function<void(shell::FrmCart *)>([printed](shell::FrmCart *cart) {
                         vThrough(cart->Cmd(shell::FrmCart::cmdOrder), printed);
                         vClick(cart->Cmd(shell::FrmCart::cmdExit));
                     }));
        }
    }
    shell::FrmSetup setup;
    vShowActive(&setup);
    vClick(setup.Cmd(cmdExit));
}

void vPreviews(int times, bool print)
{
    std::unique_ptr<CSelWindow> frm = frmCalcolo(0);
    // The first one asks for the customer and loads what every later one
    // shares.
    const std::function<void(shell::PrtForm *)> closed = [print](shell::PrtForm *prt) { vPreview(prt, print); };
    vThrough(frm->Cmd(CSelWindow::cmdPrint), closed);
    vReport("rss_first_preview_MiB");
    for (int i = 0; i < times; ++i)
        vThrough(frm->Cmd(CSelWindow::cmdPrint), closed);
}

// The access key of a button's caption: the letter after "&".
QChar accessKey(const QAbstractButton *button)
{
    const QString text = button->text();
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1) : QChar();
}

// The brine-cooler window's sheet previewed and closed, as a user does it
// again and again on the desktop: every step a real click or key through
// the X server, which the window manager routes, and each taken once the
// window it goes to is the active one and has been up for a moment (drawn):
// a click on the first row, Alt+S, Alt+O in the customer dialog, Alt+U in
// the preview. The memory after the first and after every ten; false when
// a step does not come about within ten seconds.
bool bBrinePreviews(int times)
{
    XUserInput x;
    if (!x.bReady()) {
        std::puts("no X display with the XTest extension");
        return false;
    }
    std::unique_ptr<CSelWindow> frm = frmCalcolo(2);
    enum class Step { Row, Print, Customer, Preview, Closed };
    Step step = Step::Row;
    int done = 0, steady = 0;
    bool ok = true;
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer since;
    since.start();
    // The step is taken once its window has stayed the active one for a
    // few ticks.
    const auto settled = [&steady](bool ready) {
        steady = ready ? steady + 1 : 0;
        return steady >= 4;
    };
    const auto next = [&](Step to) {
        step = to;
        steady = 0;
        since.restart();
    };
    // The customer dialog and the preview are gone once their windows are
    // destroyed, not merely hidden.
    const auto printGone = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<shell::PrtForm *>(w) || qobject_cast<shell::FrmDefCus *>(w))
                return false;
        return true;
    };
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        QWidget *active = QApplication::activeWindow();
        switch (step) {
        case Step::Row: {
            QTableView *view = frm->TG->view();
            const QRect cell = view->visualRect(view->model()->index(0, 1));
            x.vClick(view->viewport()->mapToGlobal(cell.center()));
            next(Step::Print);
            break;
        }
        case Step::Print:
            if (settled(active == frm.get() && frm->TG->currentRow() == 0)) {
                x.vAltKey(accessKey(frm->Cmd(CSelWindow::cmdPrint)));
                next(Step::Customer);
            }
            break;
        case Step::Customer:
            if (auto *cus = qobject_cast<shell::FrmDefCus *>(active); settled(cus != nullptr)) {
                x.vAltKey(accessKey(cus->Cmd(cmdOk)));
                next(Step::Preview);
            }
            break;
        case Step::Preview:
            if (auto *prt = qobject_cast<shell::PrtForm *>(active); settled(prt != nullptr)) {
                x.vAltKey(accessKey(prt->Cmd(shell::PrtForm::cmdExit)));
                next(Step::Closed);
            }
            break;
        case Step::Closed:
            if (settled(printGone())) {
                if (done == 0)
                    vReport("rss_first_preview_MiB");
                else if (done % 10 == 0)
                    vReport(QByteArray("rss_previews_") + QByteArray::number(done) + "_MiB");
                if (done++ == times) {
                    loop.quit();
                    return;
                }
                next(Step::Row);
            }
            break;
        }
        if (since.elapsed() > 10000) {
            std::printf("print %d: step %d did not come about\n", done, int(step));
            ok = false;
            loop.quit();
        }
    });
    tick.start(10);
    loop.exec();
    return ok;
}

// The brine-cooler window opened, calculated and closed, again and again;
// the memory after the first and after every ten.
void vBrineWindows(int times)
{
    frmCalcolo(2)->close();
    vReport("rss_first_window_MiB");
    for (int i = 1; i <= times; ++i) {
        frmCalcolo(2)->close();
        if (i % 10 == 0)
            vReport(QByteArray("rss_windows_") + QByteArray::number(i) + "_MiB");
    }
}

} // namespace

int main(int argc, char **argv)
{
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira32"));
    shell::vRegisterShellOpeners();
    selection::vRegisterOpeners();
    coldroom::vRegisterColdRoomOpeners();
    const QStringList args = QApplication::arguments();
    ScopedRecordingSink sink;
    QElapsedTimer tStart; tStart.start();
    const bool startedOk = shell::bStartUp();
    if (startedOk)
        vRecordProgramFiles(); // as the program does once started
    std::printf("startup_ms=%.2f\n", tStart.nsecsElapsed() / 1e6);
    if (!startedOk) {
        std::puts("the start-up failed");
        return 1;
    }
    shell::FrmMain main;
    main.bLoad();
    vShowActive(&main);
    vReport("rss_start_MiB");
    if (args.value(1) == QLatin1String("previews")) {
        vPreviews(args.value(2).toInt(), args.value(3) == QLatin1String("print"));
        vReport("rss_previews_MiB");
    } else if (args.value(1) == QLatin1String("brine-previews")) {
        if (!bBrinePreviews(args.value(2).toInt()))
            return 1;
    } else if (args.value(1) == QLatin1String("brine-windows")) {
        vBrineWindows(args.value(2).toInt());
    } else {
        vWalk();
        vReport("rss_walk_MiB");
    }
    std::printf("messages=%d\n", sink.count());
    main.close();
    return 0;
}
