/*
 * Passes on the rating's display requests: the icon flag goes to CaricaLogo as 1 or 0, and the
 * result goes to the window or to the export file by typeoutput.
 */
#include "coillib/engine/OutputCalls.h"

#include "coillib/model/Calcoli.h"
#include "coillib/output/ExportFile.h"

namespace brumo::engine {

void workingIcon(Calcoli &calc, bool shown) { calc.CalcComuni()->CaricaLogo(shown ? 1 : 0); }

void resultOutput(Calcoli &calc)
{
    switch (calc.typeoutput()) {
    case 1:
        calc.CalcComuni()->OutputVideo();
        break;
    case 2:
        output::OutputFile(calc);
        break;
    default:
        break;
    }
}

} // namespace brumo::engine
