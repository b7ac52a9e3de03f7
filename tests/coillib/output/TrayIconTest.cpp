// The working icon: added and removed through the notification area, never
// with Lambri 1, its adds retried a bounded number of times, and the wait
// after it bounded by a second, across midnight too.
#include "RatedCoilFixture.h"

#include "coillib/ReferenceCoils.h"

#include "coillib/output/MyForm.h"
#include "coillib/output/TrayIcon.h"

#include <QElapsedTimer>
#include <QLineEdit>

#include <atomic>
#include <vector>

using namespace brumo;
using namespace brumo::output;

namespace {

// A notification area that records its calls and refuses the first adds.
class FakeArea : public TrayArea
{
public:
    struct Call
    {
        char kind;   // 'a' add, 'r' remove
        uint32_t id;
        std::string tip;
    };
    bool present = true;
    int refusals = 0;
    std::vector<Call> calls;

    bool available() override { return present; }
    bool add(const TrayIconRecord &record, const QImage &picture) override
    {
        calls.push_back({'a', record.id, record.tip});
        pictureSize = picture.size();
        return refusals-- <= 0;
    }
    void remove(const TrayIconRecord &record) override { calls.push_back({'r', record.id, record.tip}); }
    QSize pictureSize;
};

class WorkingIcon : public RatedCoilFixture
{
protected:
    void SetUp() override
    {
        RatedCoilFixture::SetUp();
        area = std::make_shared<FakeArea>();
        previousArea = setTrayArea(area);
        // A clock that moves on at its second reading: no test waits a second.
        previousClock = setTimeOfDay([this] { return readings++ == 0 ? 120000 : 120001; });
    }
    void TearDown() override
    {
        setTrayArea(previousArea);
        setTimeOfDay(previousClock);
        if (MyForm *f = loadedMyForm())
            f->unload();
        RatedCoilFixture::TearDown();
    }
    std::shared_ptr<FakeArea> area;
    std::shared_ptr<TrayArea> previousArea;
    TimeOfDay previousClock;
    std::atomic<int> readings{0};
};

} // namespace

TEST_F(WorkingIcon, AddedWithItsTipThenRemovedWithTheSameId)
{
    auto common = calc->CalcComuni();
    common->CaricaLogo(1);
    common->CaricaLogo(0);
    ASSERT_EQ(area->calls.size(), 2u);
    EXPECT_EQ(area->calls[0].kind, 'a');
    EXPECT_EQ(area->calls[0].id, 1u);
    EXPECT_EQ(area->calls[0].tip, "VEK dll calculate program");
    EXPECT_EQ(area->calls[1].kind, 'r');
    EXPECT_EQ(area->calls[1].id, 1u);
    EXPECT_FALSE(area->pictureSize.isEmpty());
}

TEST_F(WorkingIcon, LambriOneTouchesNothing)
{
    calc->set_Lambri(1);
    calc->CalcComuni()->CaricaLogo(1);
    calc->CalcComuni()->CaricaLogo(0);
    EXPECT_TRUE(area->calls.empty());
    EXPECT_EQ(loadedMyForm(), nullptr);
}

TEST_F(WorkingIcon, OtherArgumentsDoNothing)
{
    calc->CalcComuni()->CaricaLogo(2);
    calc->CalcComuni()->CaricaLogo(255);
    EXPECT_TRUE(area->calls.empty());
}

TEST_F(WorkingIcon, AFailedAddIsRetriedAndTheRemoveUsesTheLastId)
{
    area->refusals = 1;
    calc->CalcComuni()->CaricaLogo(1);
    calc->CalcComuni()->CaricaLogo(0);
    ASSERT_EQ(area->calls.size(), 3u);
    EXPECT_EQ(area->calls[1].kind, 'a');
    EXPECT_EQ(area->calls[1].id, 2u);
    EXPECT_EQ(area->calls[2].kind, 'r');
    EXPECT_EQ(area->calls[2].id, 2u);
}

TEST_F(WorkingIcon, AnAreaThatKeepsRefusingIsGivenUpWithoutAWait)
{
    area->refusals = 1000;
    calc->CalcComuni()->CaricaLogo(1);
    EXPECT_EQ(int(area->calls.size()), kTrayAddAttempts);
    EXPECT_EQ(area->calls.back().id, uint32_t(kTrayAddAttempts));
    EXPECT_EQ(readings, 0) << "no wait for an icon that is not shown: the clock is never read";
}

TEST_F(WorkingIcon, WithoutANotificationAreaNothingHappensAndNothingWaits)
{
    area->present = false;
    calc->CalcComuni()->CaricaLogo(1);
    EXPECT_TRUE(area->calls.empty());
    EXPECT_EQ(readings, 0);
    EXPECT_EQ(loadedMyForm(), nullptr) << "the window is not loaded for an icon that cannot be shown";
}

TEST_F(WorkingIcon, TheWaitEndsWhenTheClockMovesOnAcrossMidnightToo)
{
    for (int32_t last : {235959, 120000}) {
        readings = 0;
        setTimeOfDay([this, last] { return readings++ == 0 ? last : (last == 235959 ? 0 : last + 1); });
        calc->CalcComuni()->CaricaLogo(1);
        // Read at the start, then once more: the new second ended the wait.
        EXPECT_EQ(readings, 2) << last;
    }
}

TEST_F(WorkingIcon, AStoppedClockEndsTheWaitWithinASecond)
{
    setTimeOfDay([] { return 235959; });
    QElapsedTimer t;
    t.start();
    calc->CalcComuni()->CaricaLogo(1);
    EXPECT_GE(t.elapsed(), kTrayWaitMs - 50);
    // The bound ended it (a loaded machine may add some scheduling delay).
    EXPECT_LT(t.elapsed(), 3 * kTrayWaitMs);
}

TEST_F(WorkingIcon, AddingLoadsTheResultWindowWhoseLoadStepDoesNotRunAgain)
{
    calc->set_Customer("Frigo Nord");
    calc->CalcComuni()->CaricaLogo(1);
    MyForm *form = loadedMyForm();
    ASSERT_NE(form, nullptr);
    calc->set_Customer("changed after the load");
    EXPECT_EQ(&myForm(), form);
    EXPECT_EQ(form->txtCustomer()->text(), QStringLiteral("Frigo Nord"));
}

TEST_F(WorkingIcon, ReleasingTheCalculationRemovesTheIconWhateverLambriSays)
{
    calc->CalcComuni()->CaricaLogo(1);
    calc->set_Lambri(1);
    calc = Calcoli::create();   // the current object goes when another replaces it
    ASSERT_EQ(area->calls.size(), 2u);
    EXPECT_EQ(area->calls[1].kind, 'r');
    EXPECT_EQ(area->calls[1].id, 1u);
}

// A real rating: the icon is added before the checks and removed on the way
// out, after a success and after an error code alike; never with Lambri 1.
TEST_F(WorkingIcon, ARatingShowsTheIconWhileItRuns)
{
    const struct
    {
        uint8_t lambri;
        bool fails;
    } cases[] = {{0, false}, {0, true}, {1, false}};
    for (const auto &k : cases) {
        calc = Calcoli::create();
        reference::setUp(*calc, reference::dryCooler());
        calc->set_Lambri(k.lambri);
        if (k.fails)
            calc->Batt()->set_nr(0);
        area->calls.clear();
        readings = 0;
        const int16_t code = calc->Calcolo();
        EXPECT_EQ(code != 0, k.fails) << code;
        if (k.lambri == 1) {
            EXPECT_TRUE(area->calls.empty());
            continue;
        }
        ASSERT_EQ(area->calls.size(), 2u) << int(k.fails);
        EXPECT_EQ(area->calls[0].kind, 'a');
        EXPECT_EQ(area->calls[1].kind, 'r');
        EXPECT_EQ(area->calls[1].id, 1u);
    }
}
