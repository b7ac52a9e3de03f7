#include "coillib/model/HeaderTables.h"

#include "coillib/model/Database.h"
#include "coillib/model/Failure.h"

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace brumo {

namespace {

// The tables compare codes without regard to case (ASCII).
std::string upperCase(std::string s)
{
    for (char &ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

struct PipeMemo
{
    std::unordered_map<std::string, std::optional<HeaderPipe>> byCode;
};

struct StandardMemo
{
    std::map<std::tuple<std::string, float, double>, StandardHeader> byKey;
};

} // namespace

const HeaderPipe *headerPipe(const std::string &code)
{
    const Connection &c = connessione();
    auto &byCode = c.memo<PipeMemo>().byCode;
    const std::string key = upperCase(code);
    auto it = byCode.find(key);
    if (it == byCode.end()) {
        Recordset rs(c, "SELECT MN, SpColl, DcollEst FROM MnCollettori WHERE MN = ?",
                     {QVariant(QString::fromStdString(code))});
        std::optional<HeaderPipe> pipe;
        if (!rs.empty())
            pipe = HeaderPipe{rs.number("SpColl"), rs.number("DcollEst")};
        it = byCode.emplace(key, pipe).first;
    }
    return it->second ? &*it->second : nullptr;
}

const StandardHeader &standardHeader(const std::string &geometry, float nalim, float nr)
{
    const Connection &c = connessione();
    auto &byKey = c.memo<StandardMemo>().byKey;
    const double rows = roundHalfEven(nr);
    const auto key = std::make_tuple(upperCase(geometry), nalim, rows);
    auto it = byKey.find(key);
    if (it != byKey.end())
        return it->second;

    // The depth column is named by the row count: Ranghi1, Ranghi2, ...
    const std::string depth = "Ranghi" + std::to_string(static_cast<long long>(rows));
    const std::string sql =
        "SELECT Sp007.MN, MnCollettori.DcollEst, MnCollettori.DcollEst - 2 * MnCollettori.SpColl AS Dcoll, "
        "Sp007." + depth + " AS ProfSTD "
        "FROM Sp007 LEFT JOIN MnCollettori ON Sp007.MN = MnCollettori.MN "
        "WHERE instr(lower(Sp007.geometria), lower(?)) > 0 AND Sp007.nalimMin <= ? AND Sp007.nalimMax >= ? "
        "ORDER BY Sp007.rowid";
    Recordset rs(c, sql, {QVariant(QString::fromStdString(geometry)), QVariant(double(nalim)), QVariant(double(nalim))});
    StandardHeader h;
    h.Dcoll = rs.number("Dcoll");
    h.DcollEst = rs.number("DcollEst");
    h.MN = rs.text("MN");
    h.ProfSTD = rs.number("ProfSTD");
    return byKey.emplace(key, h).first->second;
}

} // namespace brumo
