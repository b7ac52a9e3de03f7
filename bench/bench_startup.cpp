// Start-up of the program under a real X server, measured from outside:
// from the exec to the main window's MapNotify, and to the moment the
// window shows what it shows for good (the first image of the window equal
// to its image once nothing has changed for a while; the ticking clock in
// the bottom right-hand corner is left out). A minimal Qt dialog
// (bench-bin/startup_dialog) is started the same way in each repetition, so
// the figures of a busy machine can be read against it. BM_StartUp times
// the starts of an installation that has run before, BM_FirstStartUp the
// first start of a fresh one, BM_StartUpUnderWindowManager the starts of
// BM_StartUp again with a window manager running (twm), as a desktop starts
// a program: the window is mapped once the manager has framed it. The
// resident memory
// of the program is read once its window is painted; the memory benchmarks
// read it after a user's walk through the program, after a hundred
// previews, and as the brine-cooler window is used again and again
// (bench-bin/startup_walk: the program's start-up and windows with the walk
// run on their own).
//
//   DISPLAY=:91 bench-bin/bench_startup [--products-times=N]
//       [--dictionary-times=M] [--catalogue-times=C] [--language=L]
//       [--program=PATH]
//
// The options give the copy of the program folder a bigger catalogue: every
// product of "TbPro" repeated N - 1 times under new names ("<name> #2", ...),
// every text of the dictionary M - 1 times ("<text> #2", ...), the models
// and ranges C times (bench/CatalogueCopy.h, as the selection benchmarks'
// --catalogue-times), and the language L (the key "LINGUA"; 1 is English,
// in which the start translates through the dictionary). The products and
// the dictionary are copied with the sqlite3 shell. The copy's products'
// names are stored in Italian, so a first start in another language writes
// every name anew; the names of the copies beyond the dictionary's (#11 to
// #20 with N = 20, M = 10) are new texts, which that start adds to the
// dictionary. --program times another build's program (its bin/Tovira32)
// in the copies instead of this one's, so that two builds are timed by the
// same benchmark.
//
// (Xvfb :91 -screen 0 1280x1024x24 & gives a display.) Without a display it
// says so and measures nothing. A desktop has a D-Bus session bus, which a
// Qt program joins at its first button (the accessibility bridge); without
// one (a headless machine) every Qt program forks there to look for
// dbus-launch, about 15 ms. Where none is set, the benchmark starts a
// session bus of its own for the programs it starts (dbus-daemon), and
// says so. Each program runs in a copy of the built
// program folder of its own, so its lock file and configuration are its
// own; the copy's configuration names a decimal symbol and a company, as
// an installation that has been set up (a first start asks for them
// before the main window). The window is read through shared memory, so
// the reads hardly hold the X server up.

#include "CatalogueCopy.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

fs::path benchDir()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// What the copies of the program folder hold beyond the sample.
struct CopyOptions {
    int productsTimes = 1;
    int dictionaryTimes = 1;
    int catalogueTimes = 1;
    int language = -1; // -1: as shipped
    std::string program; // empty: this build's
};
CopyOptions gCopy;

// Runs statements on a database file with the sqlite3 shell; false when
// they fail.
bool bSqlite(const fs::path &db, const std::string &sql)
{
    std::string file = db.string(), statements = sql;
    char a0[] = "sqlite3", a1[] = "-bail";
    char *argv[] = {a0, a1, file.data(), statements.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sqlite3", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Repeats the rows of a table: copy k (2 to times) of each row has the key
// key + 100000 k, the columns of `same` as the row has them, and " #k" after
// each text column.
std::string szRepeatRows(const std::string &table, const std::string &key, const std::string &same,
                         const std::vector<std::string> &texts, int times)
{
    const std::string withSame = same.empty() ? std::string() : ", " + same;
    std::string columns = key + withSame;
    for (const std::string &t : texts)
        columns += ", " + t;
    std::string sql = "BEGIN; CREATE TEMP TABLE base AS SELECT * FROM " + table + ";";
    for (int k = 2; k <= times; ++k) {
        std::string select = key + " + 100000 * " + std::to_string(k) + withSame;
        for (const std::string &t : texts)
            select += ", " + t + " || ' #" + std::to_string(k) + "'";
        sql += "INSERT INTO " + table + " (" + columns + ") SELECT " + select + " FROM base;";
    }
    return sql + "DROP TABLE base; COMMIT;";
}

// A copy of build/bin in a temporary folder: the databases, configuration
// and registry copied, everything else hard-linked.
class ProgramCopy
{
public:
    ProgramCopy()
    {
        const fs::path built = fs::weakly_canonical(benchDir() / ".." / "bin");
        char tmpl[] = "/tmp/bench_startup_XXXXXX";
        if (!mkdtemp(tmpl))
            return;
        m_dir = tmpl;
        for (const auto &e : fs::recursive_directory_iterator(built)) {
            const fs::path to = m_dir / fs::relative(e.path(), built);
            if (e.is_directory()) {
                fs::create_directories(to);
                continue;
            }
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            std::error_code ec;
            if (ext == ".db" || ext == ".cfg" || ext == ".reg")
                fs::copy_file(e.path(), to, ec);
            else
                fs::create_hard_link(e.path(), to, ec);
            if (ec)
                fs::copy_file(e.path(), to, ec);
        }
        vConfigure(m_dir / "Tovira32.CFG");
        if (!gCopy.program.empty() && !bUseProgram(gCopy.program))
            m_failed = "the program to time could not be put in the copy";
        if (gCopy.productsTimes > 1
            && !bSqlite(m_dir / "Tovira.db",
                        szRepeatRows("TbPro", "iPri_Key",
                                     "iCodCate, flTCons0, flTCons1, flTConge, flCalSp0, flCalSp1, flCalLat, flCalRes, "
                                     "flUmReFr, flPesSpe, flConCgl, iFlag0, iFlag1",
                                     {"szDesPro", "szDesTra"}, gCopy.productsTimes)))
            m_failed = "the products could not be repeated";
        if (gCopy.dictionaryTimes > 1
            && !bSqlite(m_dir / "Dictio.db",
                        szRepeatRows("TBDICTIONARY", "ID", "", {"szItalian", "szEnglish"}, gCopy.dictionaryTimes)))
            m_failed = "the dictionary could not be repeated";
        if (gCopy.catalogueTimes > 1
            && !bMultiplyCatalogue(QString::fromStdString((m_dir / "Tovira.db").string()), gCopy.catalogueTimes))
            m_failed = "the catalogue could not be multiplied";
        // An installed folder's files are on the disk long before its first
        // start: the copy's are written out now, so that the start's first
        // synced commit does not time the writing of the whole copy.
        ::sync();
    }
    ~ProgramCopy()
    {
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }
    fs::path program() const { return m_dir / "Tovira32"; }
    // Puts another build of the program in the program's place.
    bool bUseProgram(const fs::path &build) const
    {
        std::error_code ec;
        fs::remove(program(), ec);
        fs::create_hard_link(build, program(), ec);
        if (ec)
            fs::copy_file(build, program(), ec);
        return !ec;
    }
    // Why the copy could not be made as asked (empty when it was).
    const std::string &failed() const { return m_failed; }

private:
    // An installation that has been set up: with a decimal symbol
    // configured the main window is the first window (a first start asks
    // for the essential settings first).
    static void vConfigure(const fs::path &cfg)
    {
        std::ifstream in(cfg, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::vector<std::pair<std::string, std::string>> keys{{"SEPARATORE DECIMALE=", "."},
                                                              {"SOCIETA=", "Frigoriferi Rossi S.r.l."}};
        if (gCopy.language >= 0)
            keys.emplace_back("LINGUA=", std::to_string(gCopy.language));
        // Each key's value is replaced by the one given.
        for (const auto &[key, value] : keys) {
            const std::size_t at = text.find("\n" + key);
            if (at == std::string::npos)
                continue;
            const std::size_t from = at + 1 + key.size();
            text.replace(from, text.find_first_of("\r\n", from) - from, value);
        }
        std::ofstream(cfg, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path m_dir;
    std::string m_failed;
};

// The corner of a window left out of its image: the status bar's time
// panel.
constexpr int kClockWidth = 90;
constexpr int kClockHeight = 26;

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// This process's environment for a Qt program on the X server.
class XcbEnvironment
{
public:
    XcbEnvironment()
    {
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                m_strings.emplace_back(*e);
        m_strings.emplace_back("QT_QPA_PLATFORM=xcb");
        for (auto &s : m_strings)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
    }
    char **envp() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char *> m_pointers;
};

// One started program and its windows, watched on the X server.
class Session
{
public:
    explicit Session(Display *dpy) : m_dpy(dpy)
    {
        XSelectInput(m_dpy, DefaultRootWindow(m_dpy), SubstructureNotifyMask);
        XSync(m_dpy, True);
    }
    ~Session()
    {
        vEnd();
        XSelectInput(m_dpy, DefaultRootWindow(m_dpy), NoEventMask);
        XSync(m_dpy, True);
    }

    bool bStart(const std::string &path)
    {
        XcbEnvironment env;
        std::string arg0 = path;
        char *argv[] = {arg0.data(), nullptr};
        // The programs' own messages would only interleave with the table.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        m_t0 = Clock::now();
        const bool ok = posix_spawn(&m_pid, path.c_str(), &quiet, nullptr, argv, env.envp()) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        return ok;
    }

    Clock::time_point t0() const { return m_t0; }
    pid_t pid() const { return m_pid; }

    // The next top-level window of the program that maps, or 0 after the
    // time-out. Each top-level window is watched from its making: under a
    // window manager it maps inside the manager's frame, where the root
    // window no longer sees it.
    Window wWaitMapped(double timeoutMs = 10000)
    {
        XEvent ev;
        const bool mapped = bWaitEvent(timeoutMs, ev, [this](const XEvent &e) {
            if (e.type == CreateNotify && !e.xcreatewindow.override_redirect)
                XSelectInput(m_dpy, e.xcreatewindow.window, StructureNotifyMask);
            return e.type == MapNotify && !e.xmap.override_redirect && windowPid(e.xmap.window) == m_pid;
        });
        return mapped ? ev.xmap.window : 0;
    }

    // Polls the window's image until it has not changed for quietMs; the
    // time (ms after the exec) of the first image equal to the last one.
    double msPainted(Window w, double quietMs = 400, double timeoutMs = 5000)
    {
        struct Seen { double ms; std::size_t hash; };
        std::vector<Seen> seen;
        const Clock::time_point start = Clock::now();
        Clock::time_point lastChange = start;
        while (msSince(start) < timeoutMs) {
            const std::size_t h = imageHash(w);
            if (seen.empty() || seen.back().hash != h) {
                seen.push_back({msSince(m_t0), h});
                lastChange = Clock::now();
            } else if (msSince(lastChange) >= quietMs) {
                break;
            }
            // Leave the X server and the program the processor between
            // looks.
            usleep(1000);
        }
        for (const Seen &s : seen)
            if (s.hash == seen.back().hash)
                return s.ms;
        return -1;
    }

    // The program's resident memory in MiB.
    double rssMiB() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        return -1;
    }

    // Asks a window to close, as its close box does, and waits until it
    // has gone.
    bool bClose(Window w, double timeoutMs = 5000)
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(m_dpy, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_dpy, w, False, NoEventMask, &ev);
        XFlush(m_dpy);
        return bWaitEvent(timeoutMs, ev, [w](const XEvent &e) {
            return (e.type == UnmapNotify && e.xunmap.window == w)
                   || (e.type == DestroyNotify && e.xdestroywindow.window == w);
        });
    }

    // Waits for the program to end after its main window closed; killed
    // when it does not.
    void vEnd(double timeoutMs = 5000)
    {
        if (m_pid <= 0)
            return;
        const Clock::time_point t = Clock::now();
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (msSince(t) > timeoutMs) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            usleep(2000);
        }
        m_pid = 0;
    }

private:
    // Reads the X events until one is wanted (true, the event in ev) or
    // the time-out has passed (false).
    bool bWaitEvent(double timeoutMs, XEvent &ev, const std::function<bool(const XEvent &)> &wanted)
    {
        const Clock::time_point t = Clock::now();
        while (msSince(t) < timeoutMs) {
            if (!XPending(m_dpy)) {
                pollfd pfd{ConnectionNumber(m_dpy), POLLIN, 0};
                poll(&pfd, 1, 5);
                continue;
            }
            XNextEvent(m_dpy, &ev);
            if (wanted(ev))
                return true;
        }
        return false;
    }

    pid_t windowPid(Window w) const
    {
        const Atom pidAtom = XInternAtom(m_dpy, "_NET_WM_PID", False);
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(m_dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
            && data && n == 1 && format == 32)
            pid = pid_t(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        return pid;
    }

    // A hash of the window's image, read through shared memory: the X
    // server serves the program meanwhile, and a read over the socket
    // would hold it up.
    std::size_t imageHash(Window w)
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_dpy, w, &a) || a.width <= 0 || a.height <= 0)
            return 0;
        if (!m_shot.bFits(m_dpy, a))
            return 0;
        XImage *img = m_shot.img;
        if (!XShmGetImage(m_dpy, w, img, 0, 0, AllPlanes))
            return 0;
        // The clock in the bottom right-hand corner ticks every second: it
        // is left out, the rest of the bottom rows counts.
        const int clockTop = std::max(0, a.height - kClockHeight);
        const std::size_t stride = std::size_t(img->bytes_per_line);
        const std::size_t clockLeft = stride * std::size_t(std::max(0, a.width - kClockWidth)) / std::size_t(a.width);
        std::size_t h = std::hash<std::string_view>{}(std::string_view(img->data, stride * std::size_t(clockTop)));
        for (int y = clockTop; y < a.height; ++y)
            h = h * 31 + std::hash<std::string_view>{}(std::string_view(img->data + stride * std::size_t(y), clockLeft));
        return h ^ (std::size_t(a.width) << 20) ^ std::size_t(a.height);
    }

    // A shared-memory image of a window's size.
    struct ShmShot {
        XImage *img = nullptr;
        XShmSegmentInfo shm{};
        Display *dpy = nullptr;

        bool bFits(Display *d, const XWindowAttributes &a)
        {
            if (img && img->width == a.width && img->height == a.height)
                return true;
            vFree();
            dpy = d;
            img = XShmCreateImage(d, a.visual, unsigned(a.depth), ZPixmap, nullptr, &shm, unsigned(a.width),
                                  unsigned(a.height));
            if (!img)
                return false;
            shm.shmid = shmget(IPC_PRIVATE, std::size_t(img->bytes_per_line) * std::size_t(img->height), IPC_CREAT | 0600);
            shm.shmaddr = img->data = static_cast<char *>(shmat(shm.shmid, nullptr, 0));
            shm.readOnly = False;
            XShmAttach(d, &shm);
            XSync(d, False);
            // Removed now, the segment lives until both sides detach.
            shmctl(shm.shmid, IPC_RMID, nullptr);
            return true;
        }
        void vFree()
        {
            if (!img)
                return;
            XShmDetach(dpy, &shm);
            XDestroyImage(img);
            shmdt(shm.shmaddr);
            img = nullptr;
        }
        ~ShmShot() { vFree(); }
    };

    ShmShot m_shot;
    Display *m_dpy;
    pid_t m_pid = 0;
    Clock::time_point m_t0;
};

Display *gDpy = nullptr;

struct StartUp {
    double mapMs = -1;
    double paintedMs = -1;
    double rssMiB = -1;
};

// Starts a program, times its first window and closes it again.
std::optional<StartUp> measure(const std::string &path)
{
    Session s(gDpy);
    if (!s.bStart(path))
        return std::nullopt;
    const Window w = s.wWaitMapped();
    if (!w)
        return std::nullopt;
    StartUp r;
    r.mapMs = msSince(s.t0());
    r.paintedMs = s.msPainted(w);
    r.rssMiB = s.rssMiB();
    s.bClose(w);
    return r;
}

// Each repetition starts the minimal dialog and then the program in the
// given copy of the program folder.
void vMeasureStartUp(benchmark::State &state, const ProgramCopy &copy)
{
    const std::string dialog = (benchDir() / "startup_dialog").string();
    for (auto _ : state) {
        const auto d = measure(dialog);
        const auto p = measure(copy.program().string());
        if (!d || !p) {
            state.SkipWithError("a window did not map");
            return;
        }
        state.SetIterationTime(p->mapMs / 1000.0);
        state.counters["map_ms"] = p->mapMs;
        state.counters["painted_ms"] = p->paintedMs;
        state.counters["rss_MiB"] = p->rssMiB;
        state.counters["dialog_map_ms"] = d->mapMs;
        state.counters["dialog_painted_ms"] = d->paintedMs;
    }
}

// The copy of an installation that has run before: one copy of the
// program folder for every repetition, started once before the first. Its
// first start did what is done once (the databases' journal set, the
// products' names written in the language of the run, the texts the
// dictionary lacked added), as any first start after an installation or a
// change of language does. Null (and why in state) when it could not be
// made.
const ProgramCopy *startedCopy(benchmark::State &state)
{
    static const ProgramCopy copy;
    static const bool started = copy.failed().empty() && measure(copy.program().string()).has_value();
    if (!copy.failed().empty()) {
        state.SkipWithError(copy.failed().c_str());
        return nullptr;
    }
    if (!started) {
        state.SkipWithError("the program's first start did not map its window");
        return nullptr;
    }
    return &copy;
}

// The start of an installation that has run before.
void BM_StartUp(benchmark::State &state)
{
    if (const ProgramCopy *copy = startedCopy(state))
        vMeasureStartUp(state, *copy);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The first start of a fresh copy of the program folder in each repetition.
void BM_FirstStartUp(benchmark::State &state)
{
    const ProgramCopy copy;
    if (!copy.failed().empty()) {
        state.SkipWithError(copy.failed().c_str());
        return;
    }
    vMeasureStartUp(state, copy);
}
BENCHMARK(BM_FirstStartUp)->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Runs the program with a user's walk (bench-bin/startup_walk, put in the
// copy in the program's place) with the given arguments, and reads the
// figures it prints ("name=value" lines). Empty when it did not end well
// within the time allowed.
std::vector<std::pair<std::string, double>> walkFigures(const ProgramCopy &copy,
                                                        const std::vector<std::string> &args)
{
    XcbEnvironment env;
    std::vector<std::string> all{copy.program().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_adddup2(&io, out[1], 1);
    posix_spawn_file_actions_addclose(&io, out[0]);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), env.envp()) == 0;
    posix_spawn_file_actions_destroy(&io);
    close(out[1]);
    std::string text;
    const Clock::time_point t0 = Clock::now();
    char buf[256];
    while (started && msSince(t0) < 300000) {
        pollfd pfd{out[0], POLLIN, 0};
        if (poll(&pfd, 1, 1000) <= 0)
            continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, std::size_t(n));
    }
    close(out[0]);
    // Its output ends as it exits: a little time to end, else it is killed.
    int status = 0;
    const Clock::time_point closed = Clock::now();
    while (started && waitpid(pid, &status, WNOHANG) == 0) {
        if (msSince(closed) > 10000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {};
        }
        usleep(2000);
    }
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::vector<std::pair<std::string, double>> figures;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            figures.emplace_back(line.substr(0, eq), std::strtod(line.c_str() + eq + 1, nullptr));
    }
    return figures;
}

// The program's resident memory after start-up and after a user's walk:
// "&Calcolo" in the four selection windows, each sheet previewed and
// printed (a PDF, as there is no printer of the configured name), the
// technical sheet previewed and printed, a row added to the cart and its
// order printed, the settings window opened and left.
void BM_MemoryWalk(benchmark::State &state)
{
    ProgramCopy copy;
    if (!copy.failed().empty() || !copy.bUseProgram(benchDir() / "startup_walk")) {
        state.SkipWithError("the copy of the program folder could not be made");
        return;
    }
    for (auto _ : state) {
        const auto figures = walkFigures(copy, {"walk"});
        if (figures.empty()) {
            state.SkipWithError("the walk did not end well");
            return;
        }
        for (const auto &[name, value] : figures)
            state.counters[name] = value;
    }
}
BENCHMARK(BM_MemoryWalk)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The memory a closed preview keeps: one selection's sheet previewed and
// closed a hundred times after the first; with the argument 1 each one is
// printed too (a PDF).
void BM_MemoryPreviews(benchmark::State &state)
{
    ProgramCopy copy;
    if (!copy.failed().empty() || !copy.bUseProgram(benchDir() / "startup_walk")) {
        state.SkipWithError("the copy of the program folder could not be made");
        return;
    }
    for (auto _ : state) {
        const auto figures = walkFigures(copy, state.range(0) ? std::vector<std::string>{"previews", "100", "print"}
                                                              : std::vector<std::string>{"previews", "100"});
        if (figures.empty()) {
            state.SkipWithError("the previews did not end well");
            return;
        }
        for (const auto &[name, value] : figures)
            state.counters[name] = value;
    }
}
BENCHMARK(BM_MemoryPreviews)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A window manager on the display, as a desktop has one, for a walk that
// goes through it: twm (with the fixed font every X server has), started
// when the display has none and ended with this object.
class WindowManager
{
public:
    explicit WindowManager(const fs::path &folder)
    {
        if (bRunning())
            return;
        const fs::path rc = folder / "twmrc";
        std::ofstream(rc) << "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                             "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n"
                             "RandomPlacement\nUsePPosition \"on\"\n";
        std::string file = rc.string();
        char a0[] = "twm", a1[] = "-f";
        char *argv[] = {a0, a1, file.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "twm", &quiet, nullptr, argv, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&quiet);
        const Clock::time_point t0 = Clock::now();
        while (m_pid > 0 && !bRunning() && msSince(t0) < 5000)
            usleep(10000);
    }
    ~WindowManager()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // Whether a window manager runs on the display: some client redirects
    // the mapping of the root window's children.
    static bool bRunning()
    {
        XWindowAttributes root;
        return XGetWindowAttributes(gDpy, DefaultRootWindow(gDpy), &root)
            && (root.all_event_masks & SubstructureRedirectMask);
    }

private:
    pid_t m_pid = 0;
};

// The starts of BM_StartUp with a window manager running.
void BM_StartUpUnderWindowManager(benchmark::State &state)
{
    const ProgramCopy *copy = startedCopy(state);
    if (!copy)
        return;
    const WindowManager wm(copy->program().parent_path());
    if (!WindowManager::bRunning()) {
        state.SkipWithError("no window manager on the display, and twm could not be started");
        return;
    }
    vMeasureStartUp(state, *copy);
}
BENCHMARK(BM_StartUpUnderWindowManager)->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The memory the brine-cooler window keeps as a user goes on, under a
// window manager: with the argument 0 its sheet previewed a hundred times
// after the first as a user does it on the desktop, with real clicks and keys
// (a click on the first row, Alt+S, Alt+O in the customer dialog, Alt+U in
// the preview), with 1 the window opened, calculated and closed forty times
// after the first. Beside the resident memory after the first and after
// every ten, "growth_MiB" is the growth since the first and
// "growth_per_10_MiB" its mean over each ten.
void BM_MemoryBrineWindow(benchmark::State &state)
{
    ProgramCopy copy;
    if (!copy.failed().empty() || !copy.bUseProgram(benchDir() / "startup_walk")) {
        state.SkipWithError("the copy of the program folder could not be made");
        return;
    }
    const bool previews = state.range(0) == 0;
    const WindowManager wm(copy.program().parent_path());
    if (previews && !WindowManager::bRunning()) {
        state.SkipWithError("no window manager on the display, and twm could not be started");
        return;
    }
    const int times = previews ? 100 : 40;
    const std::string first = previews ? "rss_first_preview_MiB" : "rss_first_window_MiB";
    const std::string last = (previews ? "rss_previews_" : "rss_windows_") + std::to_string(times) + "_MiB";
    for (auto _ : state) {
        const auto figures =
            walkFigures(copy, {previews ? "brine-previews" : "brine-windows", std::to_string(times)});
        if (figures.empty()) {
            state.SkipWithError("the walk did not end well");
            return;
        }
        for (const auto &[name, value] : figures)
            state.counters[name] = value;
        if (!state.counters.count(first) || !state.counters.count(last)) {
            state.SkipWithError("the walk did not report its memory");
            return;
        }
        const double growth = state.counters[last] - state.counters[first];
        state.counters["growth_MiB"] = growth;
        state.counters["growth_per_10_MiB"] = growth * 10 / times;
    }
}
BENCHMARK(BM_MemoryBrineWindow)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A session bus for the programs started here, as a desktop has; its
// process ends with the benchmark. Nothing when one is set already or
// dbus-daemon is not there.
class SessionBus
{
public:
    SessionBus()
    {
        const char *set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (set && *set)
            return;
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_adddup2(&io, out[1], 1);
        posix_spawn_file_actions_addclose(&io, out[0]);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        char a0[] = "dbus-daemon", a1[] = "--session", a2[] = "--nofork", a3[] = "--print-address=1";
        char *argv[] = {a0, a1, a2, a3, nullptr};
        const bool started = posix_spawnp(&m_pid, "dbus-daemon", &io, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&io);
        close(out[1]);
        std::string address;
        char c;
        while (started && read(out[0], &c, 1) == 1 && c != '\n')
            address += c;
        close(out[0]);
        if (!started)
            m_pid = 0;
        if (address.empty())
            return;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        std::printf("bench_startup: a session bus of its own (%s)\n", address.c_str());
    }
    ~SessionBus()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display || !(gDpy = XOpenDisplay(nullptr))) {
        std::puts("bench_startup: no X display (set DISPLAY, e.g. Xvfb :91 & DISPLAY=:91): nothing measured");
        return 0;
    }
    if (!XShmQueryExtension(gDpy)) {
        std::puts("bench_startup: the X server has no shared-memory images: nothing measured");
        return 0;
    }
    // The copy options come out of the arguments before the benchmark
    // library reads them.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&arg](std::string_view flag) { return std::atoi(arg.substr(flag.size()).data()); };
        if (arg.rfind("--products-times=", 0) == 0)
            gCopy.productsTimes = value("--products-times=");
        else if (arg.rfind("--dictionary-times=", 0) == 0)
            gCopy.dictionaryTimes = value("--dictionary-times=");
        else if (arg.rfind("--catalogue-times=", 0) == 0)
            gCopy.catalogueTimes = value("--catalogue-times=");
        else if (arg.rfind("--language=", 0) == 0)
            gCopy.language = value("--language=");
        else if (arg.rfind("--program=", 0) == 0)
            gCopy.program = std::string(arg.substr(10));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // Qt's SQL driver, for the bigger catalogue's copy.
    QCoreApplication app(argc, argv);
    XSetErrorHandler(ignoreXError);
    const SessionBus bus;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    XCloseDisplay(gDpy);
    return 0;
}
