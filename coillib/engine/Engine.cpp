// The rating driver: the checks, the coil's geometry and surfaces, and the
// nested loops of a rating, from the outside in:
//
//   optimisation loop   re-entered by the automatic tubes per circuit and by
//                       a request of CheckNrRetus to rate again
//   fan-step loop       repeated while the fan balance asks for a step
//   rating attempt      repeated once, dry, when a wet rating shows a dry coil
//   capacity iteration  (CapacityIteration.h)
//
// then the second operating point, the limits check again, the texts, the
// condensed water and the output. Every loop has a named bound. Any run-time
// failure ends the rating with 1024 and, for a caller that asked for
// messages, a box titled "Error Calculate" that shows the phase the rating
// was in.

#include "coillib/engine/Engine.h"

#include "coillib/engine/CapacityIteration.h"
#include "coillib/engine/ErrorMessages.h"
#include "coillib/engine/LimitsCheck.h"
#include "coillib/engine/OutletState.h"
#include "coillib/engine/OutputCalls.h"
#include "coillib/engine/SecondPoint.h"
#include "coillib/engine/UpperVectorState.h"
#include "coillib/model/AirSideDropStep.h"
#include "coillib/model/AirSurfaces.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/CircuitSteps.h"
#include "coillib/model/Failure.h"
#include "coillib/model/FanBalanceStep.h"
#include "coillib/model/GeometryTables.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"
#include "coillib/model/Psychrometrics.h"
#include "coillib/model/RatingState.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <type_traits>

namespace brumo::engine {

namespace {

constexpr int16_t kRated = 0;
constexpr int16_t kBadCircuits = 1004;
constexpr int16_t kRunTimeFailure = 1024;
constexpr int16_t kNoPossibleResult = 1026;
constexpr int16_t kCapacityAboveAir = 1027;
constexpr int16_t kFluidOutOfRange = 1028;
constexpr int16_t kTooManyRows = 1036;
constexpr int16_t kFinNotMade = 1038;
constexpr int16_t kNoFanBalance = 1043;
constexpr int16_t kBadTubeWall = 1045;
constexpr int16_t kAirTooFast = 1052;
constexpr int16_t kFluidTooFast = 1053;

// The fastest air between the fins and the fastest fluid in the tubes a
// coil can have (m/s). Beyond it air is no longer the incompressible gas the
// air-side laws take (Mach 0.3), and a liquid loses tens of bar in every
// metre of tube; coils run at a few metres a second.
constexpr float kFastestFlow = 100.0f;

constexpr const char *kFailureTitle = "Error Calculate";

// Re-entries of the optimisation loop before the rating gives up.
constexpr int kMaxOptimisationRestarts = 1000;
// Fan steps: the balance answers "failed" after its own limit.
constexpr int kMaxFanSteps = fans::kFanMaxSteps + 2;
// Rating attempts per fan step: wet, then at most once dry.
constexpr int kMaxAttempts = 2;

// Answers of the fan balance step.
constexpr uint8_t kFanFailed = fans::fanFailed;
constexpr uint8_t kFanRepeat = fans::fanRepeat;

thread_local bool ratingRunning = false;

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A rating that ends with a result code before it is complete.
struct Ended
{
    int16_t code;
};

class Rating
{
public:
    explicit Rating(Calcoli &calc) : calc(calc), state(startOfRating(globals())) {}

    int16_t run()
    {
        int16_t result = kRated;
        try {
            result = rate();
        } catch (const Ended &e) {
            result = e.code;
        } catch (const CalcError &e) {
            result = failure(e.number(), e.what());
        } catch (const std::exception &e) {
            result = failure(errInvalidCall, e.what());
        }
        finish(result);
        return result;
    }

private:
    Calcoli &calc;
    RatingState state;
    bool published = false;   // the state is in the module variables

    int16_t failure(int number, const std::string &description)
    {
        // The box goes where the error codes' texts go: to a caller that
        // asked for messages. A search rating many candidates reports the
        // failures itself, once.
        try {
            calc.CalcComuni()->MyMsgBox(std::to_string(number) + " " + description + "\n" + state.FaseCalcolo,
                                        msgCritical, kFailureTitle);
        } catch (const std::exception &) {
            // no current object to ask: the code alone tells the caller
        }
        return kRunTimeFailure;
    }

    // Ends the rating with a code whose text the caller may see.
    [[noreturn]] void endWith(int16_t code)
    {
        reportError(calc, code);
        throw Ended{code};
    }

    void finish(int16_t result)
    {
        // Every return leaves the fin geometry and the fluid kind to be
        // loaded again by the next rating.
        try {
            if (result != kRated)
                workingIcon(calc, false);
        } catch (...) {
        }
        calc.Aletta()->set_Nome("");
        calc.Refrig()->set_tiporef("");
        if (!published)
            publish(state, globals());
    }

    // Runs a model step on a copy of the state and takes the copy when the
    // step returns: a fault inside the step leaves the state as it was.
    template <typename Step>
    auto onCopy(Step &&step)
    {
        RatingState copy = state;
        if constexpr (std::is_void_v<decltype(step(copy))>) {
            step(copy);
            state = std::move(copy);
        } else {
            auto answer = step(copy);
            state = std::move(copy);
            return answer;
        }
    }

    int16_t rate();
    void topOfOptimisation();
    void geometry();
    bool fanStep();
    void ratingAttempts();
};

int16_t Rating::rate()
{
    RefPtr<_clBatteria> b = calc.Batt();
    RefPtr<_clCalcComuni> common = calc.CalcComuni();

    // Start.
    calc.Coll()->set_DPcoll(0);
    globals().RefrCaricato.clear();
    calc.set_Media("");
    calc.set_firstloopresa(0.1);
    calc.set_haria(0);   // a rating never takes its air-side coefficient from an earlier one
    workingIcon(calc, true);
    state.CodiceErrore = common->Controlli();
    if (state.CodiceErrore != 0)
        throw Ended{toInteger(state.CodiceErrore)};
    if (b->Seldiacoll() != 1)
        calc.set_Ncoll(1);
    calc.set_Calcol("STD");
    if (b->Flag1() == 0)
        b->set_Ntubi(toInteger(divide(b->Alt1Pacco(), calc.Aletta()->Palt())));
    const int16_t verified = onCopy([&](RatingState &s) { return circuits::verifica(s, calc.BlackBox()); });
    if (!calc.vf1() || !calc.Aletta()->Geometria().empty()) {
        state.CodiceErrore = ControlloLimiti(calc);
        if (state.CodiceErrore != 0)
            throw Ended{toInteger(state.CodiceErrore)};
    }
    state.StatoOttimizzazione = circuits::Optimisation::none;

    for (int restart = 0;; ++restart) {
        if (restart > kMaxOptimisationRestarts)
            raise(errOverflow, "The circuits and rows did not settle after "
                                   + std::to_string(kMaxOptimisationRestarts) + " ratings");
        topOfOptimisation();
        for (int step = 0;; ++step) {
            if (step >= kMaxFanSteps)
                raise(errOverflow, "The fan balance did not end");
            if (!fanStep())
                break;
        }
        if (b->NalimNts() == 2 && outlet::automaticCircuits(calc, state))
            continue;
        state.CodiceErrore = circuits::CheckNrRetus(state);
        if (state.CodiceErrore == circuits::rateAgain)
            continue;
        if (state.CodiceErrore == circuits::tooManyRows)
            endWith(kTooManyRows);
        if (state.CodiceErrore == circuits::aboveAirCapacity)
            endWith(kCapacityAboveAir);
        break;
    }

    secondpoint::rate(calc, state, b->NrReTusPippo() ? secondpoint::Choice::byDuty
                                                      : secondpoint::Choice::byDesignMode);
    if (!calc.vf1()) {
        state.CodiceErrore = ControlloLimiti(calc);
        if (state.CodiceErrore != 0)
            throw Ended{toInteger(state.CodiceErrore)};
    }

    // Texts, icon, condensed water, output.
    state.DisposizioneTubi = calc.Aletta()->Config() == 1.0f ? "Staggered" : "On line";
    static const char *const tubeTypes[] = {"Smooth", "Inner Grooved", "Crossgrooved", "Smooth with Turbolators"};
    RefPtr<_clTubi> tube = calc.Tubi();
    if (tube->TipoTubo() < 4)
        tube->set_TipoTuboS(tubeTypes[tube->TipoTubo()]);
    workingIcon(calc, false);
    calc.set_AcquaCond(calc.resa() == calc.qqsens()
                           ? 0.0f
                           : surfaces::calc_AcquaCond(b->Massica(), 1000.0f, calc.xingr(), calc.xusc()));
    // The rating's state goes to the module variables once, here at its end
    // (finish() publishes it on every other way out): the result output
    // reads them.
    publish(state, globals());
    published = true;
    resultOutput(calc);
    globals().ContaVent = 0;   // a caller's own fan balance starts from its first step
    return verified;
}

void Rating::topOfOptimisation()
{
    RefPtr<_clBatteria> b = calc.Batt();
    RefPtr<_clVentilatori> fan = calc.Vent();
    RefPtr<_clAletta> fin = calc.Aletta();
    RefPtr<_clTubi> tube = calc.Tubi();

    state.ContaVent = 0;
    const int16_t percCurva = toInteger(fan->PercCurva());
    const int16_t fanCount = toInteger(b->NumeroFans());
    fan->set_Port1(fans::calc_port1(fan->Mc1(), percCurva, fanCount));
    fan->set_Port2(fans::calc_port2(fan->Mc4(), percCurva, fanCount));
    state.FaseCalcolo = "Inizio";

    // The maker's tube and fin tables for copper tubes.
    const std::string geometria = fin->Geometria();
    if (!geometria.empty() && upper(tube->Mattub()) == "C" && fin->Matale() != "S") {
        tube->set_dia(geometry::Tab19(geometria));
        const std::string wall = b->sptubSTD();
        if (!wall.empty())
            tube->set_Sptub(textToNumber(wall));
        else
            tube->set_Sptub(geometry::TabS05(tube->dia(), b->Ntubi(), std::to_string(tube->TipoTubo())) / 1000.0);
        tube->set_Dit(geometry::Aggdit(tube->dia(), tube->Sptub(), b->pa()));
        if (b->spalSTD().empty())
            fin->set_Spal(geometry::TabS06(fin->Matale(), toSingle(double(b->pa()) * 10000.0), geometria, b->nr(),
                                           b->Ntubi()));
    }
    // An air handling unit has thin aluminium fins.
    if (calc.d28() == 1) {
        fin->set_Spal(0.1 / 1000.0);
        fin->set_condal(200);
    }
    // A tube has a wall and a bore: a wall of half the outer diameter or
    // more leaves none.
    if (tube->Sptub() < 0.0f || tube->Dit() <= 0.0f)
        endWith(kBadTubeWall);
    // A finned coil has fins: a pitch between the ranges of the maker's
    // thickness table has none.
    if (b->pa() != 0.0f && fin->Spal() <= 0.0f)
        endWith(kFinNotMade);
}

void Rating::geometry()
{
    RefPtr<_clBatteria> b = calc.Batt();
    RefPtr<_clAletta> fin = calc.Aletta();
    RefPtr<_clTubi> tube = calc.Tubi();
    RefPtr<_clCalcComuni> common = calc.CalcComuni();

    state.CalcoloSecco = 0;
    circuits::Verifica2(state);
    // Every circuit has at least one tube.
    if (b->Nalim() < 1.0f || b->Nalim() > b->Ntubiutilizzati())
        endWith(kBadCircuits);

    // One circuit: its straight tubes and its bends.
    const float nts = b->nts(), Lpacco = b->Lpacco();
    const double bend = fin->Geometria() == "1332" ? 0.23 : 0.3;
    calc.set_leq(double(nts) * Lpacco + (double(nts) - 1.0) * bend);
    calc.set_leq(double(calc.leq()) + b->Lungeqagg());

    const float Dit = tube->Dit(), Palt = fin->Palt(), Ntubi = b->Ntubi(), nr = b->nr(), pa = b->pa();
    b->set_Volint(common->calc_volint(Dit, Lpacco, b->Ntubiutilizzati(), Palt, b->Nalim()));
    b->set_AltPacco(double(Ntubi) * Palt);

    // Row pitch of the surface: one row of a "1022" air handling unit is
    // made on the narrow or the wide pitch by its height.
    state.PtrCalc = fin->Ptr();
    if (fin->Geometria() == "1022" && calc.d28() == 1 && nr == 1.0f) {
        const float limit = b->TypAll() == 2 ? 36.0f : 40.0f;
        state.PtrCalc = Ntubi <= limit ? toSingle(25.0 / 1000.0) : toSingle(43.3 / 1000.0);
    }

    const float ntsalt = b->ntsalt(), Spal = fin->Spal(), Ptr = fin->Ptr();
    calc.set_af(common->calc_supfront(b->AltPacco(), Lpacco));
    calc.set_ai(common->calc_supint(Dit, Lpacco, Ntubi, nr, ntsalt));
    calc.set_dtc(tube->calc_dtc(pa, Dit, tube->Sptub(), Spal));
    const float dtc = calc.dtc();
    calc.set_A0(common->calc_supscambioalette(Lpacco, pa, Ntubi, nr, state.PtrCalc, Palt, dtc, Spal, ntsalt));
    if (pa == 0.0f) {
        calc.set_A0((double(nr) * Ntubi - ntsalt) * dtc * surfaces::kPi * Lpacco);
    } else {
        calc.set_supalette(common->calc_supalette(Lpacco, pa, Ntubi, nr, Ptr, Palt, dtc));
        calc.set_suptubi(common->calc_suptubi(Ntubi, nr, Lpacco, dtc));
        calc.set_dh(common->calc_diametroidraulico(pa, Spal, Palt, dtc, Ptr));
        calc.set_a1aletta(common->calc_superficiealetta(Ntubi, Palt, nr, Ptr));
        calc.set_deq(common->calc_diametroequivalente(calc.a1aletta(), b->Ntubiutilizzati()));
        calc.set_raala0(divide(calc.supalette(), calc.A0()));
        calc.set_raa0at(divide(calc.A0(), calc.suptubi()));
    }
    state.FaseCalcolo = "Calcoli Iniziali";
}

void Rating::ratingAttempts()
{
    RefPtr<_clBatteria> b = calc.Batt();
    const float tAir = b->Tariaingr(), tFluid = calc.Refrig()->tingrfl();
    // A cooling fluid that stays above the dew point of the inlet air
    // leaves the coil dry: it is rated dry from the start. (A wet rating
    // would be dropped for the dry one once it converged; and with the
    // air's enthalpy below that of saturated air at the fluid's
    // temperature, its enthalpy potential points the wrong way and its
    // passes need not converge at all.)
    if (outlet::dryBeforeOutlet(state.CalcoloSecco, psychro::calc_trug(tAir, b->Urariaingr(), b->Patm()), tFluid,
                                tAir))
        state.CalcoloSecco = -1;
    for (int attempt = 0;; ++attempt) {
        if (attempt >= kMaxAttempts)
            raise(errOverflow, "The coil was rated dry and still showed no dry result");
        const capacity::LastPass last = capacity::iterate(calc, state);
        if (last.outOfRange)
            endWith(kFluidOutOfRange);
        if (outlet::dryBeforeOutlet(state.CalcoloSecco, calc.tr(), tFluid, tAir)) {
            state.CalcoloSecco = -1;
            continue;
        }
        // A capacity that fell to nothing, or to too little to change the
        // air's enthalpy: the fluid's given outlet lies beyond what this
        // coil's air can bring it to.
        if (!(calc.resa() > capacity::kConvergence) || calc.entusc() == calc.entingr())
            endWith(kNoPossibleResult);
        outlet::outletState(calc, state, last.E);
        if (outlet::dryAfterOutlet(tFluid, tAir, calc.resa(), calc.qqsens())) {
            state.CalcoloSecco = -1;
            continue;
        }
        // No coil takes its fluid past the air's temperature.
        const float tOut = calc.Refrig()->tuscfl();
        if (tOut < std::min(tFluid, tAir) || tOut > std::max(tFluid, tAir))
            endWith(kNoPossibleResult);
        // Nor moves its air or its fluid at the speed of a jet.
        if (calc.umf() > kFastestFlow)
            endWith(kAirTooFast);
        if (calc.Ul() > kFastestFlow)
            endWith(kFluidTooFast);
        return;
    }
}

// One step of the fan-step loop; true when the fan balance asks for another.
bool Rating::fanStep()
{
    geometry();
    ratingAttempts();
    onCopy([](RatingState &s) { airdrop::calc_dpv(s); });
    if (calc.Batt()->Mass() != 3)
        return false;
    const uint8_t answer = fans::gestvent(*calc.Vent(), state);
    state.FaseCalcolo = std::to_string(answer);
    if (answer == kFanFailed)
        endWith(kNoFanBalance);
    return answer == kFanRepeat;
}

} // namespace

int16_t Calcolo(Calcoli &calc)
{
    // A rating asked for while one runs on this thread changes nothing.
    if (ratingRunning)
        return kRunTimeFailure;
    ratingRunning = true;
    // The caller's processor state must not slow the rating down.
    clearUpperVectorState();
    struct Done
    {
        ~Done() { ratingRunning = false; }
    } done;
    return Rating(calc).run();
}

} // namespace brumo::engine
