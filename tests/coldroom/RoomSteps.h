#pragma once
// What a user does in the room definition window, for the tests of the
// windows that follow it: choosing insulation and product, filling in a
// whole room and confirming it.

#include "ColdRoomFixture.h"

#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmDefCellCong.h"
#include "coldroom/FrmDefCellCons.h"
#include "coldroom/FrmDefPro.h"
#include "coldroom/FrmSelIso.h"
#include "coldroom/LoadModel.h"
#include "platform/DataGrid.h"
#include "shell/StaticTables.h"

#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

// Rows of the sample catalogue the tests choose.
constexpr int kIsoPur = 0;   // "Poliuretano espanso (PUR)", 0.022 W/(m K)
constexpr int kIsoPir = 1;   // "Poliisocianurato (PIR)", 0.023
constexpr int kIsoXps = 2;   // "Polistirene estruso (XPS)", 0.034
constexpr int kCatMeat = 0;  // "Carne": products that may be frozen
constexpr int kRowLamb = 0;  // "Agnello": freezes at -1.9 degC, may be frozen, no daily water
constexpr int kCatFruit = 4; // "Frutta"
constexpr int kRowApples = 7; // "Mele" in "Frutta": fresh only, takes water, freezes at -1.1 degC

// Chooses an insulating material for a surface through the chooser.
inline void chooseIso(coldroom::FrmDefCell &frm, int surface, int row)
{
    onNextModal([row](QDialog &d) {
        auto &sel = dynamic_cast<coldroom::FrmSelIso &>(d);
        sel.TG->setCurrentRow(row);
        sel.Cmd(cmdOk)->click();
    });
    frm.Cmd(surface)->click();
}

inline void chooseProduct(coldroom::FrmDefCell &frm, int category, int row)
{
    frm.Cmb(coldroom::FrmDefCell::cmbCat)->setListIndex(category);
    frm.TG->setCurrentRow(row);
}

// A room a user has filled in completely: 5 x 4 x 3 m, 30 degC and 50 %
// outside, every surface with polyurethane and 30 degC outside, apples.
inline void fillRoom(coldroom::FrmDefCell &frm)
{
    using F = coldroom::FrmDefCell;
    typeInto(frm.Txt(F::txLength), QStringLiteral("5"));
    typeInto(frm.Txt(F::txWidth), QStringLiteral("4"));
    typeInto(frm.Txt(F::txHeight), QStringLiteral("3"));
    typeInto(frm.Txt(F::txTExt), QStringLiteral("30"));
    typeInto(frm.Txt(F::txUrExt), QStringLiteral("50"));
    chooseIso(frm, coldroom::sfWallA, kIsoPur);
    for (int i = 0; i < coldroom::kSurfaceCount; ++i)
        typeInto(frm.Txt(F::txTOut + i), QStringLiteral("30"));
    chooseProduct(frm, kCatFruit, kRowApples);
}

// Fills in the room of fillRoom with an application and a product and
// confirms it: gstCell and gstPro then hold what the next window reads.
inline void defineRoom(int appl, int category, int row)
{
    coldroom::FrmDefCell frm;
    fillRoom(frm);
    chooseProduct(frm, category, row);
    frm.Opt(coldroom::FrmDefCell::opAppl + appl)->setChecked(true);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted);
}

// "Ca&rico ultimo calcolo" and "&Ok" in the room window: the last
// calculation's room confirmed again, for the window that follows.
inline void reloadRoom()
{
    coldroom::FrmDefCell room;
    room.Cmd(coldroom::FrmDefCell::cmdReload)->click();
    room.Cmd(cmdOk)->click();
    ASSERT_EQ(room.result(), QDialog::Accepted);
}

// A room and a product of its own as a user types them in the units in
// force: the same room in metric and in imperial figures.
struct TypedRoom
{
    const char *length, *width, *height, *tOut; // the room and its outside air
    // The product added with "Nuovo prodotto": freezing point, specific heat
    // above and below freezing, latent heat, respiration heat.
    const char *tFreeze, *cpBefore, *cpAfter, *latent, *resp;
};

// Fills in the room of fillRoom with these figures, adds the product to the
// fruit with "Nuovo prodotto" and confirms the room for an application.
inline void defineTypedRoom(int appl, const TypedRoom &t)
{
    using F = coldroom::FrmDefCell;
    using P = coldroom::FrmDefPro;
    F frm;
    fillRoom(frm);
    typeInto(frm.Txt(F::txLength), QString::fromUtf8(t.length));
    typeInto(frm.Txt(F::txWidth), QString::fromUtf8(t.width));
    typeInto(frm.Txt(F::txHeight), QString::fromUtf8(t.height));
    typeInto(frm.Txt(F::txTExt), QString::fromUtf8(t.tOut));
    for (int i = 0; i < coldroom::kSurfaceCount; ++i)
        typeInto(frm.Txt(F::txTOut + i), QString::fromUtf8(t.tOut));
    onNextModal([&t](QDialog &d) {
        auto &pro = dynamic_cast<P &>(d);
        typeInto(pro.Txt(P::txDes), QStringLiteral("Kaki"));
        typeInto(pro.Txt(P::txTConge), QString::fromUtf8(t.tFreeze));
        typeInto(pro.Txt(P::txCpBefore), QString::fromUtf8(t.cpBefore));
        typeInto(pro.Txt(P::txCpAfter), QString::fromUtf8(t.cpAfter));
        typeInto(pro.Txt(P::txLatent), QString::fromUtf8(t.latent));
        typeInto(pro.Txt(P::txResp), QString::fromUtf8(t.resp));
        pro.Cmd(cmdOk)->click();
    });
    frm.Cmd(F::cmdNewPro)->click();
    frm.Opt(F::opAppl + appl)->setChecked(true);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted);
    ASSERT_EQ(gstPro.szDesTra, "KAKI");
}

// A storage room filled in completely: apples at 2 degC and 90 %, loaded at
// 15 degC within 12 h, 50 kg of water a day at 12 degC, 2 persons for 1.5 h,
// 200 W of other load, 10 % of cardboard, 16 compressor hours.
inline void fillStorage(coldroom::FrmDefCellCons &frm)
{
    using C = coldroom::FrmDefCellCons;
    typeInto(frm.Txt(C::txTCell), QStringLiteral("2"));
    typeInto(frm.Txt(C::txUrCell), QStringLiteral("90"));
    typeInto(frm.Txt(C::txTLoad), QStringLiteral("15"));
    typeInto(frm.Txt(C::txHours), QStringLiteral("12"));
    typeInto(frm.Txt(C::txWaterDay), QStringLiteral("50"));
    typeInto(frm.Txt(C::txTWater), QStringLiteral("12"));
    typeInto(frm.Txt(C::txPersons), QStringLiteral("2"));
    typeInto(frm.Txt(C::txHoursStay), QStringLiteral("1.5"));
    typeInto(frm.Txt(C::txOtherLoad), QStringLiteral("200"));
    frm.TG->setCurrentRow(1); // "Cartone"
    typeInto(frm.Txt(C::txPackPct), QStringLiteral("10"));
    typeInto(frm.Txt(C::txCompHours), QStringLiteral("16"));
}

// A freezing room filled in completely: lamb at -30 degC, loaded at 10 degC
// and frozen to -18 degC at its centre, 500 kg in a shift of 8 h, with the
// estimate's frames shown for a sphere of 100 mm in air at 3 m/s.
inline void fillFreezingWithEstimate(coldroom::FrmDefCellCong &frm)
{
    using G = coldroom::FrmDefCellCong;
    typeInto(frm.Txt(G::txTCell), QStringLiteral("-30"));
    typeInto(frm.Txt(G::txTLoad), QStringLiteral("10"));
    typeInto(frm.Txt(G::txTCoreFin), QStringLiteral("-18"));
    typeInto(frm.Txt(G::txProdDay), QStringLiteral("500"));
    typeInto(frm.Txt(G::txOtherLoad), QStringLiteral("0"));
    typeInto(frm.Txt(G::txHours), QStringLiteral("8"));
    frm.Cmd(G::cmdTurno)->click();
    frm.Opt(G::opSfera)->setChecked(true);
    typeInto(frm.Txt(G::txDim0), QStringLiteral("100"));
    typeInto(frm.Txt(G::txAirVel), QStringLiteral("3"));
}

// Answers the modal dialogs a window opens one after the other, by their
// object name (their class name when they have none), for as long as the
// script lives: each dialog that becomes the
// active modal one gets its act once, even while the act of a dialog
// below it is still running. A dialog its act leaves open is
// closed after a while and the test fails, so a test never hangs.
class ModalScript
{
public:
    using Act = std::function<void(QDialog &)>;

    explicit ModalScript(std::map<QString, Act> acts)
        : m_acts(std::move(acts))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    ~ModalScript() { m_timer.stop(); }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // The names of the dialogs answered, in their order.
    const QStringList &answered() const { return m_answered; }

private:
    void poll()
    {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || std::find(m_done.begin(), m_done.end(), dlg) != m_done.end())
            return;
        const QString name = nameOf(*dlg);
        const auto it = m_acts.find(name);
        if (it == m_acts.end())
            return;
        m_done.emplace_back(dlg);
        m_answered << name;
        QPointer<QDialog> guard(dlg);
        QTimer::singleShot(10000, dlg, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "dialog " << guard->objectName().toStdString() << " left open";
                guard->reject();
            }
        });
        // The act runs from a timer of its own: one that opens dialogs in
        // turn (a window's "&Ok" with its sheet) leaves this poll free to
        // answer them, as a timer never fires again inside its own slot.
        QTimer::singleShot(0, dlg, [act = it->second, guard] {
            if (guard)
                act(*guard);
        });
    }

    static QString nameOf(const QDialog &dlg)
    {
        if (!dlg.objectName().isEmpty())
            return dlg.objectName();
        return QString::fromLatin1(dlg.metaObject()->className()).section(QStringLiteral("::"), -1);
    }

    std::map<QString, Act> m_acts;
    QTimer m_timer;
    std::vector<QPointer<QDialog>> m_done; // the dialogs answered
    QStringList m_answered;
};

// The customer dialog answered with a reference.
inline ModalScript::Act answerCustomer(const QString &customer)
{
    return [customer](QDialog &d) {
        auto &cus = dynamic_cast<Form &>(d);
        typeInto(cus.Txt(0), customer);
        cus.Cmd(cmdOk)->click();
    };
}
