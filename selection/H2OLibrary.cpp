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

brumo::_Calcoli &goCalcoli()
{
    auto &calc = held();
    if (!calc) {
        try {
            calc = component::createInstance<brumo::_Calcoli>(brumo::CLSID_Calcoli);
        } catch (const std::exception &e) {
            throw CRuntimeError(kErrCantCreateObject,
                                szTranslate(QStringLiteral("Impossibile creare l'oggetto di calcolo della libreria BrumoH2OS"))
                                    + QStringLiteral(":\r\n") + QString::fromUtf8(e.what()));
        }
        if (!calc)
            throw CRuntimeError(kErrCantCreateObject,
                                szTranslate(QStringLiteral("Impossibile creare l'oggetto di calcolo della libreria BrumoH2OS")));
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
