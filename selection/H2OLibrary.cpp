/*
 * Keeps one calculation object in a function-local static, created by the first goCalcoli call
 * through the component layer and reused afterwards; bHaveCalcoli only inspects it, and
 * vSetCalcoli replaces or clears it.
 */
#include "selection/H2OLibrary.h"

#include "foundation/Dictionary.h"
#include "platform/RuntimeError.h"
#include "platform/component/Client.h"

namespace {

component::RefPtr<brumo::_Calcoli> &held()
{
    static component::RefPtr<brumo::_Calcoli> calc;
    return calc;
}

} // namespace

void vRaiseNoLibrary(const QString &reason)
{
    QString text = szTranslate(QStringLiteral("Oggetto di calcolo della libreria BrumoH2OS non disponibile"));
    if (!reason.isEmpty())
        text += QStringLiteral(":\r\n") + reason;
    throw CRuntimeError(kErrCantCreateObject, text);
}

brumo::_Calcoli &goCalcoli()
{
    auto &calc = held();
    // Creation that throws or gives null ends in vRaiseNoLibrary (with the exception text in the
    // first case), so the return below never dereferences an empty holder.
    if (!calc) {
        try {
            calc = component::createInstance<brumo::_Calcoli>(brumo::CLSID_Calcoli);
        } catch (const std::exception &e) {
            vRaiseNoLibrary(QString::fromUtf8(e.what()));
        }
        if (!calc)
            vRaiseNoLibrary({});
    }
    return *calc;
}

bool bHaveCalcoli()
{
    return bool(held());
}

void vSetCalcoli(component::RefPtr<brumo::_Calcoli> calc)
{
    held() = std::move(calc);
}
