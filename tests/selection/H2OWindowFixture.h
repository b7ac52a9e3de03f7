#pragma once
// The brine-cooler and dry-cooler windows after a real start-up of the
// program on a temporary copy of its folder, with the recording message
// sink. The coil library is either the recording stand-in (lib) or, with
// useRealLibrary(), the library of the program folder created by class
// identifier through the copy's registry file.

#include "SelWindowFixture.h"

#include "selection/H2OLibrary.h"
#include "support/RecordingCalcoli.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

#include <cstdlib>

template <typename Frm>
class H2OWindowTest : public SelWindowTest<Frm>
{
protected:
    using Base = SelWindowTest<Frm>;
    using Base::choose;
    using Base::folder;
    using Base::frm;
    using Base::setKey;
    using Base::txt;
    RecordingCalcoli lib;
    RecordingStore &rec = lib.store();

    void SetUp() override
    {
        Base::SetUp();
        setenv("TOVIRA_REGISTRY", folder.file(QStringLiteral("Components.reg")).toUtf8().constData(), 1);
        vSetCalcoli(lib.object());
        rec.results = {{"resa", 8.25}, {"dpr", 30}, {"Coll.DPcoll", 2.5}, {"Refrig.Portglo", 0.5},
                       {"Denl", 1000}, {"Refrig.tuscfl", -3.5}, {"tariausc", 38.5}};
    }
    void TearDown() override
    {
        frm.reset();
        vSetCalcoli(nullptr);
        unsetenv("TOVIRA_REGISTRY");
        vResetFluid(gstFluid);
        Base::TearDown();
    }

    // A Calcolo in which the stand-in refuses every rating: one message for
    // the whole Calcolo, with how many ratings failed of how many and the
    // first refusal; nothing listed.
    void expectEveryRatingRefused()
    {
        Base::calcolo();
        ASSERT_EQ(this->sink.count(), 1) << this->sink.texts().join(QLatin1Char('|')).toStdString();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Nessun prodotto rispondente\nCalcoli non riusciti: (\\d+) / (\\d+)\n"
                                              "Primo errore della libreria: 1028$"))
                .match(this->sink.lastText());
        ASSERT_TRUE(m.hasMatch()) << this->sink.lastText().toStdString();
        EXPECT_GT(rec.calls, 1);
        EXPECT_EQ(m.captured(1).toInt(), rec.calls);
        EXPECT_GE(m.captured(2).toInt(), rec.calls);
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    }

    // The library of the program folder instead of the stand-in.
    void useRealLibrary() { vSetCalcoli(nullptr); }

    // Types a duty of ethylene glycol 30 % (capacity, fluid inlet and
    // outlet or flow, air) as a user would; false when the fluid is missing.
    bool enterGlycolDuty(const char *capacity, const char *tIn, const char *flu2, const char *tAir) const
    {
        vType(txt(Frm::txtCapacity), QString::fromUtf8(capacity));
        vType(txt(Frm::txtTInFlu), QString::fromUtf8(tIn));
        vType(txt(Frm::txtFlu2), QString::fromUtf8(flu2));
        vType(txt(Frm::txtTAir), QString::fromUtf8(tAir));
        return choose(Frm::cmbFluCat, QStringLiteral("Glicole etilenico"))
            && choose(Frm::cmbFlu, QStringLiteral("Glicole etilenico 30%"));
    }
};

// Every shown grid column holds its whole caption, in the language in use.
template <typename W>
void expectCaptionsFit(const W &frm)
{
    const QFontMetrics fm(frm.TG->view()->horizontalHeader()->font());
    for (int c = 0; c < frm.TG->columnCount(); ++c) {
        if (frm.TG->columnHidden(c))
            continue;
        for (const QString &line : frm.TG->columnCaption(0, c).split(QStringLiteral("\r\n")))
            EXPECT_LE(fm.horizontalAdvance(line) + 6, frm.TG->view()->columnWidth(c)) << line.toStdString();
    }
}
