// The decimal symbol as a user meets it: a capacity typed with "," or "."
// in the unit-cooler window is the same number, whatever the machine's
// locale and the configured symbol, and the sheet prints it with the symbol
// in use.
#include "AeroeWindowFixture.h"

#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/print/RecordingSurface.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"

using F = FrmSelAeroe;

namespace {

// The locale a machine runs with, for the lifetime of the object.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char *name)
        : m_settings(QLocale(QString::fromUtf8(name))), m_previous(setRegionalSettings(&m_settings)) {}
    ~ScopedLocale()
    {
        setRegionalSettings(m_previous);
        setFallbackDecimalSeparator(QString());
    }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    CSystemRegionalSettings m_settings;
    const IRegionalSettings *m_previous;
};

} // namespace

class DecimalSymbolTest : public AeroeWindowTest
{
protected:
    // Clicks "&Stampa", leaves the customer dialog when it comes and runs
    // inspect on the preview.
    void preview(const std::function<void(shell::PrtForm &)> &inspect)
    {
        bool seen = false;
        auto onPreview = [&](QWidget *w) {
            auto *prt = qobject_cast<shell::PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            seen = true;
            inspect(*prt);
        };
        vOnNextModal([&](QWidget *w) {
            if (qobject_cast<shell::FrmDefCus *>(w))
                vOnNextModal(onPreview);
            else
                onPreview(w);
        });
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        EXPECT_TRUE(seen);
    }
};

// "5,5" and "5.5" typed as the capacity are 5.5 kW under the C locale with
// either symbol configured, and under a locale with its own symbol; the
// field shows the symbol in use and the sheet prints 5.5 kW with it.
TEST_F(DecimalSymbolTest, CapacityTypedWithEitherSymbol)
{
    struct Case { const char *locale; const char *configured; const char *inUse; };
    const Case cases[] = {
        {"C", ",", ","},
        {"C", ".", "."},
        {"it_IT", ".", ","},
    };
    for (const Case &c : cases) {
        for (const char *typed : {"5,5", "5.5"}) {
            SCOPED_TRACE(std::string(c.locale) + " / " + c.configured + " / " + typed);
            ScopedLocale machine(c.locale);
            setKey("SEPARATORE DECIMALE", c.configured);
            open();
            const QString sep = QString::fromUtf8(c.inUse);
            ASSERT_EQ(gszDecSep, sep);
            // The field left shows its three decimals.
            const QString capacity = QStringLiteral("5") + sep + QStringLiteral("500");
            conditions(QStringLiteral("2"), QStringLiteral("8"), QString::fromUtf8(typed), QStringLiteral("R448A"));
            EXPECT_EQ(txt(F::txtCapacity)->text(), capacity);
            calcolo();
            EXPECT_EQ(frm->stSel().flCapacity, 5500);
            ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
            // The rows are sized for 5.5 kW, none for 55 kW.
            for (int r = 0; r < frm->xaGrid.rowCount(); ++r) {
                const double kw = flVar(cell(r, 3));
                EXPECT_GT(kw, 4) << cell(r, 1).toStdString();
                EXPECT_LT(kw, 20) << cell(r, 1).toStdString();
                // The catalogue's fin pitch too shows the symbol in use.
                EXPECT_FALSE(cell(r, 2).contains(sep == u',' ? u'.' : u',')) << cell(r, 2).toStdString();
            }
            const QString printed = QStringLiteral("5") + sep + QStringLiteral("500");
            ScopedPrintRecorder printer;
            preview([&](shell::PrtForm &prt) {
                EXPECT_EQ(prt.caption(QStringLiteral("H112")), printed);
                prt.vPrint();
            });
            ASSERT_EQ(printer.count(), 1);
            EXPECT_NE(printer.last().text(printed), nullptr);
            frm.reset();
            shell::vCloseConnections();
        }
    }
}

// A count takes no decimal: "1,5" or "1.5" units typed as the minimum is
// refused as no whole number, with the field's range, never counted as 2
// or joined into 15; nothing is listed.
TEST_F(DecimalSymbolTest, DecimalInACountIsRefused)
{
    open();
    for (const char *typed : {"1,5", "1.5"}) {
        SCOPED_TRACE(typed);
        conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
        vType(txt(F::txtMinUnit), QString::fromUtf8(typed));
        EXPECT_EQ(txt(F::txtMinUnit)->text(), QStringLiteral("1") + gszDecSep + QStringLiteral("5"));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.texts(),
                  QStringList{QStringLiteral("Numero intero richiesto: 1 <= Minimo numero di unità in cella <= 14")});
        EXPECT_EQ(txt(F::txtMinUnit)->text(), QString());
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    }
}
