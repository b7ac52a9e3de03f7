// The fin-geometry loader and the fin correlations of clAletta.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/FinCorrelations.h"
#include "coillib/model/Globals.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_map>
#include <vector>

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

// A row of "Aletta" as the stores it makes into the fin, the coil and the
// tube, in the loader's order. The connection remembers it per statement, so
// the reload that every rating makes costs a lookup.
using Store = std::function<void(Calcoli &, clAletta &, _clTubi &)>;

// Reads the row, appending its stores. A column that cannot be read raises
// CalcError with the stores of the columns before it appended.
void decode(const Recordset &rs, std::vector<Store> &stores)
{
    auto fin = [&](auto set, auto value) {
        stores.push_back([set, value](Calcoli &, clAletta &f, _clTubi &) { (f.*set)(value); });
    };
    auto tube = [&](auto set, auto value) {
        stores.push_back([set, value](Calcoli &, clAletta &, _clTubi &t) { (t.*set)(value); });
    };
    const std::string key = rs.text("Posizione");
    stores.push_back([key](Calcoli &calc, clAletta &, _clTubi &) { calc.set_Ottim(key); });
    if (!rs.isNull("TypAll")) {
        // The material letter only for a row of the coil's fin material.
        const double material = rs.number("TypAll");
        const std::string letter = rs.textOrEmpty("Matale");
        stores.push_back([material, letter](Calcoli &calc, clAletta &f, _clTubi &) {
            if (material == calc.Batt()->TypAll())
                f.set_Matale(letter);
        });
    }
    fin(&clAletta::set_poscombo, rs.byte("poscombo"));
    fin(&clAletta::set_Spal, rs.singleOrZero("Spal"));
    fin(&clAletta::set_Ptr, rs.singleOrZero("Ptr"));
    fin(&clAletta::set_ptr_st, rs.textOrEmpty("ptr_st"));
    fin(&clAletta::set_dit_st, rs.textOrEmpty("dit_st"));
    fin(&clAletta::set_Palt, rs.singleOrZero("Palt"));
    fin(&clAletta::set_Geometria, rs.textOrEmpty("Geometria"));
    fin(&clAletta::set_Conf_St, rs.isNull("Conf_St") ? uint8_t(0) : rs.byte("Conf_St"));
    fin(&clAletta::set_Nome, trimmedLower(rs.textOrEmpty("Nome")));
    fin(&clAletta::set_TipoAletta, trimmedLower(rs.textOrEmpty("TipoAletta")));
    fin(&clAletta::set_Config, rs.single("Config"));
    fin(&clAletta::set_condal, rs.single("condal"));
    fin(&clAletta::set_Cgrande, rs.single("Cgrande"));
    fin(&clAletta::set_Cc, rs.single("Cc"));
    fin(&clAletta::set_Nn, rs.single("Nn"));
    fin(&clAletta::set_A, rs.single("A"));
    fin(&clAletta::set_N, rs.single("N"));
    fin(&clAletta::set_B, rs.single("B"));
    fin(&clAletta::set_maxtubi, rs.integer("maxtubi"));
    fin(&clAletta::set_mintubi, rs.integer("mintubi"));
    fin(&clAletta::set_maxlp, rs.integer("maxlp"));
    fin(&clAletta::set_minlp, rs.integer("minlp"));
    fin(&clAletta::set_maxranghi, rs.integer("maxranghi"));
    fin(&clAletta::set_minranghi, rs.integer("minranghi"));
    fin(&clAletta::set_materialialette, rs.text("materialialette"));
    fin(&clAletta::set_maxpassoal1, rs.single("maxpassoalette1"));
    fin(&clAletta::set_minpassoal1, rs.single("minpassoalette1"));
    fin(&clAletta::set_maxpassoal2, rs.single("maxpassoalette2"));
    fin(&clAletta::set_minpassoal2, rs.single("minpassoalette2"));
    fin(&clAletta::set_maxpassoal3, rs.single("maxpassoalette3"));
    fin(&clAletta::set_minpassoal3, rs.single("minpassoalette3"));
    fin(&clAletta::set_maxpassoal4, rs.single("maxpassoalette4"));
    fin(&clAletta::set_minpassoal4, rs.single("minpassoalette4"));

    tube(&_clTubi::set_Mattub, rs.textOrEmpty("Mattub"));
    tube(&_clTubi::set_dia, rs.singleOrZero("dia"));
    tube(&_clTubi::set_Sptub, rs.singleOrZero("Sptub"));
    tube(&_clTubi::set_Dit, rs.singleOrZero("Dit"));
    tube(&_clTubi::set_ptr_st, rs.text("ptr_st"));
    tube(&_clTubi::set_condtubi, rs.singleOrZero("condtubi"));
}

// The decoded rows by statement (the key and the coil-type condition).
struct FinRowMemo
{
    std::unordered_map<std::string, std::vector<Store>> rows;
};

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
    const Connection &connection = connessione();
    auto &rows = connection.memo<FinRowMemo>().rows;
    const std::string key = sql + '\x1f' + Posizione;
    auto row = rows.find(key);
    RefPtr<_clTubi> tubi = calc.Tubi();
    if (row == rows.end()) {
        Recordset rs(connection, sql, {QString::fromStdString(Posizione)});
        if (rs.empty())
            return 1;
        std::vector<Store> stores;
        try {
            decode(rs, stores);
        } catch (const CalcError &) {
            // What was read before the failing column is stored.
            for (const Store &store : stores)
                store(calc, *this, *tubi);
            throw;
        }
        row = rows.emplace(key, std::move(stores)).first;
    }
    for (const Store &store : row->second)
        store(calc, *this, *tubi);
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
