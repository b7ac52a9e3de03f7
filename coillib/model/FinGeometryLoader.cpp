// The fin-geometry loader and the fin correlations of clAletta.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/FinCorrelations.h"
#include "coillib/model/Globals.h"

#include <algorithm>
#include <cctype>

namespace brumo {

namespace {

// Surrounding blanks removed, in lower case: how the fin name and the fin
// type are held, so that a key stored in capitals still matches.
std::string trimmedLower(const std::string &s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string r = s.substr(first, s.find_last_not_of(' ') - first + 1);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return r;
}

} // namespace

int16_t clAletta::CaricaGeometria(const std::string &Posizione, const std::string &TipoBatt, bool /*Cliente*/)
{
    Calcoli &calc = current();
    std::string sql = "SELECT * FROM \"Aletta\" WHERE \"Posizione\" = ?";
    if (!calc.vf1()) {
        // The coil-type letter names a column: only the three letters may.
        if (TipoBatt != "W" && TipoBatt != "E" && TipoBatt != "C")
            return 1;
        sql += " AND \"" + TipoBatt + "\" = 'X'";
    }
    Recordset rs = Recordset::cached(connessione(), sql, {QString::fromStdString(Posizione)});
    if (rs.empty())
        return 1;

    calc.set_Ottim(rs.text("Posizione"));
    if (!rs.isNull("TypAll") && rs.number("TypAll") == calc.Batt()->TypAll())
        set_Matale(rs.textOrEmpty("Matale"));
    set_poscombo(rs.byte("poscombo"));
    set_Spal(rs.singleOrZero("Spal"));
    set_Ptr(rs.singleOrZero("Ptr"));
    set_ptr_st(rs.textOrEmpty("ptr_st"));
    set_dit_st(rs.textOrEmpty("dit_st"));
    set_Palt(rs.singleOrZero("Palt"));
    set_Geometria(rs.textOrEmpty("Geometria"));
    set_Conf_St(rs.isNull("Conf_St") ? 0 : rs.byte("Conf_St"));
    set_Nome(trimmedLower(rs.textOrEmpty("Nome")));
    set_TipoAletta(trimmedLower(rs.textOrEmpty("TipoAletta")));
    set_Config(rs.single("Config"));
    set_condal(rs.single("condal"));
    set_Cgrande(rs.single("Cgrande"));
    set_Cc(rs.single("Cc"));
    set_Nn(rs.single("Nn"));
    set_A(rs.single("A"));
    set_N(rs.single("N"));
    set_B(rs.single("B"));
    set_maxtubi(rs.integer("maxtubi"));
    set_mintubi(rs.integer("mintubi"));
    set_maxlp(rs.integer("maxlp"));
    set_minlp(rs.integer("minlp"));
    set_maxranghi(rs.integer("maxranghi"));
    set_minranghi(rs.integer("minranghi"));
    set_materialialette(rs.text("materialialette"));
    set_maxpassoal1(rs.single("maxpassoalette1"));
    set_minpassoal1(rs.single("minpassoalette1"));
    set_maxpassoal2(rs.single("maxpassoalette2"));
    set_minpassoal2(rs.single("minpassoalette2"));
    set_maxpassoal3(rs.single("maxpassoalette3"));
    set_minpassoal3(rs.single("minpassoalette3"));
    set_maxpassoal4(rs.single("maxpassoalette4"));
    set_minpassoal4(rs.single("minpassoalette4"));

    RefPtr<_clTubi> tubi = calc.Tubi();
    tubi->set_Mattub(rs.textOrEmpty("Mattub"));
    tubi->set_dia(rs.singleOrZero("dia"));
    tubi->set_Sptub(rs.singleOrZero("Sptub"));
    tubi->set_Dit(rs.singleOrZero("Dit"));
    tubi->set_ptr_st(rs.text("ptr_st"));
    tubi->set_condtubi(rs.singleOrZero("condtubi"));
    return 0;
}

float clAletta::bi0(float x) { return fin::bi0(x); }
float clAletta::bi1(float x) { return fin::bi1(x); }
float clAletta::bk0(float x) { return fin::bk0(x); }
float clAletta::bk1(float x) { return fin::bk1(x); }

float clAletta::calc_cpa_fpaal(float PassoAlette, const std::string &TipoAl)
{
    return fin::cpaForPitch(PassoAlette, TipoAl);
}

float clAletta::calc_npa_fpaal(float PassoAlette, const std::string &TipoAl)
{
    return fin::npaForPitch(PassoAlette, TipoAl);
}

float clAletta::calc_cpaavalut(float Config, float &d27, int16_t /*nranghi*/)
{
    const float rows = current().Batt()->nr();
    return fin::angleFactor(Config, d27, rows);
}

} // namespace brumo
