#pragma once
// The working icon shown in the notification area while a rating runs
// (clCalcComuni::CaricaLogo): the system tray when the process has a widget
// application and a tray; nothing otherwise, and nothing waits for it.
// Tests install their own area and clock.

#include "coillib/model/Globals.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

namespace brumo::output {

// What the working icon needs of a notification area.
class TrayArea
{
public:
    virtual ~TrayArea() = default;
    // True when an icon can be shown from this thread.
    virtual bool available() = 0;
    // Shows the record's icon; true when it is shown.
    virtual bool add(const TrayIconRecord &record, const QImage &picture) = 0;
    // Removes the icon of the record (one never added included).
    virtual void remove(const TrayIconRecord &record) = 0;
};

// Installs an area for the process and returns the one it replaces; an
// empty one restores the system tray.
std::shared_ptr<TrayArea> setTrayArea(std::shared_ptr<TrayArea> area);

// The time of day as the number HHMMSS; tests install their own clock.
using TimeOfDay = std::function<int32_t()>;
TimeOfDay setTimeOfDay(TimeOfDay clock);

// The tooltip of the icon.
inline constexpr const char *kTrayTip = "VEK dll calculate program";
// Attempts to add the icon before the rating goes on without it.
inline constexpr int kTrayAddAttempts = 5;
// The longest wait, in milliseconds, for the clock to pass into the next
// second once the icon is shown.
inline constexpr int kTrayWaitMs = 1000;

} // namespace brumo::output
