#pragma once
// What a user does in the room definition window, for the tests of the
// windows that follow it: choosing insulation and product, filling in a
// whole room and confirming it.

#include "ColdRoomFixture.h"

#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmSelIso.h"
#include "coldroom/LoadModel.h"
#include "platform/DataGrid.h"
#include "shell/StaticTables.h"

#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>

#include <map>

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

// Answers the modal dialogs a window opens one after the other, by their
// object name, for as long as the script lives: each dialog that becomes the
// active modal one gets its act once. A dialog its act leaves open is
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
        if (!dlg || dlg == m_last || !dlg->isVisible())
            return;
        const auto it = m_acts.find(dlg->objectName());
        if (it == m_acts.end())
            return;
        m_last = dlg;
        m_answered << dlg->objectName();
        QPointer<QDialog> guard(dlg);
        QTimer::singleShot(10000, dlg, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "dialog " << guard->objectName().toStdString() << " left open";
                guard->reject();
            }
        });
        it->second(*dlg);
    }

    std::map<QString, Act> m_acts;
    QTimer m_timer;
    QPointer<QDialog> m_last;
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
