// "Print Form" compared with recordings kept under tests/: every text, line
// and picture of four filled sheets, at the same place, in the same font and
// order as when the recordings were made.
#include "SheetFixture.h"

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
    }
}
