/*
 * Gives each test a Calcoli already holding a finished rating's inputs and results, without
 * running a rating, so output code can be checked against fixed figures. SetUp brings up the
 * library base first, fixes the decimal separator, then creates and fills the calculation;
 * TearDown undoes these in reverse order.
 */
#pragma once
// A Calcoli whose result properties are set by hand as a rating leaves
// them: a chilled-water coil of geometry 1022 (3/8" tubes, 25 x 21.65 mm),
// 24 tubes x 4 rows x 1200 mm, 2.5 mm aluminium fins, 16 circuits, cooling
// 6000 m³/h of air from 27 °C 50 % with water 7/12 °C. The figures agree
// with each other as a rating's would (capacity = air side = water side).

#include "../LibraryFixture.h"

#include "coillib/model/Globals.h"
#include "coillib/model/NumberText.h"

class RatedCoilFixture : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // A fixed dot keeps the expected texts the same on any machine locale.
        brumo::text::setDecimalSeparator(".");
        calc = brumo::Calcoli::create();
        setWaterCoil();
    }
    void TearDown() override
    {
        // The calculation is released before the separator and the library base are taken down.
        calc.reset();
        brumo::text::setDecimalSeparator("");
        LibraryFixture::TearDown();
    }

    void setWaterCoil()
    {
        using namespace brumo;
        Calcoli &c = *calc;
        auto al = c.Aletta();
        al->set_dit_st("10");
        al->set_ptr_st("22");
        al->set_Geometria("1022");
        al->set_TipoAletta("1022c");
        al->set_Matale("A");
        al->set_Palt(0.025);
        al->set_Ptr(0.02165);
        al->set_Spal(0.00012);
        al->set_condal(200);
        al->set_Config(1);
        auto tu = c.Tubi();
        tu->set_Dit(0.00935);
        tu->set_Sptub(0.00030);
        tu->set_Mattub("C");
        tu->set_TipoTuboS("Smooth");
        tu->set_condtubi(380);
        auto b = c.Batt();
        b->set_TipoBatt("W");
        b->set_Ntubi(24);
        b->set_nr(4);
        b->set_Lpacco(1200);   // mm
        b->set_pa(2.5);        // mm
        b->set_Nalim(16);
        b->set_nts(6);
        b->set_NalimNts(0);
        // 24 tubes × 4 rows = 96.
        b->set_Ntubiutilizzati(96);
        b->set_ntsalt(0);
        b->set_Volint(7.9);
        b->set_TypAll(1);
        b->set_Mass(0);
        b->set_Portaria(6000);
        // Air mass flow: 6000 m³/h ÷ 3600 × density 1.172 ≈ 1.953 kg/s.
        b->set_Massica(1.953);
        // Face velocity: 1.667 m³/s over 0.6 m (24 × 25 mm) × 1.2 m ≈ 2.31 m/s.
        b->set_Vf(2.31);
        b->set_Tariaingr(27);
        b->set_Urariaingr(50);
        b->set_PatmoAlt(0);
        b->set_Altitudine(0);
        b->set_FKCorr(1);
        b->set_Lungeqagg(0);
        b->set_Seldiacoll(1);
        c.set_Ncoll(1);
        c.set_Applicazione(0);
        auto co = c.Coll();
        co->set_DcollExt(35);
        co->set_ProfSTD(85);
        co->set_DPcoll(3.1);
        auto r = c.Refrig();
        r->set_Nome("Water");
        r->set_Posrefr("01");
        r->set_tingrfl(7);
        r->set_tuscfl(12);
        // Water flow in kg/s: 28400 W ÷ (4193 J/kgK × 5 K) ≈ 1.355.
        r->set_Portglo(1.355);
        c.set_Denl(999.7);
        c.set_cpl(4193);
        c.set_Viscl(1.306e-6);
        c.set_condl(0.5846);
        c.set_A0(51.2);
        c.set_af(0.72);
        c.set_ai(3.384);
        c.set_tariausc(15.8);
        c.set_urariausc(88.1);
        c.set_dpv(62.4);
        c.set_Ul(1.23);
        c.set_dpr(21.1);
        c.set_Media("0.03%");
        c.set_resa(28.4);
        // Sensible part: 1.953 kg/s × 1017 J/kgK × (27 − 15.8) K ≈ 22.3 kW.
        c.set_qqsens(22.3);
        c.set_denaria(1.172);
        c.set_cparia(1017);
        c.set_tr(15.9);
        c.set_xingr(0.01114);
        c.set_xusc(0.00994);
        c.set_tmediasup(11.3);
        // Condensate in kg/h: 1.953 × (0.01114 − 0.00994) × 3600 ≈ 8.44.
        c.set_AcquaCond(8.44);
        // Module-wide state outside the calculation; PtrCalc repeats the fin's Ptr.
        ModuleState &g = globals();
        g.DisposizioneTubi = "Staggered";
        g.PtrCalc = 0.02165f;
    }

    brumo::RefPtr<brumo::Calcoli> calc;
};
