#include "shell/WindowOpeners.h"

#include "platform/RuntimeError.h"

#include <map>

namespace shell {

namespace {
std::map<Wnd, WndOpener> &openers()
{
    static std::map<Wnd, WndOpener> map;
    return map;
}
} // namespace

void vRegisterOpener(Wnd wnd, WndOpener opener)
{
    if (opener)
        openers()[wnd] = std::move(opener);
    else
        openers().erase(wnd);
}

bool bHasOpener(Wnd wnd)
{
    return openers().count(wnd) != 0;
}

bool bOpenWnd(Wnd wnd, QWidget *owner)
{
    const auto it = openers().find(wnd);
    if (it == openers().end())
        return false;
    // A copy: the opener may register or remove openers while it runs.
    // The window runs under the top-level guard: a run-time error while it
    // opens or runs shows the standard box and returns here.
    const WndOpener open = it->second;
    vGuard([&] { open(owner); });
    return true;
}

void vClearOpeners()
{
    openers().clear();
}

} // namespace shell
