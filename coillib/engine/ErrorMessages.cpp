// The error texts and the message box of the common calculations.

#include "coillib/engine/ErrorMessages.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"

namespace brumo {

std::string clCalcComuni::InsertErrors(int32_t nrError)
{
    Recordset rs = Recordset::cached(connessione(), "SELECT Description FROM InsertErrors WHERE id = ?",
                                     {QVariant(static_cast<qlonglong>(nrError))});
    if (rs.empty())
        return "No description from error";
    return rs.text("Description");   // an empty (Null) description raises errInvalidNull
}

void clCalcComuni::MyMsgBox(const std::string &TextErrore, int32_t TypeError, const std::string &TitleError)
{
    if (current().TypeErrorOutput() == 1)
        showMessage(TextErrore, TypeError, TitleError);
}

namespace engine {

void reportError(Calcoli &calc, int32_t textId, const std::string &suffix)
{
    RefPtr<_clCalcComuni> common = calc.CalcComuni();
    common->MyMsgBox(common->InsertErrors(textId) + suffix, msgCritical, kErrorTitle);
}

} // namespace engine

} // namespace brumo
