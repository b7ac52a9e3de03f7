// A result and the inputs after it: in the four selection windows, a change
// of anything the rating takes, by whatever door, leaves no result that a
// sheet, a file, a technical sheet or a cart row could pair with the new
// input; a change the rating does not take keeps the result, and every
// output names the product as the window now does.
#include "ResultActionsFixture.h"
#include "SelWindowFixture.h"

#include "platform/RegionalSettings.h"
#include "shell/StaticTables.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace {

// A change a user makes after a "&Calcolo" in one mode.
struct ChangeCase
{
    Kind kind;
    int mode;
    const char *what;
    std::function<void(CSelWindow &w)> change;
};

// The field typed, left with Tab (or, with clickInto, by a click there).
auto typed(int field, const char *text, int clickInto = -1)
{
    return [=](CSelWindow &w) {
        vTypeAndLeave(w.Txt(field), QString::fromUtf8(text), clickInto < 0 ? nullptr : w.Txt(clickInto));
    };
}

// The field typed and, the user still in it, "&Stampa" pressed by its
// access key: the key finds the inputs changed and prints nothing.
auto typing(int field, const char *text)
{
    return [=](CSelWindow &w) {
        vType(w.Txt(field), QString::fromUtf8(text));
        const ModalCloser closer;
        vPressAccessKey(w, w.Cmd(CSelWindow::cmdPrint));
        EXPECT_EQ(closer.opened(), 0);
    };
}

// The entry of the list that starts with the text, picked.
auto picked(int list, const char *start)
{
    return [=](CSelWindow &w) {
        ComboBox *c = w.Cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).startsWith(QString::fromUtf8(start))) {
                vChoose(c, i);
                return;
            }
        ADD_FAILURE() << "no entry " << start;
    };
}

// Another entry of the list than the one it shows, picked.
auto another(int list)
{
    return [=](CSelWindow &w) {
        ComboBox *c = w.Cmb(list);
        ASSERT_GT(c->listCount(), 1);
        vChoose(c, c->listIndex() == 0 ? 1 : 0);
    };
}

// The option button, clicked.
auto clicked(int opt)
{
    return [=](CSelWindow &w) { vClick(w.Opt(opt)); };
}

using A = FrmSelAeroe;
using C = FrmSelConde;
using B = FrmSelBrine;
using D = FrmSelDryCo;

// What the rating takes, window by window, as the conditions of
// ResultActions::enter leave them. An option takes part through its
// capacity factor or materials (the exchanger), through the models its bit
// admits (every option in a Selezione) or when it stops the Calcolo.
const std::vector<ChangeCase> &ratedChanges()
{
    static const std::vector<ChangeCase> cases = {
        {Kind::Aeroe, 0, "room temperature, Tab", typed(A::txtTCell, "3")},
        {Kind::Aeroe, 0, "difference, the user still in it", typing(A::txtDeltaT, "7")},
        {Kind::Aeroe, 0, "capacity, a click into another field", typed(A::txtCapacity, "10", A::txtTCell)},
        {Kind::Aeroe, 0, "minimum number of units", typed(A::txtMinUnit, "2")},
        {Kind::Aeroe, 0, "refrigerant", picked(A::cmbRefrig, "R404A")},
        {Kind::Aeroe, 0, "application", another(A::cmbAppl)},
        {Kind::Aeroe, 0, "family", another(A::cmbFam)},
        {Kind::Aeroe, 0, "exchanger of another capacity", picked(A::cmbScam, "Tubi rame - alette alluminio prev")},
        {Kind::Aeroe, 0, "casing that narrows the models", picked(A::cmbCarr, "Alluminio naturale")},
        {Kind::Aeroe, 0, "fans that stop the Calcolo", picked(A::cmbMoto, "Ventilatori antideflagranti")},
        {Kind::Aeroe, 0, "Verifica", clicked(1)},
        {Kind::Aeroe, 1, "model", another(A::cmbItem)},
        {Kind::Aeroe, 1, "Selezione", clicked(0)},

        {Kind::Conde, 0, "outside air, Tab", typed(C::txtTAria, "30")},
        {Kind::Conde, 0, "condensing temperature, the user still in it", typing(C::txtTCond, "50")},
        {Kind::Conde, 0, "altitude", typed(C::txtAltit, "500")},
        {Kind::Conde, 0, "number of units", typed(C::txtMinUnit, "3")},
        {Kind::Conde, 0, "refrigerant", another(C::cmbRefrig)},
        {Kind::Conde, 0, "range", another(C::cmbModel)},
        {Kind::Conde, 0, "capacity mode", another(C::cmbCapMode)},
        {Kind::Conde, 0, "horizontal air flow", clicked(C::optFlowH)},
        {Kind::Conde, 0, "a noise limit", clicked(C::optNoiseYes)},
        {Kind::Conde, 0, "fans that narrow the models", picked(C::cmbMoto, "Ventilatori elettronici")},
        {Kind::Conde, 1, "model", another(C::cmbModel)},
        {Kind::Conde, 1, "Selezione", clicked(0)},

        {Kind::Brine, 0, "capacity, Tab", typed(B::txtCapacity, "25")},
        {Kind::Brine, 0, "fluid inlet, the user still in it", typing(B::txtTInFlu, "-7")},
        {Kind::Brine, 0, "air temperature", typed(B::txtTAir, "1")},
        {Kind::Brine, 0, "largest pressure drop", typed(B::txtDpMax, "50")},
        {Kind::Brine, 0, "a humidity given other than the estimate rated",
         [](CSelWindow &w) {
             vClick(w.Chk(0));
             vTypeAndLeave(w.Txt(B::txtUr), QStringLiteral("70"));
         }},
        {Kind::Brine, 0, "fluid", another(B::cmbFlu)},
        {Kind::Brine, 0, "fin pitch", another(B::cmbPasAle)},
        {Kind::Brine, 0, "exchanger of other materials", picked(B::cmbScam, "Tubi rame - alette rame")},
        {Kind::Brine, 0, "Verifica", clicked(1)},
        {Kind::Brine, 1, "model", another(B::cmbItem)},

        {Kind::DryCo, 0, "capacity, Tab", typed(D::txtCapacity, "120")},
        {Kind::DryCo, 0, "fluid outlet, the user still in it", typing(D::txtFlu2, "39")},
        {Kind::DryCo, 0, "altitude", typed(D::txtAltitude, "800")},
        {Kind::DryCo, 0, "reserve", typed(D::txtReserve, "5")},
        {Kind::DryCo, 0, "flow instead of the outlet", another(D::cmbFlu2)},
        {Kind::DryCo, 0, "horizontal air flow", clicked(D::optH)},
        {Kind::DryCo, 0, "a noise limit", clicked(D::optNoiseYes)},
        {Kind::DryCo, 0, "supply that narrows the models", picked(D::cmbAlim, "230V / 1ph / 50Hz")},
        {Kind::DryCo, 0, "Verifica", clicked(1)},
        {Kind::DryCo, 1, "model", another(D::cmbModel)},
    };
    return cases;
}

// A change the rating does not take, in a Verifica, with the suffix it adds
// to the product's name: an option the model's own rating ignores, and a
// field typed again to the value it had.
struct NamingCase
{
    Kind kind;
    int list;
    const char *option;
    const char *suffix;
    int field;
    const char *sameValue;
};

const NamingCase kNaming[] = {
    {Kind::Aeroe, A::cmbSbri, "Sbrinamento elettrico", "ED", A::txtTCell, "0.0"},
    {Kind::Conde, C::cmbMoto, "Ventilatori elettronici", "EC", C::txtTAria, "25.00"},
    {Kind::Brine, B::cmbSbri, "Sbrinamento elettrico", "ED", B::txtTAir, "0.0"},
    {Kind::DryCo, D::cmbMoto, "Ventilatori elettronici", "EC", D::txtTAir, "30.0"},
};

// The texts a user types for the value a field shows: the text itself, the
// text without the zeros that end its decimals ("4,0" -> "4",
// "5,000" -> "5", "-4,0" -> "-4", "70,00" -> "70"; "10.153" has none), and
// the text with one zero more ("4,0" -> "4,00", "10.153" -> "10.1530").
QStringList sameValueForms(const QString &shown)
{
    QStringList forms{shown};
    const qsizetype point = std::max(shown.indexOf(u','), shown.indexOf(u'.'));
    if (point < 0)
        return forms;
    forms << shown + u'0';
    QString bare = shown;
    while (bare.endsWith(u'0') && bare.size() > point + 1)
        bare.chop(1);
    if (bare.size() == point + 1)
        bare.chop(1);
    if (bare != shown)
        forms << bare;
    return forms;
}

} // namespace

class ChangedInputs : public ResultActions
{
protected:
    // The grid's rows, cell by cell.
    QStringList gridCells() const
    {
        QStringList cells;
        for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
            for (int c = 0; c < frm->TG->columnCount(); ++c)
                cells << frm->TG->cellText(r, c);
        return cells;
    }

    // "Scheda &Tecnica": the model line of the technical sheet.
    QString techSheetModelLine()
    {
        QString line;
        vOnNextModal([&](QWidget *w) {
            auto *prt = qobject_cast<PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            line = prt->caption(QStringLiteral("F000"));
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        vClick(frm->Cmd(CSelWindow::cmdTech));
        return line;
    }

    // "&Aggiungi al carrello": the options of the row added.
    QString cartOptions()
    {
        clickThroughCustomer(frm->Cmd(CSelWindow::cmdCart), [](QWidget *w) {
            auto *cart = qobject_cast<shell::FrmCart *>(w);
            ASSERT_NE(cart, nullptr);
            vClick(cart->Cmd(shell::FrmCart::cmdExit));
        });
        CRecordset rs;
        EXPECT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szOpt FROM TbCart ORDER BY iRowN DESC"), rs));
        return rs.Eof() ? QString() : rs.Value(QStringLiteral("szOpt")).toString();
    }
};

// After a result, each change of an input the rating takes (a field typed
// and left, or typed and followed by an output's access key; a list's
// entry, an option, a button) empties the grid and hides its buttons:
// neither "&Stampa", "Stampa su &File", "Scheda &Tecnica" nor "&Aggiungi
// al carrello" has a result to act on.
TEST_P(ChangedInputs, AChangeTheRatingTakesLeavesNoResult)
{
    int tried = 0;
    for (const ChangeCase &c : ratedChanges()) {
        if (c.kind != wc().kind)
            continue;
        SCOPED_TRACE(std::string(c.mode == 0 ? "Selezione: " : "Verifica: ") + c.what);
        ++tried;
        open();
        calcolo(c.mode);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(resultButtonsShown().size(), 4);
        c.change(*frm);
        QApplication::processEvents();
        EXPECT_EQ(resultButtonsShown(), QStringList());
        vExpectNoResultLeft(*frm);
    }
    EXPECT_GT(tried, 5);
}

// After a Verifica, an option the rating ignores (it only adds its suffix to
// the product's name) and a field typed again to the value it had keep the
// result; the sheet, the text file, the technical sheet and the cart row
// name the product with the new suffix.
TEST_P(ChangedInputs, AChangeTheRatingIgnoresKeepsTheResultAndEveryOutputNamesIt)
{
    const NamingCase *n = nullptr;
    for (const NamingCase &c : kNaming)
        if (c.kind == wc().kind)
            n = &c;
    ASSERT_NE(n, nullptr);
    open();
    calcolo(1);
    if (HasFatalFailure())
        return;
    const QStringList rows = gridCells();
    const QString suffix = QString::fromUtf8(n->suffix);
    ASSERT_FALSE(frm->Lbl(CSelWindow::kLblSuffix)->text().contains(suffix));

    type(n->field, n->sameValue);
    ASSERT_TRUE(choose(n->list, n->option));
    QApplication::processEvents();
    ASSERT_TRUE(frm->Lbl(CSelWindow::kLblSuffix)->text().contains(suffix));
    EXPECT_EQ(resultButtonsShown().size(), 4);
    EXPECT_EQ(gridCells(), rows);

    EXPECT_TRUE(printedSheet().value(QStringLiteral("F000")).contains(suffix));
    const QStringList lines = writtenFile(QStringLiteral("nome.txt"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) {
        return l.startsWith(gaszGridCap[17]) && l.contains(suffix);
    })) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(techSheetModelLine().contains(suffix));
    EXPECT_TRUE(cartOptions().contains(suffix));
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// After a result, in Italian with metric units and in English with
// imperial ones, in both modes: every field shown retyped with the value it
// shows, in the forms a user types it ("4" over "4,0", "5" over "5,000",
// "-4,0" over "-4,0") and left, keeps the result; so does the same typed
// with the user still in the field and "&Stampa" pressed by its access
// key, and, in the brine window, the humidity box ticked to show the
// humidity the rating used. Every output then acts: the sheet is the one
// printed before, the file and the technical sheet are made, the cart
// takes the row.
TEST_P(ChangedInputs, AValueRetypedAsShownKeepsTheResultAndEveryOutputActs)
{
    struct Language
    {
        const char *lang, *unitSys, *decimal, *thousands;
    };
    for (const Language &l : {Language{"0", "0", ",", "."}, Language{"1", "1", ".", ","}}) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(l.unitSys[0] == '0' ? "metric, " : "imperial, ") + (mode == 0 ? "Selezione" : "Verifica"));
            const ScopedRegionalSettings region(QString::fromUtf8(l.decimal), QString::fromUtf8(l.thousands));
            restart(l.lang, l.unitSys);
            calcolo(mode);
            if (HasFatalFailure())
                return;
            const QStringList rows = gridCells();
            const QMap<QString, QString> sheet = printedSheet();
            ASSERT_FALSE(sheet.isEmpty());
            const auto expectKept = [&](const std::string &what) {
                SCOPED_TRACE(what);
                EXPECT_EQ(resultButtonsShown().size(), 4);
                EXPECT_EQ(gridCells(), rows);
            };

            if (wc().kind == Kind::Brine) {
                vClick(frm->Chk(0));
                QApplication::processEvents();
                ASSERT_TRUE(frm->Txt(FrmSelBrine::txtUr)->isVisible());
                expectKept("humidity box ticked, showing " + frm->Txt(FrmSelBrine::txtUr)->text().toStdString());
            }
            int retyped = 0;
            TextBox *first = nullptr;
            for (const auto &[i, box] : frm->Txt) {
                const QString shown = box->text().trimmed();
                if (!box->isVisible() || !box->isEnabled() || shown.isEmpty())
                    continue;
                first = first ? first : box;
                for (const QString &form : sameValueForms(shown)) {
                    vTypeKeyByKey(box, form);
                    vLeave(box);
                    expectKept("field " + std::to_string(i) + ": " + form.toStdString() + " over " + shown.toStdString());
                    ++retyped;
                }
            }
            EXPECT_GE(retyped, mode == 0 ? 5 : 3);
            ASSERT_NE(first, nullptr);

            // The user still in the field, "&Stampa" by its access key.
            vTypeKeyByKey(first, first->text());
            QMap<QString, QString> byKey;
            vOnNextModal([&](QWidget *w) {
                if (auto *prt = qobject_cast<PrtForm *>(w)) {
                    byKey = sheetTexts(*prt);
                    vClick(prt->Cmd(PrtForm::cmdExit));
                }
            });
            vPressAccessKey(*frm, frm->Cmd(CSelWindow::cmdPrint));
            EXPECT_EQ(byKey, sheet);

            EXPECT_EQ(printedSheet(), sheet);
            // A file of a name not taken yet: no question comes.
            const QString file = QStringLiteral("uguale-%1-%2.txt").arg(QString::fromUtf8(l.unitSys)).arg(mode);
            EXPECT_FALSE(writtenFile(file).isEmpty());
            EXPECT_FALSE(techSheetModelLine().isEmpty());
            const int cart = iCartRows();
            cartOptions();
            EXPECT_EQ(iCartRows(), cart + 1);
            EXPECT_EQ(sink.count(), 0) << sink.texts().join(u'|').toStdString();
        }
    }
}

namespace {

// How the user asks for an output with the focus in a field he has typed.
enum class Door { AccessKey, Click, HandClick };

const struct
{
    const char *name;
    Door door;
} kDoors[] = {
    {"by its access key", Door::AccessKey},
    {"by a click", Door::Click},
    // A user's click: the program sees the press, and what it starts, before
    // the release.
    {"by a click held a moment", Door::HandClick},
};

void vAskOutput(CSelWindow &w, int output, Door door)
{
    QPushButton *button = w.Cmd(output);
    switch (door) {
    case Door::AccessKey:
        vPressAccessKey(w, button);
        break;
    case Door::Click:
        vClick(button);
        break;
    case Door::HandClick: {
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::processEvents();
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        break;
    }
    }
    QApplication::processEvents();
}

// What the user types over the capacity shown: a digit before it ("19,0"
// over "9,0"), a digit after its last decimal ("9,01", which the field
// shows as "9,0" once left, holding 9.01), or the text itself.
enum class Typed { DigitBefore, DigitAfter, Same };

// The field of the capacity a Selezione asks for, in each window: any
// positive value is accepted.
int capacityField(Kind kind)
{
    switch (kind) {
    case Kind::Aeroe: return A::txtCapacity;
    case Kind::Conde: return C::txtQCond;
    case Kind::Brine: return B::txtCapacity;
    case Kind::DryCo: return D::txtCapacity;
    }
    return -1;
}

} // namespace

// After a Selezione, in Italian with metric units and in English with
// imperial ones, the capacity typed with another value (a "1" written before
// or after the one shown: "19,0" or "9,01" over "9,0") and, the user still
// in the field, an
// output asked for by its access key, by a click, or by a click the program
// sees pressed before it is released: each of the four outputs says once, in
// the language in use, that the inputs changed since the Calcolo, opens
// nothing, adds nothing to the cart and leaves no result. The value retyped
// as shown instead: each output acts (opens its window).
TEST_P(ChangedInputs, AnOutputAfterAChangeSaysSoAndOpensNothing)
{
    struct Language
    {
        const char *lang, *unitSys, *decimal, *thousands, *message;
    };
    const Language languages[] = {
        {"0", "0", ",", ".", "I dati sono cambiati dopo il Calcolo: premere Calcolo"},
        {"1", "1", ".", ",", "The data have changed since the Calculation: press Calculation"},
    };
    const int field = capacityField(wc().kind);
    for (const Language &l : languages) {
        const ScopedRegionalSettings region(QString::fromUtf8(l.decimal), QString::fromUtf8(l.thousands));
        restart(l.lang, l.unitSys);
        for (int output : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile}) {
            for (const auto &d : kDoors) {
                for (const Typed typed : {Typed::DigitBefore, Typed::DigitAfter, Typed::Same}) {
                    const bool changed = typed != Typed::Same;
                    SCOPED_TRACE(std::string(l.unitSys[0] == '0' ? "metric, " : "imperial, ") + "output "
                                 + std::to_string(output) + " " + d.name + ", typed " + std::to_string(int(typed)));
                    open();
                    calcolo(0);
                    if (HasFatalFailure())
                        return;
                    TextBox *box = frm->Txt(field);
                    const QString shown = box->text();
                    ASSERT_FALSE(shown.isEmpty());
                    // A click into the field, then the keys.
                    box->setFocus(Qt::MouseFocusReason);
                    QApplication::processEvents();
                    vType(box, typed == Typed::DigitBefore ? u'1' + shown
                                   : typed == Typed::DigitAfter ? shown + u'1'
                                                                : shown);
                    ASSERT_TRUE(box->hasFocus());
                    sink.clear();
                    const int cart = iCartRows();
                    const ModalCloser closer;
                    vAskOutput(*frm, output, d.door);
                    if (changed) {
                        EXPECT_EQ(sink.texts().join(u'|').toStdString(), l.message);
                        EXPECT_EQ(closer.opened(), 0);
                        EXPECT_EQ(iCartRows(), cart);
                        EXPECT_EQ(resultButtonsShown(), QStringList());
                        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
                    } else {
                        EXPECT_EQ(sink.count(), 0) << sink.texts().join(u'|').toStdString();
                        EXPECT_GE(closer.opened(), 1);
                        EXPECT_EQ(resultButtonsShown().size(), 4);
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ChangedInputs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WindowCase> &info) {
                             return std::string(info.param.name);
                         });
