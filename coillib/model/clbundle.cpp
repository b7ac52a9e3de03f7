// The members of the tube-bank object: the friction laws of bare tube banks
// (TubeBankLaws.h) and the Euler number of a bank.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"
#include "coillib/model/TubeBankLaws.h"

namespace brumo {

float clbundle::legge1_1(float rearia) { return tubebank::staggered125(rearia); }
float clbundle::legge2_1(float rearia) { return tubebank::staggered150(rearia); }
float clbundle::legge3_1(float rearia) { return tubebank::staggered200(rearia); }
float clbundle::legge4_1(float rearia) { return tubebank::staggered250(rearia); }
float clbundle::legge4k1(float rappbdl, float rearia) { return tubebank::staggeredCorrection4(rappbdl, rearia); }
float clbundle::legge4_075(float rearia) { return tubebank::inLine250(rearia); }
float clbundle::legge3k1(float rappbdl, float rearia) { return tubebank::staggeredCorrection3(rappbdl, rearia); }
float clbundle::legge3_075(float rearia) { return tubebank::inLine200(rearia); }
float clbundle::legge2k1(float rappbdl, float rearia) { return tubebank::staggeredCorrection2(rappbdl, rearia); }
float clbundle::legge2_075(float rearia) { return tubebank::inLine150(rearia); }
float clbundle::legge1k1(float rappbdl, float rearia) { return tubebank::staggeredCorrection1(rappbdl, rearia); }
float clbundle::legge1_075(float rearia) { return tubebank::inLine125(rearia); }
float clbundle::k1_1(float rearia, float rappbdl) { return tubebank::staggeredFactor(rearia, rappbdl); }
float clbundle::k1_075(float abdl, float bbdl, float rearia, float rappbdl)
{
    return tubebank::inLineFactor(abdl, bbdl, rearia, rappbdl);
}

float clbundle::calc_dpbdl(float rearia, float Dit, float Palt, float Sptub, int32_t /*nranghi*/, uint8_t Config)
{
    const float rowPitch = current().Aletta()->Ptr();
    const tubebank::EulerResult eu = tubebank::bankEuler(rearia, Dit, Palt, Sptub, rowPitch, Config == 1);
    if (eu.undefined) // shown whatever the client's error-output switch holds
        showMessage("da definire", 0, "BrumoH2OS");
    return eu.value;
}

} // namespace brumo
