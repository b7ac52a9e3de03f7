/*
 * Runs one window handler and shows any CalcError or std::exception it throws as a critical
 * message, instead of letting it leave.
 */
#include "coillib/output/WindowGuard.h"

#include "coillib/model/Failure.h"
#include "coillib/model/Messages.h"

#include <exception>
#include <string>

namespace brumo::output {

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const CalcError &e) {
        showMessage(std::to_string(e.number()) + " " + e.what(), msgCritical, "Ouput Video");
    } catch (const std::exception &e) {
        // A failure from outside the library has no number of its own, so errInvalidCall is shown
        // in its place.
        showMessage(std::to_string(errInvalidCall) + " " + e.what(), msgCritical, "Ouput Video");
    }
}

} // namespace brumo::output
