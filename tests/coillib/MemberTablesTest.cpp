// Every line of the library's member tables says the unit of its member and
// what it means, in the form "// [unit] meaning" after the member.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>
#include <string>

namespace {

const QString kInterface = QStringLiteral(TOVIRA_SOURCE_DIR "/coillib/interface");

// member -> unit of every member line of a table; lines without the
// comment are listed in *bare.
std::map<std::string, std::string> unitsOf(const QString &table, QStringList *bare)
{
    static const QRegularExpression member(QStringLiteral(R"(^BRUMO_\w+\(\s*\w+\s*,\s*(\w+)\s*\)(.*)$)"));
    static const QRegularExpression comment(QStringLiteral(R"(^\s*// \[([^\]]+)\] \S.*$)"));
    std::map<std::string, std::string> units;
    QFile f(QDir(kInterface).filePath(table));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return units;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = member.match(line);
        if (!m.hasMatch())
            continue;
        const QRegularExpressionMatch c = comment.match(m.captured(2));
        if (c.hasMatch())
            units[m.captured(1).toStdString()] = c.captured(1).toStdString();
        else
            *bare << table + QStringLiteral(": ") + line;
    }
    return units;
}

} // namespace

TEST(MemberTables, EveryMemberStatesItsUnitAndMeaning)
{
    const QStringList tables = QDir(kInterface).entryList({QStringLiteral("*.def")}, QDir::Files);
    ASSERT_GE(tables.size(), 9);
    QStringList bare;
    int members = 0;
    for (const QString &t : tables)
        members += int(unitsOf(t, &bare).size());
    EXPECT_GT(members, 400);
    EXPECT_TRUE(bare.isEmpty()) << bare.join(u'\n').toStdString();
}

TEST(MemberTables, UnitsCallersRelyOn)
{
    QStringList bare;
    const auto coil = unitsOf(QStringLiteral("clBatteria.def"), &bare);
    std::set<std::string> millimetreSetters;
    for (const auto &[name, unit] : coil)
        if (unit == "set mm, read m")
            millimetreSetters.insert(name);
    // The three lengths PropertiesTest sets in mm and reads in m.
    EXPECT_EQ(millimetreSetters, (std::set<std::string>{"Alt1Pacco", "Lpacco", "pa"}));
    EXPECT_EQ(coil.at("Portaria"), "m³/h");
    EXPECT_EQ(coil.at("Patm"), "kPa");
    EXPECT_EQ(unitsOf(QStringLiteral("clRefrigeranti.def"), &bare).at("PortVolFlu"), "l/h");
    EXPECT_EQ(unitsOf(QStringLiteral("clCollettori.def"), &bare).at("Dcoll"), "m");
    EXPECT_EQ(unitsOf(QStringLiteral("clCollettori.def"), &bare).at("DcollExt"), "mm");
    const auto calcoli = unitsOf(QStringLiteral("Calcoli.def"), &bare);
    EXPECT_EQ(calcoli.at("resa"), "kW");
    EXPECT_EQ(calcoli.at("dpr"), "kPa");
    EXPECT_EQ(calcoli.at("dpv"), "Pa");
    EXPECT_EQ(calcoli.at("Viscl"), "m²/s");
}
