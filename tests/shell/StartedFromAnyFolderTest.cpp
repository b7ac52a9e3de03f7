// The program started as a user starts it, from another folder and by every
// kind of path: relative, absolute, a link to the program placed elsewhere
// (found on the PATH or named by a relative path) and the program folder
// reached through a link. Each start finds the program's own folder, with
// the component registry beside the program and the coil library that the
// registry names: it rates a brine-cooler and a dry-cooler selection, driven
// as a user drives the windows (support/StartedProgram.h), in Italian with
// metric units or in English with imperial units.
#include "StartupFixture.h"

#include "support/StartedProgram.h"

#include <QTemporaryDir>

namespace {

enum class StartBy { RelativePath, AbsolutePath, LinkOnThePath, LinkByRelativePath, FolderThroughALink };

struct StartCase
{
    const char *name;
    StartBy by;
    bool english;
};

const StartCase kaCases[] = {
    {"RelativePath", StartBy::RelativePath, false},
    {"AbsolutePath", StartBy::AbsolutePath, true},
    {"LinkOnThePath", StartBy::LinkOnThePath, false},
    {"LinkByRelativePath", StartBy::LinkByRelativePath, true},
    {"FolderThroughALink", StartBy::FolderThroughALink, false},
};

// A duty typed as a user types it: capacity, fluid inlet, fluid outlet, air.
struct Duty
{
    QString capacity, tIn, tOut, tAir;
};

// What a user of one language meets and types: captions and duties in the
// unit system that goes with it. 34.12 kBtu/h are 10 kW and 170.6 kBtu/h
// 50 kW; the temperatures are the metric ones in °F.
struct Session
{
    const char *language, *unitSystem, *decimal;
    QString brine, brineTitle, dry, dryTitle, calcolo, uscita;
    Duty brineDuty, dryDuty;
};

const Session kItalian{"0", "0", ",", QStringLiteral("Brine Cooler"), QStringLiteral("Selezione Brine Cooler"),
                       QStringLiteral("Dry Cooler"), QStringLiteral("Selezione Dry Cooler"),
                       QStringLiteral("&Calcolo"), QStringLiteral("&Uscita"),
                       {QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("25")},
                       {QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("35"), QStringLiteral("30")}};
const Session kEnglish{"1", "1", ".", QStringLiteral("Brine cooler"), QStringLiteral("Brine cooler selection"),
                       QStringLiteral("Dry cooler"), QStringLiteral("Dry cooler selection"),
                       QStringLiteral("&Calculation"), QStringLiteral("E&xit"),
                       {QStringLiteral("34.12"), QStringLiteral("44.6"), QStringLiteral("53.6"), QStringLiteral("77")},
                       {QStringLiteral("170.6"), QStringLiteral("104"), QStringLiteral("95"), QStringLiteral("86")}};

// Opens a selection window from the main window, types the duty (the field
// after the inlet temperature is the list that says what the next field
// holds, left as it is: the outlet temperature), runs "Calcolo", reads the
// grid and goes back to the main window.
QStringList selectionSteps(const Session &s, const QString &button, const QString &title, const Duty &d)
{
    return {QStringLiteral("click ") + button, QStringLiteral("window ") + title,
            QStringLiteral("type ") + d.capacity, QStringLiteral("key Tab"),
            QStringLiteral("type ") + d.tIn, QStringLiteral("key Tab"), QStringLiteral("key Tab"),
            QStringLiteral("type ") + d.tOut, QStringLiteral("key Tab"),
            QStringLiteral("type ") + d.tAir, QStringLiteral("click ") + s.calcolo, QStringLiteral("grid"),
            QStringLiteral("click ") + s.uscita, QStringLiteral("window Tovira32")};
}

// A result grid as the driver told it: the shown columns' captions and the
// rows' texts.
struct Grid
{
    QStringList columns;
    QList<QStringList> rows;
};

QList<Grid> gridsOf(const QStringList &told)
{
    QList<Grid> grids;
    for (const QString &line : told) {
        if (line.startsWith(QLatin1String("columns ")))
            grids.append({line.mid(8).split(QLatin1Char('|')), {}});
        else if (line.startsWith(QLatin1String("row ")) && !grids.isEmpty())
            grids.last().rows.append(line.mid(4).split(QLatin1Char('|')));
    }
    return grids;
}

// Every row of a selection reaches nine tenths of the capacity asked for
// (the catalogue searches accept a model from 0.9 times the duty); the
// grid shows the capacity in the unit it was typed in.
void vExpectRated(const Grid &grid, const QString &capacity, const QString &decimal, const char *what)
{
    SCOPED_TRACE(what);
    int col = -1;
    for (int c = 0; c < grid.columns.size(); ++c)
        if (grid.columns[c].contains(QLatin1String("Capacit")))
            col = c;
    ASSERT_GE(col, 0) << grid.columns.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(grid.rows.isEmpty());
    const double asked = capacity.toDouble();
    for (const QStringList &row : grid.rows) {
        bool ok = false;
        const double rated = QString(row.value(col)).replace(decimal, QStringLiteral(".")).toDouble(&ok);
        EXPECT_TRUE(ok && rated >= 0.9 * asked) << row.join(QLatin1Char('|')).toStdString();
    }
}

class StartedFromAnyFolder : public StartupTest, public ::testing::WithParamInterface<StartCase>
{
};

} // namespace

TEST_P(StartedFromAnyFolder, RatesBrineAndDrySelections)
{
    const StartCase &c = GetParam();
    const Session &s = c.english ? kEnglish : kItalian;
    setKey("LINGUA", s.language);
    setKey("SISTEMA METRICO", s.unitSystem);
    setKey("SEPARATORE DECIMALE", s.decimal);

    // The user's home, with a folder of links to programs.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid() && QDir(home.path()).mkdir(QStringLiteral("bin")));
    const QString program = folder.file(QStringLiteral("Tovira32"));
    ProgramStart start;
    start.workingDir = home.path();
    // The decimal symbol comes from the configuration; the registry is the
    // program's own.
    start.environment = {QStringLiteral("LC_ALL=C"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                         QStringLiteral("TOVIRA_REGISTRY=")};
    switch (c.by) {
    case StartBy::RelativePath:
        start.workingDir = QFileInfo(folder.path()).path();
        start.command = QFileInfo(folder.path()).fileName() + QStringLiteral("/Tovira32");
        break;
    case StartBy::AbsolutePath:
        start.command = program;
        break;
    case StartBy::LinkOnThePath:
        ASSERT_TRUE(QFile::link(program, home.filePath(QStringLiteral("bin/tovira"))));
        start.command = QStringLiteral("tovira");
        start.environment << QStringLiteral("PATH=") + home.filePath(QStringLiteral("bin")) + QLatin1Char(':')
                                 + qEnvironmentVariable("PATH");
        break;
    case StartBy::LinkByRelativePath:
        ASSERT_TRUE(QFile::link(program, home.filePath(QStringLiteral("bin/tovira"))));
        start.command = QStringLiteral("bin/tovira");
        break;
    case StartBy::FolderThroughALink:
        ASSERT_TRUE(QFile::link(folder.path(), home.filePath(QStringLiteral("tovira"))));
        start.command = QStringLiteral("tovira/Tovira32");
        break;
    }
    start.steps = QStringList{QStringLiteral("window Tovira32")}
                  + selectionSteps(s, s.brine, s.brineTitle, s.brineDuty)
                  + selectionSteps(s, s.dry, s.dryTitle, s.dryDuty) + QStringList{QStringLiteral("close")};

    const ProgramEnd end = runProgram(start);
    const std::string told = end.told.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(end.finished) << told << '\n' << end.errors.toStdString();
    EXPECT_TRUE(end.exited && end.exitCode == 0)
        << end.exitCode << " " << end.signal << '\n' << end.errors.toStdString();
    EXPECT_EQ(end.told.filter(QRegularExpression(QStringLiteral("^message "))), QStringList()) << told;
    EXPECT_EQ(end.told.value(end.told.size() - 1), QStringLiteral("done")) << told;
    const QList<Grid> grids = gridsOf(end.told);
    ASSERT_EQ(grids.size(), 2) << told;
    vExpectRated(grids[0], s.brineDuty.capacity, QString::fromUtf8(s.decimal), "brine cooler");
    vExpectRated(grids[1], s.dryDuty.capacity, QString::fromUtf8(s.decimal), "dry cooler");
}

INSTANTIATE_TEST_SUITE_P(, StartedFromAnyFolder, ::testing::ValuesIn(kaCases),
                         [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });
