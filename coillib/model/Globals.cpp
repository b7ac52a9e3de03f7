#include "coillib/model/Globals.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Failure.h"

#include <atomic>

namespace brumo {

namespace {

// Trivially destructible, so it can still be read after the state has gone.
thread_local bool stateGone = false;

struct StateHolder
{
    ModuleState state;
    ~StateHolder()
    {
        // The current object's destruction step still reads the state.
        state.CalcoliCorrente.reset();
        stateGone = true;
    }
};

} // namespace

ModuleState &globals()
{
    thread_local StateHolder holder;
    return holder.state;
}

bool globalsAlive() { return !stateGone; }

Calcoli &current()
{
    Calcoli *c = globals().CalcoliCorrente.get();
    if (!c)
        raise(errObjectNotSet);
    return *c;
}

namespace {
std::atomic<TrayIconRemover> trayIconRemover{nullptr};
}

TrayIconRemover setTrayIconRemover(TrayIconRemover remover) { return trayIconRemover.exchange(remover); }

void removeTrayIcon(TrayIconRecord &record)
{
    if (TrayIconRemover r = trayIconRemover.load())
        r(record);
}

} // namespace brumo
