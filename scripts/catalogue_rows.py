#!/usr/bin/env python3
"""Writes the sample catalogue rows of data/tovira/5xx_rows_*.sql.

The models are sized from their coil and fans, not typed in by hand: the
external surface follows from the fin geometry (tube and row pitch, tubes,
rows, finned length, fin pitch), the air flow from the fan and the coil's
resistance, and the nominal capacity from an effectiveness-NTU estimate with
an overall coefficient typical of the duty (see data/README.md). Run it from
the repository root after a change; the build needs only the SQL it writes.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "tovira")

# Fin geometries of the coil library, by position key ("Aletta"."Posizione"):
# geometry code, outer tube diameter, tube pitch across the air flow, row pitch
# (mm), inner diameter after expansion (mm). The keys are the ones the coil
# library's database defines for these geometries.
GEOM = {
    5: ("1022", 9.52, 25.0, 21.65, 9.35),
    10: ("1035", 9.52, 40.0, 34.64, 9.35),
    11: ("1335", 12.7, 40.0, 34.64, 12.5),
}

RHO_CP = {0: 1.292 * 1.006, 25: 1.184 * 1.007}   # kJ/(m3 K) of air at 0 and 25 degC


def surfaces(geo, ntubes, rows, length_mm, pitch_mm, skipped=0):
    """External and internal surface (m2) and internal volume (dm3) of a coil;
    skipped tubes are finned but carry no fluid."""
    _, d, palt, ptr, di = GEOM[geo]
    h = ntubes * palt / 1000.0
    depth = rows * ptr / 1000.0
    length = length_mm / 1000.0
    nt = ntubes * rows
    holes = nt * math.pi * (d / 1000.0) ** 2 / 4.0
    nfins = length / (pitch_mm / 1000.0)
    fins = 2.0 * (h * depth - holes) * nfins
    fin_t = 0.00015 if pitch_mm >= 4 else 0.0001
    tubes = nt * math.pi * d / 1000.0 * length * (1.0 - fin_t / (pitch_mm / 1000.0))
    inner = (nt - skipped) * math.pi * di / 1000.0 * length
    volume = (nt - skipped) * math.pi * (di / 1000.0) ** 2 / 4.0 * length * 1000.0 * 1.12  # + bends and headers
    return fins + tubes, inner, volume, h, depth


def eff(ntu):
    return 1.0 - math.exp(-ntu)


def fmt(v):
    if v is None:
        return "NULL"
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    if isinstance(v, float):
        r = round(v, 4)
        return repr(int(r)) if r == int(r) else repr(r)
    return str(v)


def insert(table, rows, f):
    if not rows:
        return
    cols = list(rows[0].keys())
    for r in rows:
        f.write("INSERT INTO %s (%s) VALUES (%s);\n" % (
            table, ", ".join(cols), ", ".join(fmt(r[c]) for c in cols)))


def r10(x):
    return float(int(round(x / 10.0)) * 10)


def r50(x):
    return float(int(round(x / 50.0)) * 50)


# Fans: diameter (mm), poles -> (rpm, air flow through a reference coil in
# m3/h, absorbed power W, current A, sound power dB(A), air throw m)
FANS = {
    (300, 4): (1350, 1500, 110, 0.50, 66, 10),
    (350, 4): (1350, 2200, 160, 0.72, 70, 14),
    (450, 4): (1350, 4000, 390, 0.80, 76, 20),
    (500, 4): (1350, 5600, 600, 1.15, 79, 25),
    (500, 6): (900, 4300, 220, 0.50, 70, 18),
    (630, 6): (900, 8200, 560, 1.20, 77, 32),
    (800, 8): (680, 13500, 780, 1.65, 79, 40),
    (910, 8): (680, 17500, 1400, 2.80, 83, 45),
    (910, 12): (450, 11500, 420, 1.00, 72, 30),
}

HEADERS = [  # code, inner diameter, outer diameter (mm), connection
    (1, 26.0, 28.0, '1"'),
    (2, 32.6, 35.0, '1 1/4"'),
    (3, 39.6, 42.0, '1 1/2"'),
    (4, 51.0, 54.0, '2"'),
    (5, 60.0, 64.0, '2 1/2"'),
    (6, 72.0, 76.1, '2 1/2"'),
    (7, 84.9, 88.9, '3"'),
    (8, 104.3, 108.0, '4"'),
]


def header_for(circuits, di_mm):
    """Smallest header whose bore keeps the fluid below ~1.2 m/s with the
    tubes at ~1 m/s."""
    need = circuits * (di_mm ** 2) / 1.2
    for code, dint, _, _ in HEADERS:
        if dint ** 2 >= need:
            return code
    return HEADERS[-1][0]


def blank_item():
    item = {}
    for c in ["iFami", "iGamm"]:
        item[c] = 0
    for c in ["szCod", "szDes", "szImgFre", "szImgH2o", "szAtBaIn", "szAtBaOu", "szAtSbIn",
              "szAtSbOu", "szPasAle"]:
        item[c] = ""
    for c in ["flPasAle", "flResaUn", "flFrecci", "flPorAri", "flSupUni", "flVolInt", "flDiaVen",
              "flGirMin", "flAssAmp", "flAsWatt", "flAsSbWt", "flAsSbLH", "fl__Peso", "flLivSon",
              "flDbaMet", "flPreSon", "flSonNor", "flLenPac", "flTMinMo", "flTMaxMo", "flTMinEs",
              "flFattC0", "flFattC1"]:
        item[c] = 0.0
    for c in ["iNdxVisu", "iDelStar", "iCalType", "iSelMain", "iSel_Ndx", "iSelFraM", "iItmType",
              "iFluType", "iNumTubi", "iNumRang", "iNumMoto", "iGeometr", "iGeomCod", "iCollega",
              "iFlgScam", "iFlgCarr", "iFlgAlim", "iFlgMoto", "iFlgSbri"]:
        item[c] = 0
    for g in ["iCollet", "iCircui", "iColleN"]:
        for k in range(5):
            item[g + str(k)] = 0
    item["iStdAlim"] = 0
    for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        item["szQuota" + ch] = ""
    item["szDesGe0"] = ""
    item["szDesGe1"] = ""
    return item


def water_variants(item, ntubes, rows, di_mm, big, skipped=0, two_headers_from=24):
    """Up to five header and circuit variants: circuits that divide the tubes
    into an even number of passes, from many (low pressure drop) to few. With
    skipped tubes the circuits divide the tubes left in use. A big unit feeds
    its many-circuit variants through two headers."""
    used = ntubes * rows - skipped
    if skipped:
        cands = [c for c in range(ntubes, 1, -1) if used % c == 0 and (used // c) % 2 == 0]
    else:
        cands = [c for c in range(ntubes, 1, -1) if ntubes % c == 0 and (used // c) % 2 == 0]
    cands = cands[:5]
    for k, c in enumerate(cands):
        item["iCollet%d" % k] = header_for(c, di_mm)
        item["iCircui%d" % k] = c
        item["iColleN%d" % k] = 2 if big and c >= two_headers_from else 1


def fan_block(item, diam, poles, n, rows, pitch, speed_factor=1.0, ref_rows=4, coil_flow=None):
    """Fan data of a model; coil_flow is the air flow of one fan through the
    model's own coil when it differs from the condenser-duty figure."""
    rpm, flow, watt, amp, lw, throw = FANS[(diam, poles)]
    if coil_flow:
        flow, ref_rows = coil_flow, rows
    rowf = 1.0 - 0.07 * (rows - ref_rows)
    pitchf = {2.1: 0.97, 2.5: 1.0, 4.5: 1.0, 6.0: 1.05, 7.0: 1.07, 10.0: 1.10}[pitch]
    air = flow * rowf * pitchf * speed_factor * n
    item["flPorAri"] = r50(air)
    item["flDiaVen"] = float(diam)
    item["flGirMin"] = float(round(rpm * (0.78 if speed_factor < 1 else 1.0) / 10) * 10)
    item["flAsWatt"] = r10(watt * n * (0.65 if speed_factor < 1 else 1.0))
    item["flAssAmp"] = round(amp * n * (0.7 if speed_factor < 1 else 1.0), 2)
    item["iNumMoto"] = n
    item["iNumPoli"] = poles
    lw1 = lw - (7 if speed_factor < 1 else 0)
    lwt = lw1 + 10 * math.log10(n)
    item["flLivSon"] = float(round(lwt))
    item["flFrecci"] = float(round(throw * (0.8 if speed_factor < 1 else 1.0) * (1 + 0.1 * (n > 1))))
    return lwt


OPT_KINDS = ["Scam", "Carr", "Alim", "Moto", "Sbri"]

# ---------------------------------------------------------------- families
# (type mask, family, order, description, picture kind)
FAMILIES = [
    (1, 1, 1, "Aeroevaporatori commerciali", "UC"),
    (1, 2, 2, "Aeroevaporatori industriali", "UC"),
    (2, 3, 3, "Condensatori compatti", "CD"),
    (2, 4, 4, "Condensatori industriali", "CD"),
    (4, 5, 5, "Dry cooler compatti", "DC"),
    (4, 6, 6, "Dry cooler industriali", "DC"),
    (8, 7, 7, "Brine cooler commerciali", "BC"),
    (8, 8, 8, "Brine cooler industriali", "BC"),
]

# Option masks and defaults (bit values) of each product type's ranges:
# exchanger, casing, power supply, fans, defrost.
MASKS = {
    1: dict(Scam=(0b11111, 1), Carr=(0b1111, 1), Alim=(0b1111, 1), Moto=(0b1111, 1), Sbri=(0b1111, 2)),
    8: dict(Scam=(0b11111, 1), Carr=(0b1111, 1), Alim=(0b1111, 1), Moto=(0b1111, 1), Sbri=(0b1111, 1)),
    2: dict(Scam=(0b11111, 1), Carr=(0b0111, 1), Alim=(0b1111, 1), Moto=(0b1111, 1), Sbri=(0, 0)),
    4: dict(Scam=(0b11111, 1), Carr=(0b0111, 1), Alim=(0b1111, 1), Moto=(0b1111, 1), Sbri=(0, 0)),
}

# Power supplies (bit values of option kind 3). The first, which a window
# chooses while no range is chosen, is the 400 V three phase of the fans of
# every condenser, dry and brine cooler and of the large unit coolers; the
# small unit coolers' fans (below 450 mm) run on 230 V single phase.
SUPPLY_400V_3PH_50HZ = 1
SUPPLY_230V_1PH_50HZ = 2

# Condenser ranges that also offer the fans with a speed controller, the
# factory variant "XJ" (fan option bit 4): their cart rows, and the sheets of
# their "QVR" models, leave it out of the option text.
XJ_RANGES = {2}
XJ_BIT = 1 << 4


def moto_mask(t, gam):
    return MASKS[t]["Moto"][0] | (XJ_BIT if t == 2 and gam in XJ_RANGES else 0)


# Unit-cooler ranges whose fans are the small ones, on 230 V single phase,
# rather than the 400 V three phase of the 500 mm fans and up.
RANGE_SUPPLY = {11: SUPPLY_230V_1PH_50HZ, 12: SUPPLY_230V_1PH_50HZ}

# (type, family, range, order, description, iFlgF, iCalc)
RANGES = [
    (1, 1, 11, 1, "UCC - Cubici compatti", 1, 1),
    (1, 1, 12, 2, "UDF - Doppio flusso a soffitto", 1, 1),
    (1, 2, 13, 3, "UIM - Industriali ventilatori 500 mm", 3, 1),
    (1, 2, 14, 4, "UIB - Industriali bassa temperatura 630 mm", 1, 0),
    (2, 3, 1, 5, "CCO - Condensatori compatti 450 mm", 2, 0),
    (2, 3, 2, 6, "CMD - Condensatori 500 mm", 3, 0),
    (2, 4, 3, 7, "CIN - Condensatori industriali 630 mm", 3, 1),
    (2, 4, 4, 8, "CSL - Condensatori silenziati 800 mm", 3, 1),
    (4, 5, 5, 9, "DCO - Dry cooler compatti 500 mm", 3, 0),
    (4, 5, 6, 10, "DMD - Dry cooler 630 mm", 3, 0),
    (4, 6, 7, 11, "DIN - Dry cooler industriali 800 mm", 3, 0),
    (4, 6, 8, 12, "DSL - Dry cooler silenziati 910 mm", 1, 0),
    (8, 7, 15, 13, "BCC - Brine cooler compatti 450 mm", 1, 0),
    (8, 7, 16, 14, "BCM - Brine cooler 500 mm", 2, 0),
    (8, 8, 17, 15, "BCI - Brine cooler industriali 500 mm", 1, 0),
    (8, 8, 18, 16, "BCG - Brine cooler industriali 630 mm", 1, 0),
    (4, 5, 9, 17, "DOR - Dry cooler orizzontali 450 mm", 2, 0),
]

# The fin geometry of each range, and the fin materials ("TypAll" 1 aluminium,
# 2 copper, 3 painted, 4 hydrophilic) each geometry is built with: an
# exchanger option whose material the geometry lacks is not offered.
RANGE_GEOM = {11: 5, 12: 5, 13: 11, 14: 11, 1: 5, 2: 5, 3: 5, 4: 5, 5: 5, 6: 5, 7: 5, 8: 5, 9: 5,
              15: 10, 16: 10, 17: 11, 18: 11}
GEOM_MATERIALS = {5: {1, 2, 3, 4}, 10: {1, 2, 3}, 11: {1, 2}}


def scam_mask(t, gam):
    mask = 0
    for kind, bit, _, _, _, _, stop, _, typall in OPTIONS:
        if kind == 1 and (stop or typall in GEOM_MATERIALS[RANGE_GEOM[gam]]):
            mask |= 1 << bit
    return mask & MASKS[t]["Scam"][0]


KIND_FOLDER = {"UC": "Img/FreF", "CD": "Img/FreH", "DC": "Img/H2OH", "BC": "Img/H2OF"}
PICTURES = []   # (path under the program folder, kind, fans, orientation, caption)


def picture(folder, name, kind, fans, orient, caption):
    PICTURES.append(("%s/%s" % (folder, name), kind, fans, orient, caption))
    return name


# Technical drawings. A drawing shows the dimension letters of its model with
# their values; a drawing that several models share (the condensers and dry
# coolers of two row counts, the largest industrial coolers) shows the
# letters only, and its name begins with "_": the data sheet then prints the
# values in two lines under it.
DIM_LETTERS = "ABCDEFGHLMNPQR"
LETTERS_ONLY_RANGES = {14, 18}


def cooler_dims(item, length, h, depth_extra, depth, lpf, n):
    """Dimensions of a unit or brine cooler (mm): A length, B depth, C height,
    D and E fixing centres along and across, F fan pitch, H the free space to
    leave behind the air inlet (about the coil's height)."""
    b = int(depth * 1000 + depth_extra)
    c = int(h * 1000 + 140)
    item["szQuotaA"] = str(int(length + 260))
    item["szQuotaB"] = str(b)
    item["szQuotaC"] = str(c)
    item["szQuotaD"] = str(int(length + 120))
    item["szQuotaE"] = str(b - 120)
    item["szQuotaF"] = str(lpf) if n > 1 else ""
    item["szQuotaH"] = str(int(math.ceil(max(400, c) / 50.0) * 50))


def hot_dims(item, length, h, depth, lpf, n):
    """Dimensions of a condenser or dry cooler (mm): A length, B width, C
    height, D and E leg centres along and across, F fan pitch."""
    b = int(depth * 1000 + 520)
    item["szQuotaA"] = str(int(length + 300))
    item["szQuotaB"] = str(b)
    item["szQuotaC"] = str(int(h * 1000 + 160))
    item["szQuotaD"] = str(int(length + 100))
    item["szQuotaE"] = str(b - 100)
    item["szQuotaF"] = str(lpf) if n > 1 else ""


def drawing(name, kind, fans, orient, caption, item, letters_only):
    """The technical drawing of a model; the caption lists its dimension
    letters, each with its value unless the drawing shows the letters only."""
    dims = [(ch, item["szQuota" + ch]) for ch in DIM_LETTERS if item["szQuota" + ch]]
    if letters_only:
        name = "_" + name
        text = ";".join([caption] + [ch for ch, _ in dims])
    else:
        text = ";".join([caption] + ["%s %s" % (ch, v) for ch, v in dims])
    return picture("IMG/TecS", name, kind, fans, orient, text)


def range_rows():
    fam_rows, gam_rows = [], []
    for t, fam, order, des, kind in FAMILIES:
        img = picture(KIND_FOLDER[kind], "Fam%s%d.jpg" % (kind, fam), kind, 2, "H", des)
        fam_rows.append(dict(iType=t, iFami=fam, iNdxV=order, szDes=des, szImg=img, iFlag=0, iFlgT=0))
    for t, fam, gam, order, des, flgf, calc in RANGES:
        kind = {1: "UC", 2: "CD", 4: "DC", 8: "BC"}[t]
        img = picture(KIND_FOLDER[kind], "Gam%s%02d.jpg" % (kind, gam), kind, 2, "H", des)
        row = dict(iType=t, iFami=fam, iGamm=gam, iNdxV=order, szDes=des, szImg=img,
                   iFlgT=0, iFlgF=flgf, iFlgA=0, iCalc=calc)
        for k in OPT_KINDS:
            row["iFlg" + k] = MASKS[t][k][0]
        row["iFlgScam"] = scam_mask(t, gam)
        row["iFlgMoto"] = moto_mask(t, gam)
        for k in OPT_KINDS:
            row["iDef" + k] = MASKS[t][k][1]
        # The power supply chosen first is the standard one of the range's fans.
        row["iDefAlim"] = RANGE_SUPPLY.get(gam, row["iDefAlim"]) if t == 1 else row["iDefAlim"]
        gam_rows.append(row)
    return fam_rows, gam_rows


def wetf(dt, tc):
    if tc < -27:
        x = 1.0
    elif tc <= 0:
        x = 1.15 + 0.0055555 * tc
    elif tc <= 5:
        x = 1.15 + 0.04 * tc
    else:
        x = 1.35
    return x / 0.95 * dt / 8.0


RIDUZ_A = [
    (-0.000476996268844232, 0.0139066083356738, -0.151974201202393, 0.828114748001099, -1.36628019809723),
    (0.000135124995722435, -0.003439927008003, 0.0325122326612473, -0.135986596345901, 0.211506053805351),
    (-5.67669212614419e-06, -1.3651160770678e-05, 0.00146614806726575, -0.00791413150727749, 0.0164809413254261),
    (-1.32610512082465e-06, 6.06293615419418e-05, -0.000810120021924376, 0.00383870489895344, -0.00684426352381706),
    (9.73813527593848e-08, -3.68832411368203e-06, 4.58037320640869e-05, -0.000216033775359392, 0.000380190787836909),
]


def riduz0(dt):
    """The condition factor of the standard law at 0 degC room temperature."""
    a = RIDUZ_A[0]
    return a[0] * dt ** 4 + a[1] * dt ** 3 + a[2] * dt ** 2 + a[3] * dt + a[4]


def catalogue_capacity(q_sc2_w, calc):
    """Catalogue value whose corrected capacity at 0 degC room, 8 K and the
    reference refrigerant (factor 1) is the coil's rated capacity."""
    if calc == 1:
        return q_sc2_w / wetf(8.0, 0.0)
    return q_sc2_w * 0.86 / (10.0 * riduz0(8.0))

U_WET = {4.5: 28.0, 6.0: 30.0, 7.0: 32.0, 10.0: 35.0}      # unit coolers, wet coil at 0 degC / 8 K
U_BRINE = {4.5: 20.0, 6.0: 21.5, 7.0: 23.0, 10.0: 25.0}    # brine coolers, glycol inside
U_COND = {2.1: 27.0, 2.5: 29.0}                            # condensers, dry coil
U_DRY = {2.1: 23.0, 2.5: 24.0}                             # dry coolers, water inside
T_MIN_ES = {4.5: -5.0, 6.0: -18.0, 7.0: -25.0, 10.0: -35.0, 2.1: 0.0, 2.5: 0.0}


def pipe(q_kw, table):
    for limit, text in table:
        if q_kw <= limit:
            return text
    return table[-1][1]


SUCTION = [(3, "16 mm"), (6, "22 mm"), (12, "28 mm"), (25, "35 mm"), (45, "42 mm"), (1e9, "54 mm")]
LIQUID = [(5, "10 mm"), (12, "12 mm"), (25, "16 mm"), (50, "22 mm"), (1e9, "28 mm")]
HOTGAS = [(15, "22 mm"), (35, "28 mm"), (70, "35 mm"), (120, "42 mm"), (1e9, "54 mm")]
CONDOUT = [(15, "16 mm"), (35, "22 mm"), (70, "28 mm"), (1e9, "35 mm")]

INDEX = {"n": 0}


def next_index():
    INDEX["n"] += 10
    return INDEX["n"]


def common(item, t, fam, gam, code, geo, ntubes, rows, length, pitch, calc, skipped=0):
    item.update(iFami=fam, iGamm=gam, szCod=code, szDes=code, iItmType=t, iCalType=calc,
                iNumTubi=ntubes, iNumRang=rows, flLenPac=float(length), flPasAle=pitch,
                szPasAle=("%.1f" % pitch), iGeomCod=geo, iGeometr=int(GEOM[geo][0]),
                iNdxVisu=next_index(), iBatType=1)
    area, inner, vol, h, depth = surfaces(geo, ntubes, rows, length, pitch, skipped)
    item["flSupUni"] = round(area, 1)
    item["flFattC0"] = round(inner, 2)
    item["flVolInt"] = round(vol, 1)
    for k in OPT_KINDS:
        item["iFlg" + k] = MASKS[t][k][0]
    item["iFlgScam"] = scam_mask(t, gam)
    item["iFlgMoto"] = moto_mask(t, gam)
    assert RANGE_GEOM[gam] == geo
    return area, h, depth


def unit_coolers():
    rows_out = []
    # range, family, fan (diam, poles), fans, rows, tubes, length per fan (mm), pitches, geometry, speeds
    specs = [
        (11, 1, (350, 4), [1, 2, 3, 4], 4, 16, 500, [4.5, 6.0], 5, [1.0], 1600),
        (12, 1, (300, 4), [1, 2, 3, 4], 4, 12, 450, [4.5, 6.0], 5, [1.0], 1000),
        (13, 2, (500, 4), [1, 2, 3, 4], 4, 14, 650, [4.5, 7.0], 11, [1.0, 0.75], 4400),
        (14, 2, (630, 6), [1, 2, 3, 4], 5, 18, 850, [7.0, 10.0], 11, [1.0], 7000),
    ]
    prefix = {11: "UCC", 12: "UDF", 13: "UIM", 14: "UIB"}
    calc = {g: c for (_, _, g, _, _, _, c) in RANGES}
    for gam, fam, fan, counts, rows, ntubes, lpf, pitches, geo, speeds, cflow in specs:
        for pitch in pitches:
            for n in counts:
                for sp in speeds:
                    item = blank_item()
                    code = "%s %d%02d-%s%s" % (prefix[gam], n, fan[0] // 10, ("%.1f" % pitch).rstrip("0").rstrip("."),
                                               " L" if sp < 1 else "")
                    length = lpf * n + 30
                    area, h, depth = common(item, 1, fam, gam, code, geo, ntubes, rows, length, pitch, calc[gam])
                    lw = fan_block(item, fan[0], fan[1], n, rows, pitch, sp, coil_flow=cflow)
                    cair = item["flPorAri"] * RHO_CP[0] / 3600.0
                    q = eff(U_WET[pitch] * area / 1000.0 / cair) * cair * 8.0 * 1000.0   # W at 0 degC, 8 K
                    item["flResaUn"] = r10(catalogue_capacity(q, calc[gam]))
                    item["iFluType"] = 2 if sp < 1 else 1
                    item["iDelStar"] = 2 if fan[0] < 450 else (3 if sp < 1 else 1)
                    item["iStdAlim"] = SUPPLY_230V_1PH_50HZ if fan[0] < 450 else SUPPLY_400V_3PH_50HZ
                    item["flTMinMo"], item["flTMaxMo"] = -40.0, 50.0
                    item["flTMinEs"] = T_MIN_ES[pitch]
                    item["flAsSbWt"] = r50(area * 70.0 + 150.0 * n)
                    item["flAsSbLH"] = r10(h * length / 1000.0 * 900.0)
                    item["fl__Peso"] = float(round(0.32 * area + 9.0 * n + 8.0 + 0.02 * length))
                    item["flDbaMet"] = 3.0
                    item["flPreSon"] = float(round(lw - 17.5))
                    item["flSonNor"] = float(round(lw - 28.0))
                    item["iSelMain"] = gam * 10 + pitches.index(pitch) + 1
                    item["iSel_Ndx"] = n
                    qk = q / 1000.0
                    item["szAtBaIn"] = pipe(qk, LIQUID)
                    item["szAtBaOu"] = pipe(qk, SUCTION)
                    item["szAtSbOu"] = '3/4"' if n <= 2 else '1 1/4"'
                    cooler_dims(item, length, h, 330 if gam != 12 else 2 * 260, depth, lpf, n)
                    kind = "UC"
                    item["szImgFre"] = picture("Img/FreF", "UC%02dF%d.jpg" % (gam, n), kind, n, "H", prefix[gam])
                    item["szImgFrT"] = drawing("TUC%02dF%d.jpg" % (gam, n), "T" + kind, n, "H", prefix[gam], item,
                                               gam in LETTERS_ONLY_RANGES)
                    rows_out.append(item)
    return rows_out


# Brine-cooler fan speeds: the factor of the air flow and the fin pitches built
# at that speed. The low speed ("iFluType" bit value 2, code suffix " L") runs
# the same coil with its fans at about 3/4 of their speed.
HIGH_SPEED = (1.0, 1)
LOW_SPEED = (0.75, 2)


def brine_coolers():
    rows_out = []
    # range, family, fan, fan counts, rows, tubes, length per fan, pitches,
    # geometry, air flow of one fan, speeds with their pitches, skipped tubes
    specs = [
        (15, 7, (450, 4), [1, 2, 3, 4], 4, 16, 560, [4.5, 7.0], 10, 3800, [(HIGH_SPEED, [4.5, 7.0])], 0),
        (16, 7, (500, 4), [1, 2, 3, 4], 4, 18, 650, [4.5, 7.0], 10, 4400,
         [(HIGH_SPEED, [4.5, 7.0]), (LOW_SPEED, [7.0])], 0),
        # 14 tubes x 6 rows with 4 tubes left unused: 80 tubes in use take
        # 10, 8 or 5 circuits of an even number of passes.
        (17, 8, (500, 4), [1, 2, 3, 4], 6, 14, 650, [7.0, 10.0], 11, 4000, [(HIGH_SPEED, [7.0, 10.0])], 4),
        (18, 8, (630, 6), [2, 3, 4, 5], 6, 18, 850, [7.0, 10.0], 11, 6500, [(HIGH_SPEED, [7.0, 10.0])], 0),
    ]
    prefix = {15: "BCC", 16: "BCM", 17: "BCI", 18: "BCG"}
    for gam, fam, fan, counts, rows, ntubes, lpf, pitches, geo, cflow, speeds, skipped in specs:
        for (sp, speed_bit), pitch in [(speed, p) for speed, ps in speeds for p in ps]:
            for n in counts:
                item = blank_item()
                code = "%s %d%02d-%s%s" % (prefix[gam], n, fan[0] // 10, ("%.1f" % pitch).rstrip("0").rstrip("."),
                                           " L" if sp < 1 else "")
                length = lpf * n + 30
                area, h, depth = common(item, 8, fam, gam, code, geo, ntubes, rows, length, pitch, 0, skipped)
                lw = fan_block(item, fan[0], fan[1], n, rows, pitch, sp, coil_flow=cflow)
                cair = item["flPorAri"] * RHO_CP[0] / 3600.0
                # air 0 degC, ethylene glycol 30 % entering at -8 degC and leaving at about -4 degC
                q = eff(U_BRINE[pitch] * area / 1000.0 / cair) * cair * 8.0 * 0.85 * 1000.0
                item["flResaUn"] = r10(q)
                item["iFluType"] = speed_bit
                item["iDelStar"] = 1
                item["iStdAlim"] = SUPPLY_400V_3PH_50HZ
                item["flTMinMo"], item["flTMaxMo"] = -40.0, 50.0
                item["flTMinEs"] = T_MIN_ES[pitch]
                item["flAsSbWt"] = r50(area * 70.0 + 150.0 * n)
                item["flAsSbLH"] = r10(h * length / 1000.0 * 900.0)
                item["fl__Peso"] = float(round(0.34 * area + 10.0 * n + 10.0 + 0.02 * length + item["flVolInt"]))
                item["flDbaMet"] = 3.0
                item["flPreSon"] = float(round(lw - 17.5))
                item["flSonNor"] = float(round(lw - 28.0))
                item["flFattC1"] = float(skipped)
                item["iSelMain"] = gam * 10 + pitches.index(pitch) + 1 + (2 if sp < 1 else 0)
                item["iSel_Ndx"] = n
                # The long units feed a variant with a circuit on every tube
                # of the row (18) through two headers.
                water_variants(item, ntubes, rows, GEOM[geo][4], n >= 4, skipped, 18)
                conn = HEADERS[item["iCollet0"] - 1][3]
                item["szAtBaIn"] = conn
                item["szAtBaOu"] = conn
                item["szAtSbOu"] = '3/4"' if n <= 2 else '1 1/4"'
                cooler_dims(item, length, h, 330, depth, lpf, n)
                item["szImgH2o"] = picture("Img/H2OF", "BC%02dF%d.jpg" % (gam, n), "BC", n, "H", prefix[gam])
                item["szImgH2T"] = drawing("TBC%02dF%d.jpg" % (gam, n), "TBC", n, "H", prefix[gam], item,
                                           gam in LETTERS_ONLY_RANGES)
                rows_out.append(item)
    return rows_out


def eurovent_class(q_w, p_w):
    r = q_w / max(p_w, 1.0)
    for limit, cls in [(110, "A+"), (70, "A"), (45, "B"), (30, "C"), (20, "D")]:
        if r >= limit:
            return cls
    return "E"


def hot_items(t):
    rows_out = []
    # range, family, fan, row counts, tubes, length per fan, fin pitch,
    # air-flow directions ("iFluType" bit value 1 vertical, 2 horizontal),
    # code prefix, first series of the range
    if t == 2:
        specs = [
            (1, 3, (450, 4), [2, 3], 20, 520, 2.1, 2, "CCO", 1),
            (2, 3, (500, 4), [3, 4], 24, 640, 2.1, 3, "CMD", 1),
            # The quiet version of range 2: 6-pole fans whose motors come
            # connected inside (three leads), so no star or delta connection
            # is stated.
            (2, 3, (500, 6), [3], 24, 640, 2.1, 3, "QVR", 3),
            (3, 4, (630, 6), [3, 4], 36, 900, 2.1, 3, "CIN", 1),
            (4, 4, (800, 8), [3, 4], 44, 1150, 2.5, 3, "CSL", 1),
        ]
        kind, folder = "CD", "Img/FreH"
    else:
        specs = [
            (5, 5, (500, 6), [3, 4], 24, 640, 2.1, 3, "DCO", 1),
            (6, 5, (630, 6), [3, 4], 36, 900, 2.1, 3, "DMD", 1),
            (7, 6, (800, 8), [4, 5], 44, 1150, 2.5, 3, "DIN", 1),
            # The largest units stand on legs with their fans on top: vertical
            # air flow only. The small ones of range 9 hang on a wall and blow
            # horizontally only.
            (8, 6, (910, 12), [4, 5], 48, 1230, 2.5, 1, "DSL", 1),
            (9, 5, (450, 4), [3, 4], 20, 520, 2.1, 2, "DOR", 1),
        ]
        kind, folder = "DC", "Img/H2OH"
    calc = {g: c for (tt, _, g, _, _, _, c) in RANGES if tt == t}
    for gam, fam, fan, rowset, ntubes, lpf, pitch, flutype, prefix, series in specs:
        fixed_connection = prefix == "QVR"
        for rows in rowset:
            for n in [1, 2, 3, 4]:
                item = blank_item()
                code = "%s %d%02d-%d" % (prefix, n, fan[0] // 10, rows)
                length = lpf * n + 30
                area, h, depth = common(item, t, fam, gam, code, 5, ntubes, rows, length, pitch, calc[gam])
                lw = fan_block(item, fan[0], fan[1], n, rows, pitch, ref_rows=3)
                cair = item["flPorAri"] * RHO_CP[25] / 3600.0
                if t == 2:
                    # R404A condensing at 40 degC, air entering at 25 degC
                    q = eff(U_COND[pitch] * area / 1000.0 / cair) * cair * 15.0 * 1000.0
                else:
                    # water 40 -> 35 degC, air entering at 25 degC
                    q = eff(U_DRY[pitch] * area / 1000.0 / cair) * cair * 15.0 * 0.85 * 1000.0
                item["flResaUn"] = r10(q)
                item["iFluType"] = flutype
                item["iDelStar"] = 2 if fixed_connection else (1 if fan[0] >= 630 else 3)
                item["iStdAlim"] = SUPPLY_400V_3PH_50HZ
                item["flTMinMo"], item["flTMaxMo"] = -25.0, 60.0
                item["flTMinEs"] = -25.0
                item["fl__Peso"] = float(round(0.30 * area + 14.0 * n + 15.0 + 0.02 * length + (item["flVolInt"] if t == 4 else 0)))
                item["flDbaMet"] = 10.0
                item["flPreSon"] = float(round(lw - 28.0))
                item["flSonNor"] = float(round(lw - 28.0))
                item["iSelMain"] = gam * 10 + series + rowset.index(rows)
                item["iSel_Ndx"] = n
                qk = q / 1000.0
                if t == 2:
                    item["flFattC1"] = item["flResaUn"]
                    item["szDesGe0"] = eurovent_class(q, item["flAsWatt"])
                    item["szAtBaIn"] = pipe(qk, HOTGAS)
                    item["szAtBaOu"] = pipe(qk, CONDOUT)
                else:
                    water_variants(item, ntubes, rows, GEOM[5][4], n >= 3)
                    conn = HEADERS[item["iCollet0"] - 1][3]
                    item["szAtBaIn"] = conn
                    item["szAtBaOu"] = conn
                hot_dims(item, length, h, depth, lpf, n)
                photo = picture(folder, "%s%02dF%d.jpg" % (kind, gam, n), kind, n, "H", prefix)
                # One drawing serves the models of both row counts.
                dh = drawing("T%s%02dF%dH.jpg" % (kind, gam, n), "T" + kind, n, "H", prefix, item, True)
                dv = drawing("T%s%02dF%dV.jpg" % (kind, gam, n), "T" + kind, n, "V", prefix, item, True)
                if t == 2:
                    item["szImgFre"], item["szImgFrH"], item["szImgFrV"] = photo, dh, dv
                else:
                    item["szImgH2o"], item["szImgH2H"], item["szImgH2V"] = photo, dh, dv
                item["iNumPoli"] = fan[1]
                rows_out.append(item)
    return rows_out


# ---------------------------------------------------------------- refrigerants
# Evaporating-temperature band limits (degC): factor F0 below T0, Fi for
# T(i-1) <= te < Ti, the "Co" factor at or above T8 (and for condensers).
BANDS = [-45.0, -40.0, -35.0, -30.0, -25.0, -20.0, -10.0, 0.0, 10.0, 20.0]
# name, order, nine band factors, condenser factor, glide law code
REFRIGERANTS = [
    ("R404A", 1, [1.00] * 9, 1.00, 0),
    ("R507A", 2, [1.01, 1.01, 1.01, 1.01, 1.01, 1.01, 1.01, 1.00, 1.00], 1.00, 0),
    ("R448A", 3, [0.90, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.97], 0.95, 1),
    ("R449A", 4, [0.90, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.97], 0.95, 1),
    ("R407F", 5, [0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.97, 0.98, 0.98], 0.96, 1),
    ("R452A", 6, [0.94, 0.95, 0.96, 0.96, 0.97, 0.97, 0.98, 0.98, 0.98], 0.97, 1),
    ("R407C", 7, [0.80, 0.82, 0.84, 0.86, 0.88, 0.90, 0.92, 0.94, 0.95], 0.93, 1),
    ("R134a", 8, [0.60, 0.65, 0.70, 0.75, 0.80, 0.85, 0.89, 0.93, 0.95], 0.96, 0),
    ("R513A", 9, [0.62, 0.67, 0.72, 0.77, 0.82, 0.87, 0.91, 0.94, 0.96], 0.97, 0),
    ("R454C", 10, [0.80, 0.82, 0.84, 0.86, 0.88, 0.90, 0.92, 0.93, 0.94], 0.92, 1),
    ("R455A", 11, [0.81, 0.83, 0.85, 0.87, 0.89, 0.91, 0.92, 0.93, 0.94], 0.92, 1),
    ("R22", 12, [0.95, 0.96, 0.97, 0.98, 0.99, 1.00, 1.00, 1.00, 1.00], 1.00, 0),
    ("R744", 13, [1.15, 1.15, 1.14, 1.13, 1.12, 1.10, 1.08, 1.06, 1.05], 1.05, 0),
]


def refrigerant_rows():
    out = []
    for name, order, f, co, calt in REFRIGERANTS:
        row = dict(szDes=name, iNdxV=order)
        for s in ("V", "N"):
            for i, t in enumerate(BANDS):
                row["fl%sT%d" % (s, i)] = t
            for i, v in enumerate(f):
                row["fl%sF%d" % (s, i)] = v
            row["fl%sCo" % s] = co
        row["iCalT"] = calt
        out.append(row)
    return out


# Lowest room or air temperature (degC) recommended for each fin pitch (mm).
FIN_LIMITS = [(2.1, 10.0), (2.5, 8.0), (3.0, 4.0), (4.5, -2.0), (6.0, -15.0), (7.0, -25.0),
              (8.0, -30.0), (10.0, -35.0), (12.0, -40.0)]


# ---------------------------------------------------------------- options
# kind, bit, order, description, message, suffix, stop, coefficient 0, coefficient 1
OPTIONS = [
    (1, 0, 1, "Tubi rame - alette alluminio", "", "", 0, 1.00, 1),
    (1, 1, 2, "Tubi rame - alette alluminio preverniciato", "", "AP", 0, 0.98, 3),
    (1, 2, 3, "Tubi rame - alette rame", "", "CU", 0, 1.03, 2),
    (1, 3, 4, "Tubi rame - alette alluminio idrofilico", "", "AI", 0, 1.00, 4),
    (1, 4, 5, "Tubi inox - alette alluminio", "Versione inox fornibile solo su richiesta", "SS", 1, 0.90, 1),
    (2, 0, 1, "Lamiera zincata preverniciata bianca", "", "", 0, 1.00, 0),
    (2, 1, 2, "Alluminio naturale", "", "AL", 0, 1.00, 0),
    (2, 2, 3, "Acciaio inox AISI 304", "", "X", 0, 1.00, 0),
    (2, 3, 4, "Acciaio inox AISI 316", "Carrozzeria AISI 316 fornibile solo su richiesta", "X6", 1, 1.00, 0),
    (3, 0, 1, "400V / 3ph / 50Hz", "", "", 0, 1.00, 0),
    (3, 1, 2, "230V / 1ph / 50Hz", "", "", 0, 1.00, 0),
    (3, 2, 3, "230V / 1ph / 60Hz", "", "M6", 0, 1.00, 0),
    (3, 3, 4, "460V / 3ph / 60Hz", "", "T6", 0, 1.00, 0),
    (4, 0, 1, "Ventilatori AC standard", "", "", 0, 1.00, 0),
    (4, 1, 2, "Ventilatori elettronici EC", "", "EC", 0, 1.00, 0),
    (4, 2, 3, "Ventilatori AC con protezione termica esterna", "", "TK", 0, 1.00, 0),
    (4, 3, 4, "Ventilatori antideflagranti ATEX", "Versione ATEX fornibile solo su richiesta", "EX", 1, 1.00, 0),
    (4, 4, 5, "Ventilatori con regolatore di giri", "", "XJ", 0, 1.00, 0),
    (5, 0, 1, "Sbrinamento ad aria", "", "", 0, 1.00, 0),
    (5, 1, 2, "Sbrinamento elettrico", "", "ED", 0, 1.00, 0),
    (5, 2, 3, "Sbrinamento ad acqua", "", "WD", 0, 1.00, 0),
    (5, 3, 4, "Sbrinamento a gas caldo", "", "HG", 0, 1.00, 0),
]


# ---------------------------------------------------------------- fluids
# Categories and fluids of the water-side selections. flF0 is the key of the
# fluid's row in the coil library's "Refrigeranti"; flF1 the mass fraction (%),
# flF2 the freezing point (degC), flF3 the lowest recommended temperature (degC).
FLUID_CATEGORIES = [(1, 1, "Acqua"), (2, 2, "Glicole etilenico"), (3, 3, "Glicole propilenico"),
                    (99, 4, "Fluido utente")]
FLUIDS = [
    (1, 1, "Acqua", 1, 0, 0.0, 2.0),
    (2, 1, "Glicole etilenico 20%", 2, 20, -7.9, -3.0),
    (2, 2, "Glicole etilenico 30%", 3, 30, -14.1, -9.0),
    (2, 3, "Glicole etilenico 40%", 4, 40, -22.3, -17.0),
    (3, 1, "Glicole propilenico 20%", 5, 20, -7.1, -2.0),
    (3, 2, "Glicole propilenico 30%", 6, 30, -12.7, -8.0),
    (3, 3, "Glicole propilenico 40%", 7, 40, -21.1, -16.0),
    (99, 1, "Fluido definito dall´utente", -1, 0, 0.0, 0.0),
]


# ---------------------------------------------------------------- cold-room products
CATEGORIES = [(1, "Carne"), (2, "Pollame e uova"), (3, "Pesce"), (4, "Latticini"),
              (5, "Frutta"), (6, "Verdura"), (7, "Surgelati"), (8, "Altri prodotti")]

# category, description, water %, initial freezing point degC, respiration
# heat mW/kg near storage temperature (0 for non-living goods), storage
# temperature min/max degC, density kg/m3, may be frozen, daily water load
PRODUCTS = [
    (1, "Manzo, carcassa", 49.0, -2.2, 0, -1.0, 2.0, 1000, 1, 0),
    (1, "Manzo, tagli magri", 73.2, -1.7, 0, -1.0, 2.0, 1060, 1, 0),
    (1, "Vitello", 75.9, -1.7, 0, -1.0, 2.0, 1060, 1, 0),
    (1, "Maiale, carcassa", 49.8, -2.2, 0, 0.0, 2.0, 990, 1, 0),
    (1, "Maiale, tagli magri", 72.3, -1.7, 0, 0.0, 2.0, 1060, 1, 0),
    (1, "Agnello", 60.7, -1.9, 0, -1.0, 2.0, 1030, 1, 0),
    (1, "Salsicce fresche", 56.0, -3.4, 0, 0.0, 2.0, 1020, 1, 0),
    (2, "Pollo", 66.0, -2.8, 0, -2.0, 0.0, 1040, 1, 0),
    (2, "Tacchino", 70.4, -2.8, 0, -2.0, 0.0, 1040, 1, 0),
    (2, "Anatra", 48.5, -2.8, 0, -2.0, 0.0, 1000, 1, 0),
    (2, "Uova intere in guscio", 75.3, -0.6, 0, -1.5, 0.0, 1030, 0, 0),
    (3, "Merluzzo", 81.2, -2.2, 0, -1.0, 1.0, 1060, 1, 0),
    (3, "Salmone", 68.5, -2.2, 0, -1.0, 1.0, 1050, 1, 0),
    (3, "Tonno", 68.1, -2.2, 0, -1.0, 1.0, 1050, 1, 0),
    (3, "Sgombro", 63.6, -2.2, 0, -1.0, 1.0, 1050, 1, 0),
    (3, "Gamberi", 75.9, -2.2, 0, -1.0, 1.0, 1050, 1, 0),
    (3, "Cozze", 80.6, -2.2, 0, 0.0, 2.0, 1050, 1, 0),
    (4, "Latte intero", 87.7, -0.6, 0, 0.0, 4.0, 1030, 0, 0),
    (4, "Burro", 15.9, -20.0, 0, 0.0, 4.0, 950, 1, 0),
    (4, "Formaggio cheddar", 36.8, -12.9, 0, 0.0, 4.0, 1100, 0, 0),
    (4, "Mozzarella", 50.0, -4.0, 0, 0.0, 4.0, 1050, 0, 0),
    (4, "Yogurt", 87.9, -0.6, 0, 0.0, 4.0, 1040, 0, 0),
    (4, "Panna", 57.7, -2.2, 0, 0.0, 2.0, 1000, 0, 0),
    (5, "Mele", 83.9, -1.1, 10, -1.0, 4.0, 840, 0, 1),
    (5, "Albicocche", 86.4, -1.1, 15, -0.5, 0.0, 900, 0, 1),
    (5, "Banane", 74.3, -0.8, 60, 13.0, 15.0, 940, 0, 1),
    (5, "Ciliegie", 82.3, -1.8, 12, -1.0, 0.0, 920, 0, 1),
    (5, "Uva", 81.3, -1.6, 4, -1.0, 0.0, 890, 0, 1),
    (5, "Limoni", 87.4, -1.4, 9, 10.0, 13.0, 930, 0, 1),
    (5, "Arance", 86.8, -0.8, 9, 3.0, 9.0, 920, 0, 1),
    (5, "Pesche", 87.7, -0.9, 10, -0.5, 0.0, 930, 0, 1),
    (5, "Pere", 83.8, -1.6, 8, -1.5, -0.5, 900, 0, 1),
    (5, "Fragole", 91.6, -0.8, 45, 0.0, 0.0, 850, 1, 1),
    (5, "Kiwi", 83.1, -0.9, 8, 0.0, 0.0, 930, 0, 1),
    (6, "Asparagi", 92.4, -0.6, 80, 0.0, 2.0, 930, 1, 1),
    (6, "Broccoli", 90.7, -0.6, 60, 0.0, 0.0, 900, 1, 1),
    (6, "Cavoli", 92.2, -0.9, 15, 0.0, 0.0, 900, 0, 1),
    (6, "Carote", 87.8, -1.4, 45, 0.0, 0.0, 1000, 1, 1),
    (6, "Cavolfiori", 91.9, -0.8, 50, 0.0, 0.0, 900, 1, 1),
    (6, "Lattuga", 95.9, -0.2, 25, 0.0, 0.0, 700, 0, 1),
    (6, "Funghi", 91.8, -0.9, 80, 0.0, 0.0, 850, 1, 1),
    (6, "Cipolle", 89.7, -0.9, 8, 0.0, 0.0, 920, 0, 0),
    (6, "Patate", 79.0, -0.6, 15, 4.0, 7.0, 1080, 0, 0),
    (6, "Pomodori maturi", 93.8, -0.5, 20, 8.0, 10.0, 970, 0, 1),
    (6, "Peperoni", 92.2, -0.7, 20, 7.0, 10.0, 700, 0, 1),
    (6, "Spinaci", 91.6, -0.3, 80, 0.0, 0.0, 600, 1, 1),
    (7, "Gelato", 61.0, -5.6, 0, -26.0, -23.0, 580, 1, 0),
    (7, "Piselli surgelati", 78.9, -0.6, 0, -25.0, -18.0, 950, 1, 0),
    (7, "Patatine fritte surgelate", 52.9, -1.7, 0, -25.0, -18.0, 700, 1, 0),
    (7, "Filetti di pesce surgelati", 81.2, -2.2, 0, -25.0, -20.0, 1000, 1, 0),
    (7, "Verdure miste surgelate", 86.0, -0.8, 0, -25.0, -18.0, 900, 1, 0),
    (7, "Carne surgelata", 73.2, -1.7, 0, -25.0, -18.0, 1050, 1, 0),
    (8, "Birra", 92.0, -2.2, 0, 0.0, 4.0, 1010, 0, 0),
    (8, "Pane", 36.4, -8.0, 0, -20.0, -18.0, 300, 1, 0),
    (8, "Fiori recisi", 85.0, -0.8, 40, 1.0, 4.0, 300, 0, 1),
    (8, "Cioccolato", 1.3, -20.0, 0, 12.0, 18.0, 1250, 0, 0),
]


# Products that hold air (a crumb, an overrun, a loose pack of leaves or
# strips): the density of the product without its air, kg/m3. The frozen
# conductivity of the solid matrix is then lowered for the air it holds.
AIRY_PRODUCTS = {
    "Pane": 1200.0,                       # bread crumb without its pores
    "Gelato": 1100.0,                     # ice-cream mix before the overrun
    "Spinaci": 1000.0,                    # spinach leaves, packed loose
    "Patatine fritte surgelate": 1080.0,  # potato strips, packed loose
}


def frozen_conductivity(des, x, dens):
    """Conductivity of the frozen product, W/(m K): 2.4 x + 0.26 (1 - x) for
    the solid matrix; with air in it, Maxwell-Eucken for air (0.024 W/(m K))
    dispersed in that matrix."""
    k = 2.4 * x + 0.26 * (1 - x)
    if des not in AIRY_PRODUCTS:
        return k
    air, ka = 1.0 - dens / AIRY_PRODUCTS[des], 0.024
    return k * (2 * k + ka - 2 * air * (k - ka)) / (2 * k + ka + air * (k - ka))


def product_rows():
    out = []
    for key, (cat, des, water, tf, resp, t0, t1, dens, freeze, wet) in enumerate(PRODUCTS, start=1):
        x = water / 100.0
        out.append(dict(
            iPri_Key=key, iCodCate=cat, szDesPro=des, szDesTra=des,
            flTCons0=t0, flTCons1=t1, flTConge=tf,
            flCalSp0=round(4.19 * x + 0.84 * (1 - x), 2),
            flCalSp1=round(2.10 * x + 0.84 * (1 - x), 2),
            flCalLat=round(335.0 * x, 1),
            flCalRes=round(resp * 24.0 / 1000.0, 3),
            flUmReFr=water, flPesSpe=float(dens),
            flConCgl=round(frozen_conductivity(des, x, dens), 2) if freeze else 0.0,
            iFlag0=wet, iFlag1=freeze))
    return out


# Insulating materials: description, thermal conductivity W/(m K) (declared
# values of EN 13165, EN 13164, EN 13163, EN 13162, EN 13170, EN 13167 products).
INSULATION = [
    ("Poliuretano espanso (PUR)", 0.022),
    ("Poliisocianurato (PIR)", 0.023),
    ("Polistirene estruso (XPS)", 0.034),
    ("Polistirene espanso (EPS)", 0.036),
    ("Lana di roccia", 0.038),
    ("Lana di vetro", 0.035),
    ("Sughero espanso", 0.042),
    ("Vetro cellulare", 0.045),
    ("Schiuma fenolica", 0.021),
    ("Calcestruzzo", 1.35),
    ("Laterizio forato", 0.40),
]

# Packaging materials: description, specific heat kJ/(kg K), display order.
# The first one stands for goods stored without packaging: the storage
# window asks no packaging share for it.
PACKAGING = [
    ("Nessun imballo", 0.0, 0),
    ("Cartone", 1.34, 1),
    ("Legno", 1.60, 2),
    ("Polietilene (PE)", 2.30, 3),
    ("Polipropilene (PP)", 1.92, 4),
    ("PET", 1.17, 5),
    ("Polistirolo espanso", 1.30, 6),
    ("Vetro", 0.84, 7),
    ("Alluminio", 0.90, 8),
    ("Banda stagnata (acciaio)", 0.48, 9),
    ("Carta", 1.34, 10),
]


# ---------------------------------------------------------------- output
HEAD = "-- Sample catalogue: %s.\n-- Written by scripts/catalogue_rows.py; see data/README.md for the sources.\n"


def write(name, what, tables):
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write(HEAD % what)
        for table, rows in tables:
            f.write("\n")
            insert(table, rows, f)


def item_rows(items, extra):
    cols = list(blank_item().keys()) + extra
    out = []
    for it in items:
        out.append({c: it.get(c, "" if c.startswith("sz") else 0) for c in cols})
    return out


# The coil library's own ratings of the brine and dry coolers at the
# catalogue's rating conditions (code, W), written by the selection tests
# (scripts/rate_h2o_catalogue.sh): the catalogue states what the library,
# which the selection rates with, gives for the model.
RATED = os.path.join(OUT, "h2o_rated.csv")


def apply_library_ratings(items):
    if not os.path.exists(RATED):
        return
    rated = {}
    with open(RATED) as f:
        for line in f:
            code, watt = line.strip().rsplit(",", 1)
            rated[code] = float(watt)
    for item in items:
        if rated.get(item["szCod"], 0) > 0:
            item["flResaUn"] = rated[item["szCod"]]


def write_catalogue():
    fams, gams = range_rows()
    uc = unit_coolers()
    bc = brine_coolers()
    cd = hot_items(2)
    dc = hot_items(4)
    apply_library_ratings(bc)
    apply_library_ratings(dc)
    cold_extra = ["szImgFrT", "szImgH2T"]
    hot_extra = ["szImgFrH", "szImgH2H", "szImgFrV", "szImgH2V", "iNumPoli", "iBatType"]
    write("500_rows_families.sql", "product families and ranges", [("TbFam", fams), ("TbGam", gams)])
    write("510_rows_unitcoolers.sql", "unit coolers", [("ColdItem", item_rows(uc, cold_extra))])
    write("520_rows_brinecoolers.sql", "brine coolers", [("ColdItem", item_rows(bc, cold_extra))])
    write("530_rows_condensers.sql", "air-cooled condensers", [("Hot_Item", item_rows(cd, hot_extra))])
    write("540_rows_drycoolers.sql", "dry coolers", [("Hot_Item", item_rows(dc, hot_extra))])
    biggest = []
    for t, fam, gam, _, des, _, _ in RANGES:
        if t == 4:
            best = max((d for d in dc if d["iGamm"] == gam), key=lambda d: d["flResaUn"])
            biggest.append(dict(szDes=des, szCod=best["szCod"]))
    write("550_rows_coil_tables.sql", "refrigerants, headers, fin-pitch limits and largest dry coolers", [
        ("TbFre", refrigerant_rows()),
        ("TbCol", [dict(iCodColl=c, flDiaInt=di, flDiaEst=de, szDiaGas=g) for c, di, de, g in HEADERS]),
        ("TabLimTem", [dict(flPassAl=p, flLimTem=t) for p, t in FIN_LIMITS]),
        ("tbMaxDryCo", biggest),
    ])
    write("560_rows_options_fluids.sql", "options, water and glycol fluids", [
        ("TbOpz", [dict(iOpzT=k, iBitP=b, iNdxV=o, szDes=d, szMsg=m, szSfx=s, iStop=st, flCo0=c0, flCo1=float(c1))
                   for k, b, o, d, m, s, st, c0, c1 in OPTIONS]),
        ("HdrRefH2o", [dict(iCodi=c, iNdxV=o, szDes=d) for c, o, d in FLUID_CATEGORIES]),
        ("BdyRefH2o", [dict(iCodi=c, iNdxV=o, szDes=d, flF0=float(k), flF1=float(x), flF2=tf, flF3=tl)
                       for c, o, d, k, x, tf, tl in FLUIDS]),
    ])
    write("570_rows_coldroom.sql", "cold-room products, categories and materials", [
        ("TbCat", [dict(iCodCate=c, szDesCat=d) for c, d in CATEGORIES]),
        ("TbPro", product_rows()),
        ("TbIso", [dict(szDesIso=d, flCondut=k) for d, k in INSULATION]),
        ("TbImb", [dict(szDesImb=d, flCondut=c, iNdxVis=o) for d, c, o in PACKAGING]),
    ])
    # The picture list the build draws from (see scripts/drawpictures.cpp).
    seen = set()
    with open(os.path.join(OUT, "..", "pictures.txt"), "w", newline="\n") as f:
        f.write("# path|kind|fans|orientation|caption - drawn by the build into the program folder\n")
        for kind, folder, default in [("UC", "Img/FreF", "DefFreF.jpg"), ("CD", "Img/FreH", "DefFreH.jpg"),
                                      ("BC", "Img/H2OF", "DefH2OF.jpg"), ("DC", "Img/H2OH", "DefH2OH.jpg")]:
            PICTURES.append(("%s/%s" % (folder, default), kind, 2, "H", ""))
        PICTURES.append(("Img/TecDef.Jpg", "TDEF", 1, "H", ""))
        PICTURES.append(("Img/Help/SorryNotImg.Jpg", "NONE", 0, "H", ""))
        # The product and maker logos of the printed sheets.
        PICTURES.append(("Img/Prt/LogoTov.png", "LOGOP", 0, "H", "TOVIRA"))
        PICTURES.append(("Img/Prt/LogoVek.png", "LOGOM", 0, "H", "VEK"))
        for p in PICTURES:
            if p[0] in seen:
                continue
            seen.add(p[0])
            f.write("%s|%s|%d|%s|%s\n" % p)
    for name, items in [("unit coolers", uc), ("brine coolers", bc), ("condensers", cd), ("dry coolers", dc)]:
        print("%-14s %3d models, %6.0f .. %6.0f W catalogue" % (
            name, len(items), min(i["flResaUn"] for i in items), max(i["flResaUn"] for i in items)))



# ---------------------------------------------------------------- dictionary
# English of every catalogue text the program translates (families, ranges,
# options, fluid categories, product categories, products and materials).
ENGLISH = {
    "Aeroevaporatori commerciali": "Commercial unit coolers",
    "Aeroevaporatori industriali": "Industrial unit coolers",
    "Condensatori compatti": "Compact condensers",
    "Condensatori industriali": "Industrial condensers",
    "Dry cooler compatti": "Compact dry coolers",
    "Dry cooler industriali": "Industrial dry coolers",
    "Brine cooler commerciali": "Commercial brine coolers",
    "Brine cooler industriali": "Industrial brine coolers",
    "UCC - Cubici compatti": "UCC - Compact cubic",
    "UDF - Doppio flusso a soffitto": "UDF - Dual discharge ceiling",
    "UIM - Industriali ventilatori 500 mm": "UIM - Industrial 500 mm fans",
    "UIB - Industriali bassa temperatura 630 mm": "UIB - Industrial low temperature 630 mm",
    "CCO - Condensatori compatti 450 mm": "CCO - Compact condensers 450 mm",
    "CMD - Condensatori 500 mm": "CMD - Condensers 500 mm",
    "CIN - Condensatori industriali 630 mm": "CIN - Industrial condensers 630 mm",
    "CSL - Condensatori silenziati 800 mm": "CSL - Low-noise condensers 800 mm",
    "DCO - Dry cooler compatti 500 mm": "DCO - Compact dry coolers 500 mm",
    "DMD - Dry cooler 630 mm": "DMD - Dry coolers 630 mm",
    "DIN - Dry cooler industriali 800 mm": "DIN - Industrial dry coolers 800 mm",
    "DSL - Dry cooler silenziati 910 mm": "DSL - Low-noise dry coolers 910 mm",
    "DOR - Dry cooler orizzontali 450 mm": "DOR - Horizontal air-flow dry coolers 450 mm",
    "BCC - Brine cooler compatti 450 mm": "BCC - Compact brine coolers 450 mm",
    "BCM - Brine cooler 500 mm": "BCM - Brine coolers 500 mm",
    "BCI - Brine cooler industriali 500 mm": "BCI - Industrial brine coolers 500 mm",
    "BCG - Brine cooler industriali 630 mm": "BCG - Industrial brine coolers 630 mm",
    "Tubi rame - alette alluminio": "Copper tubes - aluminium fins",
    "Tubi rame - alette alluminio preverniciato": "Copper tubes - pre-painted aluminium fins",
    "Tubi rame - alette rame": "Copper tubes - copper fins",
    "Tubi rame - alette alluminio idrofilico": "Copper tubes - hydrophilic aluminium fins",
    "Tubi inox - alette alluminio": "Stainless steel tubes - aluminium fins",
    "Versione inox fornibile solo su richiesta": "Stainless steel version on request only",
    "Lamiera zincata preverniciata bianca": "White pre-painted galvanised steel",
    "Alluminio naturale": "Plain aluminium",
    "Acciaio inox AISI 304": "Stainless steel AISI 304",
    "Acciaio inox AISI 316": "Stainless steel AISI 316",
    "Carrozzeria AISI 316 fornibile solo su richiesta": "AISI 316 casing on request only",
    "400V / 3ph / 50Hz": "400V / 3ph / 50Hz",
    "230V / 1ph / 50Hz": "230V / 1ph / 50Hz",
    "230V / 1ph / 60Hz": "230V / 1ph / 60Hz",
    "460V / 3ph / 60Hz": "460V / 3ph / 60Hz",
    "Ventilatori AC standard": "Standard AC fans",
    "Ventilatori elettronici EC": "Electronically commutated (EC) fans",
    "Ventilatori AC con protezione termica esterna": "AC fans with external thermal protection",
    "Ventilatori antideflagranti ATEX": "ATEX explosion-proof fans",
    "Ventilatori con regolatore di giri": "Fans with speed controller",
    "Versione ATEX fornibile solo su richiesta": "ATEX version on request only",
    "Sbrinamento ad aria": "Air defrost",
    "Sbrinamento elettrico": "Electric defrost",
    "Sbrinamento ad acqua": "Water defrost",
    "Sbrinamento a gas caldo": "Hot gas defrost",
    "Acqua": "Water",
    "Glicole etilenico": "Ethylene glycol",
    "Glicole propilenico": "Propylene glycol",
    "Fluido utente": "User fluid",
    "Carne": "Meat", "Pollame e uova": "Poultry and eggs", "Pesce": "Fish", "Latticini": "Dairy products",
    "Frutta": "Fruit", "Verdura": "Vegetables", "Surgelati": "Frozen foods", "Altri prodotti": "Other products",
    "Manzo, carcassa": "Beef, carcass", "Manzo, tagli magri": "Beef, lean cuts", "Vitello": "Veal",
    "Maiale, carcassa": "Pork, carcass", "Maiale, tagli magri": "Pork, lean cuts", "Agnello": "Lamb",
    "Salsicce fresche": "Fresh sausages", "Pollo": "Chicken", "Tacchino": "Turkey", "Anatra": "Duck",
    "Uova intere in guscio": "Whole eggs in shell", "Merluzzo": "Cod", "Salmone": "Salmon", "Tonno": "Tuna",
    "Sgombro": "Mackerel", "Gamberi": "Shrimps", "Cozze": "Mussels", "Latte intero": "Whole milk",
    "Burro": "Butter", "Formaggio cheddar": "Cheddar cheese", "Mozzarella": "Mozzarella",
    "Yogurt": "Yoghurt", "Panna": "Cream", "Mele": "Apples", "Albicocche": "Apricots", "Banane": "Bananas",
    "Ciliegie": "Cherries", "Uva": "Grapes", "Limoni": "Lemons", "Arance": "Oranges", "Pesche": "Peaches",
    "Pere": "Pears", "Fragole": "Strawberries", "Kiwi": "Kiwifruit", "Asparagi": "Asparagus",
    "Broccoli": "Broccoli", "Cavoli": "Cabbage", "Carote": "Carrots", "Cavolfiori": "Cauliflower",
    "Lattuga": "Lettuce", "Funghi": "Mushrooms", "Cipolle": "Onions", "Patate": "Potatoes",
    "Pomodori maturi": "Ripe tomatoes", "Peperoni": "Sweet peppers", "Spinaci": "Spinach",
    "Gelato": "Ice cream", "Piselli surgelati": "Frozen peas", "Patatine fritte surgelate": "Frozen French fries",
    "Filetti di pesce surgelati": "Frozen fish fillets", "Verdure miste surgelate": "Frozen mixed vegetables",
    "Carne surgelata": "Frozen meat", "Birra": "Beer", "Pane": "Bread", "Fiori recisi": "Cut flowers",
    "Cioccolato": "Chocolate",
    "Poliuretano espanso (PUR)": "Polyurethane foam (PUR)", "Poliisocianurato (PIR)": "Polyisocyanurate (PIR)",
    "Polistirene estruso (XPS)": "Extruded polystyrene (XPS)", "Polistirene espanso (EPS)": "Expanded polystyrene (EPS)",
    "Lana di roccia": "Rock wool", "Lana di vetro": "Glass wool", "Sughero espanso": "Expanded cork",
    "Vetro cellulare": "Cellular glass", "Schiuma fenolica": "Phenolic foam", "Calcestruzzo": "Concrete",
    "Laterizio forato": "Hollow brick", "Nessun imballo": "No packaging", "Cartone": "Cardboard", "Legno": "Wood",
    "Polietilene (PE)": "Polyethylene (PE)", "Polipropilene (PP)": "Polypropylene (PP)", "PET": "PET",
    "Polistirolo espanso": "Expanded polystyrene", "Vetro": "Glass", "Alluminio": "Aluminium",
    "Banda stagnata (acciaio)": "Tinplate (steel)", "Carta": "Paper",
}


# The messages of the product and material catalogues' checks, shown
# translated when an addition is refused.
CHECK_MESSAGES = {
    "Too much products defined": "Too many products defined",
    "Product already defined": "Product already defined",
    "Too much insulating defined": "Too many insulating materials defined",
    "Insulating already defined": "Insulating material already defined",
    "Too much packaging defined": "Too many packaging materials defined",
    "Packaging already defined": "Packaging material already defined",
}
ENGLISH.update(CHECK_MESSAGES)


def translated_texts():
    texts = [d for _, _, _, d, _ in FAMILIES] + [r[4] for r in RANGES]
    texts += [o[3] for o in OPTIONS] + [o[4] for o in OPTIONS if o[4]]
    texts += [d for _, _, d in FLUID_CATEGORIES] + [d for _, d in CATEGORIES]
    texts += [p[1] for p in PRODUCTS] + [d for d, _ in INSULATION] + [d for d, _, _ in PACKAGING]
    texts += list(CHECK_MESSAGES)
    out, seen = [], set()
    for t in texts:
        if t.upper() not in seen:
            seen.add(t.upper())
            out.append(t)
    return out


def write_dictionary():
    rows = []
    for i, t in enumerate(translated_texts()):
        rows.append(dict(ID=5001 + i, szItalian=t, szEnglish=ENGLISH[t]))
    path = os.path.join(OUT, "..", "dictio", "560_rows_catalogue_texts.sql")
    with open(path, "w", newline="\n") as f:
        f.write("-- English of the catalogue texts (families, ranges, options, fluid and product\n"
                "-- categories, products, materials, the catalogues' check messages).\n"
                "-- Written by scripts/catalogue_rows.py.\n\n")
        insert("TBDICTIONARY", rows, f)


def main():
    write_catalogue()
    write_dictionary()


if __name__ == "__main__":
    main()
