// "Ca&rico ultimo calcolo" as a user uses it: a room calculated in the
// storage or the freezing window, brought back through the room window and
// confirmed again without a change. Every field shows what it showed after
// the first "&Ok", and the second "&Ok" gives the same loads to the last
// digit and the same sheet; in Italian with metric units and a decimal
// comma, and in English with imperial units.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"

#include "coldroom/FrmDefCellCong.h"
#include "coldroom/FrmDefCellCons.h"
#include "platform/RegionalSettings.h"
#include "shell/FrmDefTrn.h"
#include "shell/PrtForm.h"

#include <QGroupBox>
#include <QLabel>

#include <optional>

using namespace coldroom;

namespace {

using C = FrmDefCellCons;
using G = FrmDefCellCong;

// The texts of a window's visible fields, by index, as it shows them.
std::map<int, QString> shownFields(Form &frm, int count)
{
    std::map<int, QString> shown;
    for (int i = 0; i < count; ++i)
        if (!frm.Txt(i)->isHidden())
            shown[i] = frm.Txt(i)->text();
    return shown;
}

// The sheet's room, conditions and loads (its H, B and F labels).
using Sheet = std::map<QString, QString>;
ModalScript sheetScript(const char *kind, Sheet &seen)
{
    return ModalScript({
        {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Rossi"))},
        {QString::fromLatin1(kind),
         [&seen](QDialog &d) {
             auto &p = dynamic_cast<shell::PrtForm &>(d);
             for (const auto &l : p.sheet().layout().labels)
                 if (l.name.startsWith(u'H') || l.name.startsWith(u'B') || l.name.startsWith(u'F'))
                     seen[l.name] = p.caption(l.name);
             p.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
}

// The loads a calculation leaves in the room record.
std::vector<double> loads(const StCell &c)
{
    return {c.flCapacity, c.flTimeBase, c.flQTrans, c.flQAirChange, c.flQFans, c.flQProduct, c.flQResp,
            c.flQPack,    c.flQPersons, c.flQLight, c.flQWater,     c.flQOther, c.flQTotal,  c.flQHourly};
}

class RestoreTest : public ColdRoomTest
{
protected:
    // Italian with a decimal comma and metric units, or English with
    // imperial units.
    void startIn(bool imperial)
    {
        m_imperial = imperial;
        if (!imperial)
            m_comma.emplace(QStringLiteral(","), QStringLiteral("."));
        start(imperial ? 1 : 0, imperial ? 1 : 0);
    }
    QString typed(const char *metric, const char *imperial) const
    {
        return QString::fromUtf8(m_imperial ? imperial : metric);
    }

    // The room of fillRoom (5 x 4 x 3 m, 30 degC outside) in the units in
    // force, with lamb, confirmed for an application.
    void defineLambRoom(int appl)
    {
        FrmDefCell room;
        fillRoom(room);
        typeInto(room.Txt(FrmDefCell::txLength), typed("5", "16.404"));
        typeInto(room.Txt(FrmDefCell::txWidth), typed("4", "13.123"));
        typeInto(room.Txt(FrmDefCell::txHeight), typed("3", "9.843"));
        typeInto(room.Txt(FrmDefCell::txTExt), typed("30", "86"));
        for (int i = 0; i < kSurfaceCount; ++i)
            typeInto(room.Txt(FrmDefCell::txTOut + i), typed("30", "86"));
        chooseProduct(room, kCatMeat, kRowLamb);
        room.Opt(FrmDefCell::opAppl + appl)->setChecked(true);
        room.Cmd(cmdOk)->click();
        ASSERT_EQ(room.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    }

    bool m_imperial = false;
    std::optional<ScopedRegionalSettings> m_comma;
};

class StorageRestore : public RestoreTest, public ::testing::WithParamInterface<bool>
{
};

class FreezingRestore : public RestoreTest, public ::testing::WithParamInterface<bool>
{
};

} // namespace

// Lamb stored fresh at a density of 250 kg/m3 and 12 W/m2 of lighting
// (neither the application's default): the restored window shows them,
// not the defaults, with the capacity they give.
TEST_P(StorageRestore, OkOnTheRestoredWindowGivesTheSameResult)
{
    startIn(GetParam());
    defineLambRoom(apFresh);
    std::map<int, QString> shownFirst;
    std::vector<double> first;
    Sheet sheetFirst;
    {
        C frm;
        fillStorage(frm);
        typeInto(frm.Txt(C::txTCell), typed("2", "35.6"));
        typeInto(frm.Txt(C::txTLoad), typed("15", "59"));
        typeInto(frm.Txt(C::txOtherLoad), typed("200", "682"));
        typeInto(frm.Txt(C::txDensity), typed("250", "15.6"));
        typeInto(frm.Txt(C::txLight), typed("12", "3.8"));
        ModalScript script = sheetScript("PrtCelCons", sheetFirst);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        shownFirst = shownFields(frm, C::kFieldCount);
        first = loads(gstCell);
    }
    if (!GetParam()) {
        EXPECT_EQ(shownFirst[C::txDensity], "250,00");
        EXPECT_EQ(shownFirst[C::txLight], "12,0");
        EXPECT_EQ(shownFirst[C::txCapacity], "10500,000"); // 5 x 4 x 3 m x 0.7 x 250 kg/m3
        EXPECT_EQ(shownFirst[C::txHoursStay], "1,5");
    }

    reloadRoom();
    C frm;
    EXPECT_EQ(shownFields(frm, C::kFieldCount), shownFirst);
    EXPECT_EQ(frm.TG->currentRow(), 1);
    Sheet sheetAgain;
    ModalScript script = sheetScript("PrtCelCons", sheetAgain);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    EXPECT_EQ(loads(gstCell), first);
    EXPECT_EQ(sheetAgain, sheetFirst);
    EXPECT_EQ(sink.texts(), QStringList());
}

// A shift estimated for a sphere of lamb, the estimate confirmed into the
// shift: the restored window shows the estimate's inputs again, and the
// shift as the estimate wrote it (two decimals), held whole.
TEST_P(FreezingRestore, OkOnTheRestoredWindowGivesTheSameResult)
{
    startIn(GetParam());
    defineLambRoom(apFreezing);
    std::map<int, QString> shownFirst;
    std::vector<double> first;
    Sheet sheetFirst;
    double estimate = 0;
    {
        G frm;
        typeInto(frm.Txt(G::txTCell), typed("-30", "-22"));
        typeInto(frm.Txt(G::txTLoad), typed("10", "50"));
        typeInto(frm.Txt(G::txTCoreFin), typed("-18", "-0.4"));
        typeInto(frm.Txt(G::txProdDay), typed("500", "1102.3"));
        typeInto(frm.Txt(G::txOtherLoad), typed("150", "512"));
        frm.Cmd(G::cmdTurno)->click();
        frm.Opt(G::opSfera)->setChecked(true);
        frm.Opt(G::opMultiDir)->setChecked(true);
        typeInto(frm.Txt(G::txDim0), typed("100", "3.937"));
        typeInto(frm.Txt(G::txAirVel), typed("3", "9.843"));
        {
            ModalScript trn({{QStringLiteral("FrmDefTrn"), [](QDialog &d) { dynamic_cast<Form &>(d).Cmd(cmdOk)->click(); }}});
            frm.Cmd(G::cmdCalcola)->click();
        }
        estimate = gflTimeMin;
        ASSERT_GT(estimate, 1);
        ModalScript script = sheetScript("PrtCelProc", sheetFirst);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        shownFirst = shownFields(frm, G::kFieldCount);
        first = loads(gstCell);
    }
    EXPECT_EQ(gstCellLast.flHours, estimate);

    reloadRoom();
    G frm;
    EXPECT_EQ(shownFields(frm, G::kFieldCount), shownFirst);
    EXPECT_TRUE(frm.Opt(G::opSfera)->isChecked());
    EXPECT_TRUE(frm.Opt(G::opMultiDir)->isChecked());
    EXPECT_FALSE(frm.Frm(G::frShape)->isHidden());
    Sheet sheetAgain;
    ModalScript script = sheetScript("PrtCelProc", sheetAgain);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    EXPECT_EQ(gstCell.flHours, estimate);
    EXPECT_EQ(loads(gstCell), first);
    EXPECT_EQ(sheetAgain, sheetFirst);
    EXPECT_EQ(sink.texts(), QStringList());
}

// A shift typed rather than estimated, after a restored room whose
// calculation had the estimate: the user hides the estimate, types 8 h and
// confirms. Restored in its turn, that calculation comes back without the
// estimate, so "&Ok" gives its own sheet (no shape, air flow or product
// properties of the earlier estimate); opened again, the estimate offers
// the product's frozen conductivity and specific weight, as a new window
// does, not the zeros or the earlier values of the record.
TEST_P(FreezingRestore, ACalculationWithoutTheEstimateComesBackWithoutIt)
{
    startIn(GetParam());
    defineLambRoom(apFreezing);
    QString offeredCond, offeredWeight;
    {
        G fresh;
        offeredCond = fresh.Txt(G::txCondFrozen)->text();
        offeredWeight = fresh.Txt(G::txSpecWeight)->text();
    }
    ASSERT_FALSE(offeredCond.isEmpty());
    ASSERT_FALSE(offeredWeight.isEmpty());
    const auto fillShift = [this](G &frm) {
        typeInto(frm.Txt(G::txTCell), typed("-30", "-22"));
        typeInto(frm.Txt(G::txTLoad), typed("10", "50"));
        typeInto(frm.Txt(G::txTCoreFin), typed("-18", "-0.4"));
        typeInto(frm.Txt(G::txProdDay), typed("500", "1102.3"));
        typeInto(frm.Txt(G::txHours), typed("8", "8"));
    };
    {
        G frm;
        fillShift(frm);
        frm.Cmd(G::cmdTurno)->click();
        frm.Opt(G::opSfera)->setChecked(true);
        frm.Opt(G::opMultiDir)->setChecked(true);
        typeInto(frm.Txt(G::txDim0), typed("100", "3.937"));
        typeInto(frm.Txt(G::txAirVel), typed("3", "9.843"));
        typeInto(frm.Txt(G::txCondFrozen), typed("1.2", "0.6933"));
        Sheet withEstimate;
        ModalScript script = sheetScript("PrtCelProc", withEstimate);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    }
    reloadRoom();
    Sheet typedShift;
    std::vector<double> first;
    {
        G frm;
        ASSERT_FALSE(frm.Frm(G::frShape)->isHidden());
        frm.Cmd(G::cmdTurno)->click(); // the estimate hidden: the shift typed
        ASSERT_TRUE(frm.Frm(G::frShape)->isHidden());
        typeInto(frm.Txt(G::txHours), typed("8", "8"));
        ModalScript script = sheetScript("PrtCelProc", typedShift);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        first = loads(gstCell);
    }
    EXPECT_EQ(typedShift.at(QStringLiteral("B070")), QString());
    EXPECT_EQ(typedShift.at(QStringLiteral("H200")), QString());

    reloadRoom();
    {
        G frm;
        EXPECT_TRUE(frm.Frm(G::frShape)->isHidden());
        EXPECT_TRUE(frm.Cmd(G::cmdCalcola)->isHidden());
        Sheet again;
        ModalScript script = sheetScript("PrtCelProc", again);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        EXPECT_EQ(loads(gstCell), first);
        EXPECT_EQ(again, typedShift);
    }
    reloadRoom();
    G frm;
    frm.Cmd(G::cmdTurno)->click();
    EXPECT_EQ(frm.Txt(G::txCondFrozen)->text(), offeredCond);
    EXPECT_EQ(frm.Txt(G::txSpecWeight)->text(), offeredWeight);
    EXPECT_EQ(frm.Txt(G::txDim0)->text(), QString());
    EXPECT_TRUE(frm.Opt(G::opOneDir)->isChecked());
    EXPECT_EQ(sink.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(MetricAndImperial, StorageRestore, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Imperial" : "Metric"; });
INSTANTIATE_TEST_SUITE_P(MetricAndImperial, FreezingRestore, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Imperial" : "Metric"; });
