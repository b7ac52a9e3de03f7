// Seeded random ratings of the coil library, many more than the rating test
// runs: valid-looking and invalid inputs through the library's interface,
// switches outside their values among them, with the checks of every
// successful rating (tests/coillib/RatingFuzz.h).
// Run by hand from the build folder:
//
//     bench-bin/fuzz_coil_rating [cases [seed [case]]]
//
// With a case number it rates that case alone (of the same seed), with the
// library's messages on, and prints its result and its inputs to the last
// bit (to write a test of it): a failure the run reported is replayed so.
//
// It reads the built program folder's data/Brumo.db (read-only), prints the
// count of each result code, every case whose result no coil can give and
// every run-time failure (1024), and the slowest rating. A rating that runs
// longer than ten seconds is taken for a hang: its case is printed and the
// run ends with status 2. The status is 1 when a case failed a check.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"
#include "tests/coillib/RatingFuzz.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace brumo;
using Clock = std::chrono::steady_clock;

constexpr auto kHang = std::chrono::seconds(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long cases = argc > 1 ? std::atol(argv[1]) : 100000;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 20261214u;
    const long only = argc > 3 ? std::atol(argv[3]) : -1;
    setLibraryFolder(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString());
    std::string lastMessage;
    setMessageSink([&](const std::string &text, int, const std::string &) { lastMessage = text; });

    // The watchdog: the start of the running rating and its inputs.
    std::atomic<long long> started{0};
    std::atomic<bool> done{false};
    std::mutex caseLock;
    std::string running;
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long long s = started;
            if (s != 0 && Clock::now().time_since_epoch().count() - s > Clock::duration(kHang).count()) {
                std::lock_guard<std::mutex> lock(caseLock);
                std::cout << "HANG: " << running << std::endl;
                std::_Exit(2);
            }
        }
    });

    fuzz::Generator generator(seed);
    RefPtr<Calcoli> c = Calcoli::create();
    std::map<int, long> codes;
    long violations = 0;
    long offValues = 0;
    double slowest = 0;
    std::string slowestCase;
    for (long i = 0; i < cases; ++i) {
        const fuzz::Case k = generator.next();
        if (only >= 0 && i != only)
            continue;
        offValues += k.offValues();
        {
            std::lock_guard<std::mutex> lock(caseLock);
            running = k.what;
        }
        fuzz::setUp(*c, k);
        if (only >= 0)
            c->set_TypeErrorOutput(1);
        const auto start = Clock::now();
        started = start.time_since_epoch().count();
        const int16_t code = c->Calcolo();
        started = 0;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > slowest) {
            slowest = seconds;
            slowestCase = k.what;
        }
        ++codes[code];
        if (only >= 0) {
            std::cout << "case " << i << ": " << k.what << "\n  code " << code << " " << lastMessage << "\n  resa "
                      << c->resa() << " kW, air out " << c->tariausc() << " C, fluid out " << c->Refrig()->tuscfl()
                      << " C, fluid flow " << c->Refrig()->Portglo() << " kg/s, passes " << globals().ContaPassi
                      << "\n";
            if (const std::string wrong = fuzz::violation(*c, k, code); !wrong.empty())
                std::cout << "  " << wrong << "\n";
            std::cout << "  exactly: " << fuzz::exactly(k) << "\n";
            break;
        }
        if (const std::string wrong = fuzz::violation(*c, k, code); !wrong.empty()) {
            ++violations;
            std::cout << "case " << i << ": " << k.what << "\n  " << wrong << "\n";
        }
        if (code == 1024) {
            lastMessage.clear();
            fuzz::setUp(*c, k);
            c->set_TypeErrorOutput(1);
            c->Calcolo();
            std::cout << "case " << i << ": run-time failure: " << k.what << "\n  " << lastMessage << "\n";
        }
    }
    done = true;
    watchdog.join();

    std::cout << cases << " cases, seed " << seed << "\nresult codes:";
    for (const auto &[code, count] : codes)
        std::cout << " " << code << ":" << count;
    std::cout << "\nswitches outside their values: " << offValues << "\nresults no coil can give: " << violations
              << "\nslowest rating: " << slowest * 1000.0 << " ms (" << slowestCase << ")\n";
    return violations == 0 && codes[1024] == 0 ? 0 : 1;
}
