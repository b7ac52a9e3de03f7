// The lists of the selection windows show every catalogue text whole, in
// Italian and English: every option of each kind, family and range, fluid
// category and fluid, and application, as the window's list shows it.
#include "SelWindowFixture.h"

#include "catalogue/ComboItems.h"
#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include <utility>
#include <vector>

namespace {

// The category of the user fluid, which has no list of fluids.
constexpr int16 kUserFluid = 99;

// Lists of a window and what fills them with every text of their kind.
struct Lists
{
    int16 type;
    std::vector<std::pair<int, int16>> options; // list, option kind
    int families = -1;
    int ranges = -1;
    int fluidCategories = -1;
    int fluids = -1;
};

template <typename Frm>
class ListTexts : public SelWindowTest<Frm>
{
protected:
    // In each language: the families and ranges of every family, then every
    // option of each kind in its list, and each fluid category with its
    // fluids; no entry of any list is wider than the list shows.
    void expectListsWhole(const Lists &lists, const QString &shot)
    {
        for (const char *lang : {"0", "1"}) {
            SCOPED_TRACE(lang);
            this->open(lang);
            Frm &frm = *this->frm;
            QStringList faults;
            if (lists.families >= 0)
                vLoadFamCbo(*frm.Cmb(lists.families), lists.type);
            if (lists.ranges >= 0)
                vLoadGamCbo(*frm.Cmb(lists.ranges), lists.type, 0, 0);
            for (const auto &[list, kind] : lists.options)
                vLoadOptCbo(*frm.Cmb(list), kind, 0, 0);
            faults << aszTextsCut(frm);
            if (lists.fluidCategories >= 0) {
                ComboBox &categories = *frm.Cmb(lists.fluidCategories);
                for (int i = 0; i < categories.listCount(); ++i) {
                    // The user fluid's category asks for the fluid instead.
                    if (iCboInt(categories.list(i), 102) == kUserFluid)
                        continue;
                    vChoose(&categories, i);
                    faults << aszTextsCut(frm);
                }
            }
            EXPECT_EQ(faults.join(u'\n').toStdString(), "");
            // The picture shows each option list on its widest entry.
            for (const auto &[list, kind] : lists.options) {
                ComboBox &c = *frm.Cmb(list);
                int widest = 0;
                for (int i = 1; i < c.listCount(); ++i)
                    if (c.itemText(i).size() > c.itemText(widest).size())
                        widest = i;
                c.setCurrentIndex(widest);
            }
            EXPECT_TRUE(bSaveShot(&frm, shot + QStringLiteral("_lists_") + QString::fromLatin1(lang)));
            this->frm.reset();
            shell::vCloseConnections();
        }
    }
};

} // namespace

using AeroeLists = ListTexts<FrmSelAeroe>;
using CondeLists = ListTexts<FrmSelConde>;
using BrineLists = ListTexts<FrmSelBrine>;
using DryCoLists = ListTexts<FrmSelDryCo>;

TEST_F(AeroeLists, EveryEntryShowsWhole)
{
    using F = FrmSelAeroe;
    expectListsWhole({ptAeroe, {{F::cmbScam, 1}, {F::cmbCarr, 2}, {F::cmbAlim, 3}, {F::cmbMoto, 4}, {F::cmbSbri, 5}},
                      F::cmbFam, F::cmbGam},
                     QStringLiteral("aeroe"));
}

TEST_F(CondeLists, EveryEntryShowsWhole)
{
    using F = FrmSelConde;
    expectListsWhole({ptConde, {{F::cmbScam, 1}, {F::cmbAlim, 3}, {F::cmbMoto, 4}}, -1, F::cmbModel},
                     QStringLiteral("conde"));
}

TEST_F(BrineLists, EveryEntryShowsWhole)
{
    using F = FrmSelBrine;
    expectListsWhole({ptBrine,
                      {{F::cmbScam, 1}, {F::cmbCarr, 2}, {F::cmbAlim, 3}, {F::cmbMoto, 4}, {F::cmbSbri, 5}},
                      F::cmbFam, F::cmbGam, F::cmbFluCat, F::cmbFlu},
                     QStringLiteral("brine"));
}

TEST_F(DryCoLists, EveryEntryShowsWhole)
{
    using F = FrmSelDryCo;
    expectListsWhole({ptDryCo, {{F::cmbScam, 1}, {F::cmbAlim, 3}, {F::cmbMoto, 4}}, -1, F::cmbModel, F::cmbFluCat,
                      F::cmbFlu},
                     QStringLiteral("drycooler"));
}
