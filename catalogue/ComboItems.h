#pragma once
// The catalogue drop-down lists of the selection windows. Every entry is a
// fixed-column text: the description in characters 1..100 (what the list
// shows), then the entry's numbers at fixed positions, each integer as "-"
// and the value right-aligned in 5 characters, each floating-point value as
// "-" and the value right-aligned in 20. A window decodes the chosen entry
// back into a record without a second query. The family, range and fin-pitch
// lists start with the translated "Tutti" (no filter).
//
// Positions below are 1-based; a field "at 102" occupies 102..106 with its
// "-" at 101.
//   family   szDes | iType 102, iFami 108, iFlag 114, iFlgT 120
//   range    szDes | iType 102, iFami 108, iGamm 114, iFlgF 120, iFlgScam 126,
//                    iFlgCarr 132, iFlgAlim 138, iFlgMoto 144, iFlgSbri 150,
//                    iDefScam 156, iDefCarr 162, iDefAlim 168, iDefMoto 174,
//                    iDefSbri 180
//   model    szCod | iFami 102, iGamm 108, iFluType 114, iCircui0..4 120..144,
//                    iCollet0..4 150..174, iFlgScam 180, iFlgCarr 186,
//                    iFlgAlim 192, iFlgMoto 198, iFlgSbri 204, iStdAlim 210
//   option   szDes, szMsg (101..150), szSfx (151..155) | iStop 157, iBitP 163,
//                    flCo0 169, flCo1 190
//   category szDes | iCodi 102
//   fluid    szDes | iCodi 102, flF0 108, flF1 129, flF2 150, flF3 171

#include "catalogue/Records.h"

class ComboBox;

// Option kinds of "TbOpz".iOpzT.
enum : int16 { opzScam = 1, opzCarr = 2, opzAlim = 3, opzMoto = 4, opzSbri = 5 };

// Item building.
QString szFixLen(const QString &text, int length, bool translate);
QString szCboFldI(int16 value);
QString szCboFldF(double value);
// True when the list is shown, holds entries and its choice is not "Tutti".
bool iCboFiltered(const ComboBox &list);

// Fillers.
void vLoadFamCbo(ComboBox &list, int16 iType);
// iFlgBit: the air-flow bit (1 V, 2 H) required in the range's iFlgF, 0 for none.
void vLoadGamCbo(ComboBox &list, int16 iType, int16 iFami, int16 iFlgBit);
// iFluBit: the version bit required in the model's iFluType; 3 for any.
// A hidden list is left as it is.
void vLoadItemCbo(ComboBox &list, int16 iType, int16 iFami, int16 iGamm, int16 iFluBit);
// The options of a kind whose bit numbers are set in iMask (all when iMask
// is 0 or less), with the option of bit value iDefault chosen.
void vLoadOptCbo(ComboBox &list, int16 iOpzT, int16 iMask, int16 iDefault);
void vLoadRefHdrCbo(ComboBox &list);
// The fluids of the category chosen in catList.
void vLoadRefBdyCbo(ComboBox &catList, ComboBox &fluList);
// "W<n>" for each header variant of the model with circuits.
void vLoadCircCbo(ComboBox &list, const StItem &item);
// The distinct fin pitches of the brine-cooler models, right-aligned in 20.
void vLoadPasAleCbo(ComboBox &list, int16 iFami, int16 iGamm, int16 iFluBit);
// Shows the two-entry fan-speed list for ranges with two speeds (iFlgF > 1)
// and chooses the model's speed (entry 0 for iFluType 1, else entry 1).
void vSetSpeedCbo(ComboBox &list, int16 iFlgF, int16 iFluType);

// Decoders of the chosen entry.
void vParseFamCbo(const ComboBox &list, int16 iType, StFam &fam);
void vParseGamCbo(const ComboBox &list, int16 iType, StGam &gam);
void vParseGamCboFlg(const ComboBox &list, int16 iType, StGam &gam);
// The power-supply default (a bit value) every range of a range list shares:
// the supply of the models the list stands for while it is on "Tutti". 0
// when the ranges differ, one has none, or the list holds no range.
int16 iRangesDefAlim(const ComboBox &list);
void vParseItemCbo(const ComboBox &list, StItem &item);
void vGetOptCbo(const ComboBox &list, StOpz &opz);
void vParseOptStr(const QString &text, StOpz &opz);
void vParseRefBdyCbo(const ComboBox &list, StRefBdy &refBdy);

// Finders: choose the entry of the family (range) sought; the last entry
// stays chosen when none matches. Each choice raises the list's click.
void vFindFamCbo(ComboBox &list, int16 iType, int16 iFami);
void vFindGamCbo(ComboBox &list, int16 iType, int16 iFami, int16 iGamm);

// True when the chosen option may not be chosen: its message has been shown
// (caption, description and message on three lines) and the list is back on
// its first entry.
bool iChkOptStop(ComboBox &list, StOpz &opz, const QString &text);
// The chosen option's suffix followed by " - ", or empty.
QString szGetOptSfx(const ComboBox &list);

// The integer at a 1-based position of an item text (0 when not a number).
int16 iCboInt(const QString &text, int position);
// The floating-point value at a 1-based position (0 when not a number).
double flCboFloat(const QString &text, int position);
// The same for a single-precision field: 0 also when the value is beyond
// the range of a float.
float flCboSingle(const QString &text, int position);
