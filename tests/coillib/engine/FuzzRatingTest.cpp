// Seeded random ratings, valid-looking and invalid, through the library's
// interface: none crashes or hangs, every one that returns 0 gives a result
// a coil can give, and every one with a switch outside its values is
// refused with that switch's code (RatingFuzz.h).
#include "coillib/LibraryFixture.h"
#include "coillib/RatingFuzz.h"

#include <chrono>
#include <iostream>
#include <map>

using namespace brumo;

namespace {

using FuzzRating = LibraryFixture;

TEST_F(FuzzRating, EveryResultIsOneACoilCanGive)
{
    constexpr int kCases = 5000;
    fuzz::Generator generator(20261214);
    RefPtr<Calcoli> c = Calcoli::create();
    std::map<int, int> codes;
    int violations = 0;
    int offValues = 0;
    double slowest = 0;
    for (int i = 0; i < kCases; ++i) {
        const fuzz::Case k = generator.next();
        offValues += k.offValues();
        fuzz::setUp(*c, k);
        const auto start = std::chrono::steady_clock::now();
        const int16_t code = c->Calcolo();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++codes[code];
        const std::string wrong = fuzz::violation(*c, k, code);
        if (!wrong.empty() && ++violations <= 10)
            ADD_FAILURE() << "case " << i << ": " << k.what << "\n  " << wrong;
        if (code == 1024 && codes[1024] <= 10) {
            // Once more with the box on, for its text and phase.
            messages.clear();
            fuzz::setUp(*c, k);
            c->set_TypeErrorOutput(1);
            c->Calcolo();
            ADD_FAILURE() << "case " << i << ": a run-time failure: " << k.what << "\n  "
                          << (messages.empty() ? std::string("(no message)") : messages.back().text);
        }
    }
    EXPECT_EQ(violations, 0);
    EXPECT_EQ(codes[1024], 0);
    EXPECT_LT(slowest, 1.0) << "one rating took " << slowest << " s";
    EXPECT_GT(codes[0], kCases / 3) << "the generator should mostly make coils that rate";
    EXPECT_GT(offValues, kCases / 50) << "the generator should set switches outside their values now and then";
    std::string summary;
    for (const auto &[code, count] : codes)
        summary += " " + std::to_string(code) + ":" + std::to_string(count);
    RecordProperty("codes", summary);
    std::cout << "codes:" << summary << "\n";
}

} // namespace
