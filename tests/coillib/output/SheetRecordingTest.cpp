// "Print Form" compared with recordings kept under tests/: every text, line
// and picture of four filled sheets, at the same place, in the same font and
// order as when the recordings were made; and the numbers they print with
// the tolerance record kept beside each recording (SheetQuantities.h).
#include "SheetFixture.h"
#include "SheetQuantities.h"

#include "coillib/output/DisplayText.h"
#include "platform/print/RecordingSurface.h"
#include "support/RecordedPrintText.h"

#include <QDate>
#include <QLocale>

using namespace brumo;
using namespace brumo::output;

using SheetRecording = SheetFixture;

TEST_F(SheetRecording, PrintsAsRecorded)
{
    struct Sheet
    {
        const char *name;
        std::function<void()> setUp;
    } sheets[] = {
        {"water_coil", [] {}},
        {"water_coil_customer_fan_second_point",
         [&] {
             auto b = calc->Batt();
             b->set_CodiceCliente("BC-250/4");
             b->set_VEKCode("1022A2404120025WXX16");
             b->set_Campo1("Cliente: Frigo Nord");
             b->set_Campo3("Commessa 2291");
             b->set_Mass(3);
             b->set_NumeroFans(2);
             b->set_NrReTus(1);
             b->set_Resa10(25);
             b->set_TariaUsc10(16.9);
             b->set_Dpr10(17.25);
             auto v = calc->Vent();
             v->set_Nome("Ziehl");
             v->set_Modello("FN050");
             v->set_PercBatt(10);
             v->set_Mc1(2000);
             v->set_Pa1(180);
             calc->Refrig()->set_Posrefr("-01");
             calc->set_vf1(true);
             calc->Batt()->set_spalSTD("0.15");
             calc->set_Customer("Frigo Nord");
             calc->set_Project("Cella 3 - raffreddamento, un progetto dal nome molto lungo che esce dalla casella");
         }},
        {"evaporator",
         [&] {
             calc->Batt()->set_TipoBatt("E");
             calc->Refrig()->set_Nome("R404A");
             calc->Refrig()->set_teva(-8);
             calc->set_tmediasup(-3.5);
         }},
        {"condenser",
         [&] {
             calc->Batt()->set_TipoBatt("C");
             calc->Refrig()->set_Nome("R404A");
             calc->Refrig()->set_tcond(45);
         }},
    };
    text::setDecimalSeparator(".");
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.name);
        calc = Calcoli::create();
        setWaterCoil();
        s.setUp();
        ScopedPrintRecorder recorder;
        showSheet([&](MyForm &f) { f.Command1(0)->click(); });
        ASSERT_EQ(recorder.count(), 1);
        const QString file = QStringLiteral(TOVIRA_TESTS_DIR "/coillib/output/recorded/%1.txt").arg(QLatin1String(s.name));
        EXPECT_EQ(szCompareRecordedPrint(recorder.last(), file, today), QString());
        EXPECT_EQ(sheetquantities::compare(szRecordedPrintText(recorder.last(), today), file), QString());
    }
}

// The sheet's tolerance record tells a small change of a printed number from
// a large one: the total capacity printed "28.4" may read "28.5" (one unit of
// its last digit, as a hair's change of the value behind it can round), not
// "28.6"; an outlet temperature "15.8" likewise "15.9", not "16".
TEST(SheetQuantities, ANumberMayMoveByItsToleranceAndItsPrintedDigit)
{
    QFile f(QStringLiteral(TOVIRA_TESTS_DIR "/coillib/output/recorded/water_coil.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString print = QString::fromUtf8(f.readAll());
    const QString kept = sheetquantities::record(print);
    ASSERT_TRUE(kept.contains(QStringLiteral("Total capacity [kW] 28.4\n")));
    ASSERT_TRUE(kept.contains(QStringLiteral("Outlet Temp. [°C] 15.8\n")));
    auto with = [&](const char *from, const char *to) {
        QString changed = print;
        changed.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        return sheetquantities::outside(kept, sheetquantities::record(changed));
    };
    EXPECT_TRUE(with("\"28.4\"", "\"28.4\"").isEmpty());
    EXPECT_TRUE(with("\"28.4\"", "\"28.5\"").isEmpty());
    EXPECT_EQ(with("\"28.4\"", "\"28.6\"").size(), 1);
    EXPECT_TRUE(with("\"15.8\"", "\"15.9\"").isEmpty());
    EXPECT_EQ(with("\"15.8\"", "\"16\"").size(), 1);
    EXPECT_EQ(with("\"4878\"", "\"4884\"").size(), 1) << "0.12 % of the fluid's mass flow";
    EXPECT_TRUE(with("\"4878\"", "\"4882\"").isEmpty()) << "0.08 %";
}
