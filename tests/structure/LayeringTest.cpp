// The directions in which the source folders may reach each other, read
// from their #include lines: the coil library never reaches the program,
// lower folders never reach higher ones, no include climbs out of its folder
// with "..", the platform stand-ins know no domain, and the library's model
// and engine need no display.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Layer
{
    QString folder;             // relative to the source root
    QStringList mayReach;       // other folders (with their subfolders) its includes may name
    QStringList qtModules;      // Qt modules whose headers it may include; {"*"}: any
};

const QStringList kProgram = {"platform", "foundation", "catalogue", "shell", "selection", "coldroom"};
const QStringList kAnyQt = {QStringLiteral("*")};
const QStringList kDataQt = {QStringLiteral("QtCore"), QStringLiteral("QtSql")};

// The most specific folder a path lies in decides its layer.
const std::vector<Layer> &layers()
{
    static const std::vector<Layer> table = {
        {"platform/component", {"platform/files"}, {QStringLiteral("QtCore")}}, // the registry file is read and written through the files layer
        {"platform/files", {}, {QStringLiteral("QtCore")}}, // the program and the coil library write files through it
        {"platform/print", {"platform/files"}, kAnyQt},   // domain-free: the program and the coil library print through it
        {"platform", {"platform/component", "platform/files"}, kAnyQt},
        {"foundation", {"platform"}, kAnyQt},
        {"catalogue", {"platform", "foundation"}, kAnyQt},
        {"shell", {"platform", "foundation", "catalogue"}, kAnyQt},
        // The brine-cooler and dry-cooler windows rate through the coil
        // library's interfaces (never its model or engine). The selections
        // and the cold room never include each other: their windows open
        // through the shell's registry of window openers.
        {"selection", {"platform", "foundation", "catalogue", "shell", "coillib/interface"}, kAnyQt},
        {"coldroom", {"platform", "foundation", "catalogue", "shell"}, kAnyQt},
        {"coillib/interface", {"platform/component"}, {}},
        // The library's folder is held open for the files it writes there,
        // and its settings file is read as the program reads its own.
        {"coillib/model", {"platform/component", "platform/files", "coillib/interface"}, kDataQt},
        // The result output prints through the platform's print surface.
        {"coillib/output", {"platform/component", "platform/files", "platform/print", "coillib/interface", "coillib/model"}, kAnyQt},
        {"coillib/engine", {"platform/component", "coillib/interface", "coillib/model", "coillib/output"}, kDataQt},
        {"coillib", {"platform/component", "coillib/interface", "coillib/model", "coillib/output", "coillib/engine"}, kDataQt},
    };
    return table;
}

// The one exception: the program's start registers the openers of the
// windows above the shell.
bool isOpenerRegistration(const QString &file, const QString &target)
{
    return file == u"shell/main.cpp" && (target == u"selection" || target == u"coldroom");
}

bool within(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

const Layer *layerOf(const QString &path)
{
    const Layer *best = nullptr;
    for (const Layer &l : layers())
        if (within(path, l.folder) && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

// The Qt module that holds a header, or an empty text when it is not Qt's.
QString qtModuleOf(const QString &header)
{
    static std::map<QString, QString> cache;
    const auto it = cache.find(header);
    if (it != cache.end())
        return it->second;
    QString module;
    const QDir root(QLibraryInfo::path(QLibraryInfo::HeadersPath));
    if (header.startsWith(u"Qt") && header.contains(u'/')) {
        module = header.section(u'/', 0, 0);
    } else if (header.startsWith(u'Q')) {
        for (const QString &m : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(root.filePath(m + u'/' + header))) {
                module = m;
                break;
            }
    }
    cache[header] = module;
    return module;
}

struct Violation
{
    QString file;
    int line;
    QString include;
};

// Every #include of a source file that its layer does not allow.
std::vector<Violation> violationsOf(const QString &root, const QString &rel)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    std::vector<Violation> out;
    const Layer *own = layerOf(rel);
    if (!own)
        return out;
    QFile f(QDir(root).filePath(rel));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{rel, 0, QStringLiteral("(unreadable)")}};
    int n = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine());
        ++n;
        const QRegularExpressionMatch m = includeLine.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(2);
        if (m.captured(1) == u"\"" && name.split(u'/').contains(u"..")) {
            // A name that climbs out of its folder would pass by the
            // include roots of the build.
            out.push_back({rel, n, name});
        } else if (m.captured(1) == u"\"") {
            // A name without a folder is a file beside this one.
            const QString target = name.contains(u'/') ? name : QFileInfo(rel).path() + u'/' + name;
            const Layer *to = layerOf(target);
            const bool program = !to && kProgram.contains(target.section(u'/', 0, 0));
            const QString toFolder = to ? to->folder : target.section(u'/', 0, 0);
            bool allowed = to == own;
            for (const QString &folder : own->mayReach)
                allowed = allowed || within(toFolder, folder);
            allowed = allowed || (!to && !program) || isOpenerRegistration(rel, toFolder);
            if (!allowed)
                out.push_back({rel, n, name});
        } else {
            const QString module = qtModuleOf(name);
            if (!module.isEmpty() && !own->qtModules.contains(u"*") && !own->qtModules.contains(module))
                out.push_back({rel, n, name});
        }
    }
    return out;
}

std::vector<Violation> violationsUnder(const QString &root)
{
    std::vector<Violation> all;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.def")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(root).relativeFilePath(it.next());
        for (Violation &v : violationsOf(root, rel))
            all.push_back(std::move(v));
    }
    return all;
}

std::string describe(const std::vector<Violation> &vs)
{
    std::string text;
    for (const Violation &v : vs)
        text += (v.file + u':' + QString::number(v.line) + QStringLiteral(" includes ") + v.include + u'\n').toStdString();
    return text;
}

void write(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

TEST(Layering, EveryIncludeFollowsTheDirectionOfTheLayers)
{
    const std::vector<Violation> found = violationsUnder(QStringLiteral(TOVIRA_SOURCE_DIR));
    EXPECT_TRUE(found.empty()) << describe(found);
}

// The check itself: a tree with one wrong include in each direction.
TEST(Layering, TheCheckFindsAWrongDirection)
{
    QTemporaryDir dir;
    const QString r = dir.path();
    write(r + "/foundation/Good.cpp", "#include \"platform/Form.h\"\n#include \"foundation/Units.h\"\n#include <QWidget>\n");
    write(r + "/foundation/Up.cpp", "#include \"catalogue/Records.h\"\n");
    write(r + "/foundation/Around.cpp", "#include \"../shell/FrmMain.h\"\n");
    write(r + "/platform/Domain.cpp", "#include <QString>\n#include \"foundation/Globals.h\"\n");
    write(r + "/coillib/model/Program.cpp", "#include \"foundation/Config.h\"\n");
    write(r + "/coillib/model/Display.cpp", "#include <QSqlQuery>\n#include <QtWidgets/QLabel>\n#include <QPainter>\n");
    write(r + "/coillib/model/Engine.cpp", "#include \"coillib/engine/Engine.h\"\n#include \"Beside.h\"\n");
    write(r + "/platform/component/Qt.cpp", "#include <string>\n#include <QString>\n#include <QWidget>\n");
    write(r + "/platform/component/Program.cpp", "#include \"platform/files/WholeFile.h\"\n#include \"platform/AppFolder.h\"\n");
    write(r + "/shell/main.cpp", "#include \"selection/Openers.h\"\n");
    write(r + "/shell/FrmMain.cpp", "#include \"coldroom/FrmCell.h\"\n");
    write(r + "/selection/FrmSelAeroe.cpp", "#include \"coldroom/LoadModel.h\"\n");
    write(r + "/coldroom/FrmDefCell.cpp", "#include \"selection/FrmSelAeroe.h\"\n");
    std::set<std::string> found;
    for (const Violation &v : violationsUnder(r))
        found.insert((v.file + u' ' + v.include).toStdString());
    EXPECT_EQ(found, (std::set<std::string>{
                         "foundation/Up.cpp catalogue/Records.h",
                         "foundation/Around.cpp ../shell/FrmMain.h",
                         "platform/Domain.cpp foundation/Globals.h",
                         "coillib/model/Program.cpp foundation/Config.h",
                         "coillib/model/Display.cpp QtWidgets/QLabel",
                         "coillib/model/Display.cpp QPainter",
                         "coillib/model/Engine.cpp coillib/engine/Engine.h",
                         "platform/component/Qt.cpp QWidget",
                         "platform/component/Program.cpp platform/AppFolder.h",
                         "shell/FrmMain.cpp coldroom/FrmCell.h",
                         "selection/FrmSelAeroe.cpp coldroom/LoadModel.h",
                         "coldroom/FrmDefCell.cpp selection/FrmSelAeroe.h",
                     }));
}
