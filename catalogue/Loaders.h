#pragma once
// Loaders of one shared record from one database row: a header ("TbCol"), a
// refrigerant ("TbFre"), a range ("TbGam"), the configured language
// ("TbLng", dictionary) and a model ("ColdItem", "Hot_Item" or a scratch
// row); and the filter fragment that requires an option bit in a model.
//
// A missing row is no error: the loader answers false and leaves the record
// as it was. A failing statement has been reported by the database object.
// A column missing from a row raises the run-time error of the recordset,
// which reaches the caller.

#include "catalogue/Records.h"

class CRecordset;

// The connection names of the catalogue and of the dictionary.
inline const QString kCatalogue = QStringLiteral("TOVIRA");
inline const QString kDictionary = QStringLiteral("DICTIO");

// By col.iCodColl. While a CColCache lives, each header is read from the
// table once and then answered from memory.
bool iLoadCol(StCol &col);

// Keeps the "TbCol" rows that iLoadCol reads for as long as it lives (a
// search rates hundreds of variants on a handful of headers); the answers
// are the ones the table gives. Caches do not nest: an inner one is inert.
class CColCache
{
public:
    CColCache();
    ~CColCache();
    CColCache(const CColCache &) = delete;
    CColCache &operator=(const CColCache &) = delete;

private:
    bool m_owner = false;
};
// By fre.szDes (the refrigerant's name).
bool iLoadFre(StFre &fre);
// By gam.iType (one product-type code), gam.iFami and gam.iGamm; iType then
// holds the range's whole type mask.
bool iLoadGam(StGam &gam);
// Fills gstLng for giLang; defaults "ITALIAN" and "SorryNotImg.Jpg" when the
// row is missing.
void vLoadLng();
// Reads the current row of rs into the item: the common columns, then by
// code the drawings of "Hot_Item" (2, 4), of "ColdItem" (1, 8), or both
// and the results (ptRated, ptRated2).
void vReadItem(StItem &item, const CRecordset &rs, int16 code);
// By item.iFami, item.iGamm and item.szCod, for product type 1, 2, 4 or 8.
bool iLoadItem(StItem &item, int16 code);
// " AND ((iFlg<name>/2^bit)%2)=1", or empty for a bit below 1. name is one of
// "Scam", "Carr", "Moto", "Alim", "Sbri".
QString szFlgFilter(const QString &name, int16 bit);
