// The display going away under the running program: Qt says that the X11
// connection broke and ends the program from inside its event loop. It ends
// with Qt's exit code, not a crash, and leaves its folder as it was, so the
// next start goes on as usual. The test starts an X server of its own
// (Xvfb), the program on it (support/StartedProgram.h), and pulls the server
// away while a message box of the program is open.
#include "StartupFixture.h"

#include "support/StartedProgram.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An X server of the test's own, on the first free display from :40 to :69:
// the server tells its display number on a pipe once it listens, and ends
// without a word where the display is taken.
class OwnXServer
{
public:
    OwnXServer()
    {
        for (int n = 40; n < 70 && m_pid <= 0; ++n)
            vStart(n);
    }
    ~OwnXServer() { vKill(); }
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    bool isRunning() const { return m_pid > 0; }
    QString display() const { return QStringLiteral(":%1").arg(m_display); }

    void vKill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    void vStart(int n)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const QByteArray display = ":" + QByteArray::number(n), fd = QByteArray::number(fds[1]);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null < 0 || ::dup2(null, 2) < 0)
                ::_exit(127);
            ::execlp("Xvfb", "Xvfb", display.constData(), "-displayfd", fd.constData(), "-nolisten", "tcp", "-screen",
                     "0", "1280x1024x24", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        QByteArray told;
        char c = 0;
        while (pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            told += c;
        ::close(fds[0]);
        if (pid > 0 && told == QByteArray::number(n)) {
            m_pid = pid;
            m_display = n;
        } else if (pid > 0) {
            ::waitpid(pid, nullptr, 0);
        }
    }

    pid_t m_pid = -1;
    int m_display = 0;
};

// SQLite's files: a database and what SQLite keeps beside it while it is
// open (closing it folds those in).
const QRegularExpression kDatabaseFile(QStringLiteral("\\.db(-wal|-shm|-journal)?$"));

// Each file of a folder but the databases, with a digest of its bytes.
QMap<QString, QString> folderState(const QString &path)
{
    QMap<QString, QString> state;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (kDatabaseFile.match(f.fileName()).hasMatch())
            continue;
        state[QDir(path).relativeFilePath(f.fileName())] =
            f.open(QIODevice::ReadOnly)
                ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
                : QStringLiteral("unreadable");
    }
    return state;
}

// What SQLite's own check says of a database file ("ok" when it is whole).
QString szIntegrity(const QString &path)
{
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        answer = db.open() && q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() ? q.value(0).toString()
                                                                                          : db.lastError().text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return answer;
}

} // namespace

using LostDisplay = StartupTest;

TEST_F(LostDisplay, EndsWithQtsMessageAndLeavesTheFolderWhole)
{
    setKey("SEPARATORE DECIMALE", ",");
    OwnXServer server;
    ASSERT_TRUE(server.isRunning())
        << "Xvfb did not start on any display from :40 to :69 (scripts/setup.sh installs it)";
    ProgramStart start;
    start.command = folder.file(QStringLiteral("Tovira32"));
    start.workingDir = folder.path();
    start.environment = {QStringLiteral("LC_ALL=C"), QStringLiteral("QT_QPA_PLATFORM=xcb"),
                         QStringLiteral("DISPLAY=") + server.display(), QStringLiteral("TOVIRA_REGISTRY=")};
    // A brine-cooler selection first (the coil library loaded, its database
    // open), then "Calcolo" on the empty dry-cooler window, whose message
    // box stays open while the display goes.
    start.steps = QStringLiteral("window Tovira32\n"
                                 "click Brine Cooler\n"
                                 "window Selezione Brine Cooler\n"
                                 "type 10\nkey Tab\ntype 7\nkey Tab\nkey Tab\ntype 12\nkey Tab\ntype 25\n"
                                 "click &Calcolo\n"
                                 "grid\n"
                                 "click &Uscita\n"
                                 "window Tovira32\n"
                                 "click Dry Cooler\n"
                                 "window Selezione Dry Cooler\n"
                                 "hold\n"
                                 "click &Calcolo")
                      .split(QLatin1Char('\n'));

    // The folder as the program keeps it while the message box is open.
    QMap<QString, QString> before;
    const ProgramEnd end = runProgram(start, [&](const QString &line) {
        if (line.startsWith(QLatin1String("held "))) {
            before = folderState(folder.path());
            server.vKill();
        }
    });
    const std::string told = end.told.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(end.finished) << told << '\n' << end.errors.toStdString();
    EXPECT_EQ(end.told.filter(QRegularExpression(QStringLiteral("^held Campo obbligatorio"))).size(), 1) << told;
    EXPECT_FALSE(end.told.filter(QRegularExpression(QStringLiteral("^row "))).isEmpty()) << told;
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal << '\n' << end.errors.toStdString();
    EXPECT_EQ(end.exitCode, 1) << end.errors.toStdString();
    EXPECT_TRUE(end.errors.contains("The X11 connection broke")) << end.errors.toStdString();
    // Nothing written after the display went: no file changed, none added,
    // none half-written; the databases closed whole.
    const QMap<QString, QString> after = folderState(folder.path());
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    for (const char *db : {"Tovira.db", "Dictio.db", "data/Brumo.db"})
        EXPECT_EQ(szIntegrity(folder.file(QString::fromUtf8(db))), QStringLiteral("ok")) << db;

    // The next start, on a display that is there, opens and closes as usual.
    start.environment = {QStringLiteral("LC_ALL=C"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                         QStringLiteral("TOVIRA_REGISTRY=")};
    start.steps = QStringList{QStringLiteral("window Tovira32"), QStringLiteral("close")};
    const ProgramEnd next = runProgram(start);
    EXPECT_TRUE(next.exited && next.exitCode == 0) << next.signal << '\n' << next.errors.toStdString();
    EXPECT_EQ(next.told, QStringList{QStringLiteral("done")}) << next.errors.toStdString();
}
