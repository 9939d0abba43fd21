#!/usr/bin/env python3
"""Generates RateTableData.h, the legacy price tables compiled into zonekit,
from the compact source below: each table is a weight ladder and a price
rule per column; the published anchor rows are set as they stand. Apart from
those anchors the prices are plausible sample figures, not a price list.

usage: make_rate_tables.py OUTPUT_FILE
"""
import math
import sys

EARLIER = 1.055  # the earlier edition is about 5.5 % below the 2006 one


def ladder(first, step, last, extra=()):
    return sorted(set(list(extra) + list(range(first, last + 1, step))))


def pounds(w):
    return max(1, math.ceil(w / 16))


def earlier(price):
    return int(round(price / EARLIER))


def rows(weights, ncols, rule, anchors=None):
    """2006 and earlier rows for one table; rule(weight, column) gives the 2006 price."""
    new = []
    for w in weights:
        new.append((w, [int(round(rule(w, c))) for c in range(ncols)]))
    for w, prices in (anchors or {}).items():
        new = [(rw, list(prices) if rw == w else rp) for rw, rp in new]
    old = [(w, [earlier(p) for p in prices]) for w, prices in new]
    return new, old


def by_pound(base, inc):
    return lambda w, c: base[c] + inc[c] * (pounds(w) - 1)


# --- domestic row tables -------------------------------------------------------
LB70 = ladder(16, 16, 1120)
LB35 = ladder(16, 16, 560)
LB15 = ladder(16, 16, 240)
TABLES = []   # (struct, earlier name, 2006 name, new rows, old rows)


def table(struct, old_name, new_name, weights, ncols, rule, anchors=None):
    new, old = rows(weights, ncols, rule, anchors)
    TABLES.append((struct, old_name, new_name, new, old))
    return new, old


table("MYPRIORITY", "MyPriorityRates", "MyPriorityRates2006", LB70, 6,
      lambda w, c: 405 if w <= 16 else [420, 480, 515, 530, 570, 605][c]
      + [35, 60, 75, 85, 95, 105][c] * (pounds(w) - 2),
      {32: [420, 480, 515, 530, 570, 605]})
table("MYEXPRESS", "MyExpressRates", "MyExpressRates2006", ladder(16, 16, 1120, [8]), 3,
      lambda w, c: [1130, 1095, 1440][c] + ([0, 0, 0][c] if w <= 8 else
                                           [320, 310, 385][c] + [140, 135, 150][c] * (pounds(w) - 1)))
table("MYBOUNDPRINTED", "MyBoundPrintedRates", "MyBoundPrintedRates2006", LB15, 7,
      by_pound([230, 235, 245, 260, 275, 290, 310], [20, 25, 30, 40, 50, 60, 70]))
table("MYBOUNDPRINTEDPARCELS", "MyBoundPrintedParcelRates", "MyBoundPrintedParcelRates2006", LB15, 7,
      by_pound([215, 220, 230, 245, 260, 275, 295], [18, 23, 28, 38, 48, 58, 68]))
table("MYMACHINEABLEINTERPARCEL", "MyMachineableInterParcelRates",
      "MyMachineableInterParcelRates2006", LB35, 7,
      by_pound([385, 445, 470, 510, 535, 560, 595], [40, 60, 85, 115, 150, 185, 230]))
table("MYNONMACHINEABLEINTERPARCEL", "MyNonMachineableInterParcelRates",
      "MyNonMachineableInterParcelRates2006", LB70, 7,
      by_pound([560, 620, 645, 685, 710, 735, 770], [40, 60, 85, 115, 150, 185, 230]))
table("MYMACHINEABLEINTRAPARCEL", "MyMachineableIntraParcelRates",
      "MyMachineableIntraParcelRates2006", LB35, 5,
      by_pound([300, 365, 390, 425, 450], [25, 35, 50, 65, 85]))
table("MYNONMACHINEABLEINTRAPARCEL", "MyNonMachineableIntraParcelRates",
      "MyNonMachineableIntraParcelRates2006", LB70, 5,
      by_pound([475, 540, 565, 600, 625], [25, 35, 50, 65, 85]))

# Parcel Select BMC: one weight ladder, three price tables.
bmc_new, bmc_old = rows(LB70, 4, by_pound([212, 238, 262, 326], [22, 30, 42, 58]))
bmc_nm_new, _ = rows(LB70, 4, by_pound([377, 403, 427, 491], [22, 30, 42, 58]))
TABLES.append(("MYPARCELSELECTBMC", "MyParcelSelectBMCRates", "MyParcelSelectBMCRates2006",
               bmc_new, bmc_old))
SINGLE = [("MYPARCELSELECTBMC", "MyParcelSelectBMCNonMachRates2006", bmc_nm_new)]

# --- international row tables --------------------------------------------------
INTL70 = ladder(16, 16, 1120, [8])
table("MYGEM", "MyGEMRates", "MyGEMRates2006", INTL70, 12,
      lambda w, c: 2100 + 150 * c + (0 if w <= 8 else 200 + (240 + 55 * c) * (pounds(w) - 1)))
gpm_new, _ = rows(ladder(8, 8, 64), 5,
                  lambda w, c: [625, 750, 850, 950, 850][c] + [150, 200, 250, 300, 260][c] * (w // 8 - 1))
SINGLE.append(("MYGPM", "MyGPMRates2006", gpm_new))
table("MYAIRLETTERPOST", "MyAirRates", "MyAirRates2006", ladder(1, 1, 64), 5,
      lambda w, c: [63, 63, 84, 84, 84][c] + [22, 36, 80, 90, 85][c] * (w - 1))
table("MYECONOMYLETTERPOST", "MyEconomyRates", "MyEconomyRates2006", ladder(4, 4, 64), 5,
      lambda w, c: [170, 180, 260, 280, 270][c] + [60, 70, 105, 115, 110][c] * (w // 4 - 1))
table("MYAIRPARCELPOST", "MyAirParcelPostRates", "MyAirParcelPostRates2006", ladder(16, 16, 1056), 13,
      by_pound([1400 + 60 * c for c in range(13)], [280 + 25 * c for c in range(13)]))
table("MYECONOMYPARCELPOST", "MyEconomyParcelPostRates", "MyEconomyParcelPostRates2006",
      ladder(16, 16, 1056), 12,
      by_pound([1150 + 50 * c for c in range(12)], [180 + 15 * c for c in range(12)]))
table("MYGXGDocument", "MyGXGDocRates", "MyGXGDocRates2006", INTL70, 8,
      lambda w, c: 3100 + 300 * c + (0 if w <= 8 else 500 + (320 + 60 * c) * (pounds(w) - 1)))
table("MYGXGNonDocument", "MyGXGNonDocRates", "MYGXGNonDocRates2006", INTL70, 8,
      lambda w, c: 3600 + 300 * c + (0 if w <= 8 else 600 + (330 + 60 * c) * (pounds(w) - 1)))

# --- per-pound tables: (name, C type, count, price of p pounds) ------------------
def media2006(p):
    return 159 + 48 * min(p - 1, 6) + 34 * max(0, p - 7)


PER_POUND = [
    ("MediaMail", "int", 70, lambda p: earlier(media2006(p))),
    ("MediaMail2006", "double", 70, media2006),
    ("Library", "double", 70, lambda p: (143 + 43.5 * min(p - 1, 6) + 32.5 * max(0, p - 7))),
    ("Library2006", "double", 70, lambda p: 151 + 45.5 * min(p - 1, 6) + 34.5 * max(0, p - 7)),
    ("ParcelSelectDDU", "int", 70, lambda p: earlier(130 + 24 * (p - 1))),
    ("ParcelSelectDDU2006", "double", 70, lambda p: 130 + 24.25 * (p - 1)),
    ("ParcelSelectSCF", "int", 70, lambda p: earlier(195 + 29 * (p - 1))),
    ("ParcelSelectSCF2006", "double", 68, lambda p: 195 + 29.5 * (p - 1)),
]

# --- countries (each belongs to a region profile; AFRICA unless listed) -----------------------------------------------------------------
# (emsgroup, emsweight, airparcelgroup, economygroup, airweight, economyweight,
#  lettergroup, GXGGroup, GPMGroup)
PROFILES = {
    "CANADA":   (1, 66, 1, 1, 66, 66, 1, 1, 1),
    "MEXICO":   (2, 66, 2, 2, 44, 44, 2, 2, 2),
    "WEUROPE":  (3, 66, 3, 3, 66, 66, 3, 3, 3),
    "ASIA":     (4, 66, 4, 4, 66, 66, 4, 4, 4),
    "EEUROPE":  (5, 66, 5, 5, 44, 44, 3, 5, 3),
    "OCEANIA":  (6, 66, 6, 6, 66, 66, 4, 6, 4),
    "CARIB":    (7, 44, 8, 8, 44, 44, 5, 6, 5),
    "SAMERICA": (9, 44, 9, 9, 44, 44, 5, 6, 5),
    "MIDEAST":  (8, 44, 10, 10, 44, 44, 5, 7, 5),
    "AFRICA":   (10, 44, 11, 11, 44, 44, 5, 7, 5),
    "SASIA":    (11, 44, 12, 12, 44, 44, 5, 8, 5),
    "REMOTE":   (0, 0, 13, 12, 44, 44, 5, 0, 0),
}
EXPLICIT = {
    "CANADA": PROFILES["CANADA"],
    "MEXICO": PROFILES["MEXICO"],
    "JAPAN": (4, 66, 4, 4, 66, 66, 4, 0, 4),
    "AFGHANISTAN": (0, 0, 7, 7, 44, 44, 5, 7, 0),
    "NORTH KOREA": (0, 0, 0, 0, 0, 0, 5, 0, 0),
    "CUBA": (0, 0, 8, 8, 44, 44, 5, 0, 0),
}
REGIONS = {
    "WEUROPE": """ANDORRA|AUSTRIA|AZORES|BELGIUM|CANARY ISLANDS|DENMARK|ENGLAND|FAROE ISLANDS
        FAEROE ISLANDS|FINLAND|FRANCE|GERMANY|GIBRALTAR|GREAT BRITAIN|GREECE|GREENLAND|GUERNSEY
        ICELAND|IRELAND|IRELAND, REPUBLIC OF|ITALY|JERSEY|LIECHTENSTEIN|LUXEMBOURG|MADEIRA|MALTA
        MONACO|NETHERLANDS|NORWAY|NORTHERN IRELAND|PORTUGAL|SAN MARINO|SCOTLAND|SPAIN|SWEDEN
        SWITZERLAND|UNITED KINGDOM|VATICAN CITY|VATICAN CITY STATE|WALES|CYPRUS""",
    "EEUROPE": """ALBANIA|ARMENIA|AZERBAIJAN|BELARUS|BOSNIA-HERZEGOVINA|BULGARIA|CROATIA
        CZECH REPUBLIC|ESTONIA|GEORGIA|REPUBLIC OF GEORGIA|HUNGARY|KAZAKHSTAN|KYRGYZSTAN
        LATVIA|LITHUANIA|MACEDONIA|MOLDOVA|POLAND|ROMANIA|RUSSIA|SERBIA-MONTENEGRO (YUGOSLAVIA)
        SERBIA AND MONTENEGRO|SLOVAK REPUBLIC (SLOVAKIA)|SLOVAKIA|SLOVENIA|TAJIKISTAN|TURKEY
        TURKMENISTAN|UKRAINE|UZBEKISTAN|YUGOSLAVIA|MONGOLIA""",
    "ASIA": """BRUNEI DARUSSALAM|BRUNEI|BURMA|CAMBODIA|CHINA|EAST TIMOR|HONG KONG|INDONESIA
        SOUTH KOREA|KOREA, SOUTH|LAOS|MACAO|MACAU|MALAYSIA|PHILIPPINES|SINGAPORE|TAIWAN
        THAILAND|TIMOR LESTE|VIETNAM""",
    "OCEANIA": """AUSTRALIA|COOK ISLANDS|FIJI|FRENCH POLYNESIA|KIRIBATI|NAURU|NEW CALEDONIA
        NEW ZEALAND|PAPUA NEW GUINEA|SOLOMON ISLANDS|TONGA|TUVALU|VANUATU
        WALLIS & FUTUNA ISLANDS|WESTERN SAMOA""",
    "CARIB": """ANGUILLA|ANTIGUA & BARBUDA|ARUBA|BAHAMAS|BARBADOS|BELIZE|BERMUDA|BONAIRE
        BRITISH VIRGIN ISLANDS|CAYMAN ISLANDS|COSTA RICA|CURACAO|DOMINICA|DOMINICAN REPUBLIC
        EL SALVADOR|GRENADA|GUADELOUPE|GUATEMALA|HAITI|HONDURAS|JAMAICA|MARTINIQUE|MONTSERRAT
        NETHERLANDS ANTILLES|NICARAGUA|PANAMA|SABA|SAINT PIERRE & MIQUELON|ST. EUSTATIUS
        ST. MAARTEN|ST. CHRISTOPHER (ST. KITTS) & NEVIS|ST. KITTS AND NEVIS|ST. CHRISTOPHER
        SAINT LUCIA|ST. LUCIA|SAINT VINCENT & GRENADINES|ST. VINCENT AND THE GRENADINES
        ST VINCENT AND THE GRENADINES|SAINT VINCENT|TRINIDAD & TOBAGO|TURKS & CAICOS ISLANDS""",
    "SAMERICA": """ARGENTINA|BOLIVIA|BRAZIL|CHILE|COLOMBIA|ECUADOR|FALKLAND ISLANDS
        FRENCH GUIANA|GUYANA|PARAGUAY|PERU|SURINAME|URUGUAY|VENEZUELA""",
    "MIDEAST": """BAHRAIN|EGYPT|IRAN|IRAQ|ISRAEL|JORDAN|KUWAIT|LEBANON|LIBYA|OMAN|QATAR
        SAUDI ARABIA|SYRIAN ARAB REPUBLIC|SYRIA|UNITED ARAB EMIRATES|YEMEN""",
    "SASIA": """BANGLADESH|BHUTAN|INDIA|MALDIVES|NEPAL|PAKISTAN|SRI LANKA""",
    "REMOTE": """ASCENSION|PITCAIRN ISLAND|SAINT HELENA|TRISTAN DA CUNHA""",
}
COUNTRIES = [
    "AFGHANISTAN", "ALBANIA", "ALGERIA", "ANDORRA", "ANGOLA", "ANGUILLA",
    "ANTIGUA & BARBUDA", "ARGENTINA", "ARMENIA", "ARUBA", "ASCENSION", "AUSTRALIA",
    "AUSTRIA", "AZERBAIJAN", "AZORES", "BAHAMAS", "BAHRAIN", "BANGLADESH", "BARBADOS",
    "BELARUS", "BELGIUM", "BELIZE", "BENIN", "BERMUDA", "BHUTAN", "BOLIVIA", "BONAIRE",
    "BOSNIA-HERZEGOVINA", "BOTSWANA", "BRAZIL", "BRITISH VIRGIN ISLANDS",
    "BRUNEI DARUSSALAM", "BRUNEI", "BULGARIA", "BURKINA FASO", "BURMA", "BURUNDI",
    "CAMBODIA", "CAMEROON", "CANADA", "CAPE VERDE", "CAPE VERDE ISLAND", "CAYMAN ISLANDS",
    "CENTRAL AFRICAN REPUBLIC", "CHAD", "CHILE", "CHINA", "COLOMBIA", "COMOROS",
    "REPUBLIC OF THE CONGO", "CONGO", "DEMOCRATIC REPUBLIC OF THE CONGO", "CANARY ISLANDS",
    "COOK ISLANDS", "COSTA RICA", "COTE D'IVOIRE IVORY COAST", "COTE D'IVOIRE", "CROATIA",
    "CUBA", "CURACAO", "CYPRUS", "CZECH REPUBLIC", "DENMARK", "DJIBOUTI", "DOMINICA",
    "DOMINICAN REPUBLIC", "EAST TIMOR", "ECUADOR", "EGYPT", "EL SALVADOR",
    "EQUATORIAL GUINEA", "ENGLAND", "ERITREA", "ESTONIA", "ETHIOPIA", "FALKLAND ISLANDS",
    "FAROE ISLANDS", "FAEROE ISLANDS", "FIJI", "FINLAND", "FRANCE", "FRENCH GUIANA",
    "FRENCH POLYNESIA", "GABON", "GAMBIA", "GEORGIA", "REPUBLIC OF GEORGIA", "GERMANY",
    "GHANA", "GIBRALTAR", "GREAT BRITAIN", "GREECE", "GREENLAND", "GRENADA", "GUADELOUPE",
    "GUATEMALA", "GUERNSEY", "GUINEA", "GUINEA-BISSAU", "GUYANA", "HAITI", "HONDURAS",
    "HONG KONG", "HUNGARY", "ICELAND", "INDIA", "INDONESIA", "IRAN", "IRAQ", "IRELAND",
    "IRELAND, REPUBLIC OF", "ISRAEL", "ITALY", "JAMAICA", "JAPAN", "JERSEY", "JORDAN",
    "KAZAKHSTAN", "KENYA", "KIRIBATI", "NORTH KOREA", "SOUTH KOREA", "KOREA, SOUTH",
    "KUWAIT", "KYRGYZSTAN", "LAOS", "LATVIA", "LEBANON", "LESOTHO", "LIBERIA", "LIBYA",
    "LIECHTENSTEIN", "LITHUANIA", "LUXEMBOURG", "MACAO", "MACAU", "MACEDONIA", "MADAGASCAR",
    "MADEIRA", "MALAWI", "MALAYSIA", "MALDIVES", "MALI", "MALTA", "MARTINIQUE",
    "MAURITANIA", "MAURITIUS", "MEXICO", "MOLDOVA", "MONACO", "MONGOLIA", "MONTSERRAT",
    "MOROCCO", "MOZAMBIQUE", "NAMIBIA", "NAURU", "NEPAL", "NETHERLANDS",
    "NETHERLANDS ANTILLES", "NEW CALEDONIA", "NEW ZEALAND", "NICARAGUA", "NIGER", "NIGERIA",
    "NORWAY", "NORTHERN IRELAND", "OMAN", "PAKISTAN", "PANAMA", "PAPUA NEW GUINEA",
    "PARAGUAY", "PERU", "PHILIPPINES", "PITCAIRN ISLAND", "POLAND", "PORTUGAL", "QATAR",
    "REUNION", "ROMANIA", "RUSSIA", "RWANDA", "SCOTLAND",
    "ST. CHRISTOPHER (ST. KITTS) & NEVIS", "ST. KITTS AND NEVIS", "ST. CHRISTOPHER", "SABA",
    "SAINT HELENA", "SAINT LUCIA", "ST. LUCIA", "SAINT PIERRE & MIQUELON",
    "SAINT VINCENT & GRENADINES", "ST. VINCENT AND THE GRENADINES",
    "ST VINCENT AND THE GRENADINES", "SAINT VINCENT", "SAN MARINO", "SAO TOME & PRINCIPE",
    "SAUDI ARABIA", "SENEGAL", "SERBIA-MONTENEGRO (YUGOSLAVIA)", "SERBIA AND MONTENEGRO",
    "ST. EUSTATIUS", "ST. MAARTEN", "SEYCHELLES", "SIERRA LEONE", "SINGAPORE",
    "SLOVAK REPUBLIC (SLOVAKIA)", "SLOVAKIA", "SLOVENIA", "SOLOMON ISLANDS", "SOMALIA",
    "SOUTH AFRICA", "SPAIN", "SRI LANKA", "SUDAN", "SURINAME", "SWAZILAND", "SWEDEN",
    "SWITZERLAND", "SYRIAN ARAB REPUBLIC", "SYRIA", "TAIWAN", "TAJIKISTAN", "TANZANIA",
    "THAILAND", "TIMOR LESTE", "TOGO", "TONGA", "TRINIDAD & TOBAGO", "TRISTAN DA CUNHA",
    "TUNISIA", "TURKEY", "TURKMENISTAN", "TURKS & CAICOS ISLANDS", "TUVALU", "UGANDA",
    "UKRAINE", "UNITED ARAB EMIRATES", "UNITED KINGDOM", "URUGUAY", "UZBEKISTAN", "VANUATU",
    "VATICAN CITY", "VATICAN CITY STATE", "VENEZUELA", "VIETNAM", "WALES",
    "WALLIS & FUTUNA ISLANDS", "WESTERN SAMOA", "YEMEN", "YUGOSLAVIA", "ZAMBIA", "ZIMBABWE",
]


def region_of():
    owner = {}
    for region, text in REGIONS.items():
        for line in text.splitlines():
            for name in line.split("|"):
                if name.strip():
                    owner[name.strip()] = region
    return owner


def country_rows():
    owner = region_of()
    unknown = set(owner) - set(COUNTRIES)
    if unknown or len(COUNTRIES) != 252:
        sys.exit("country list inconsistent: %s" % sorted(unknown))
    out = []
    for name in COUNTRIES:
        fields = EXPLICIT.get(name) or PROFILES[owner.get(name, "AFRICA")]
        out.append((name, fields))
    return out


def c_rows(rows_):
    return ",\n".join("    {%d, {%s}}" % (w, ", ".join(map(str, p))) for w, p in rows_)


def c_table(struct, name, rows_):
    ncols = len(rows_[0][1])
    body = c_rows(rows_ + [(0, [0] * ncols)])
    return "static constexpr %s %s[] = {\n%s\n};\n" % (struct, name, body)


def c_number(ctype, value):
    return ("%.2f" % value) if ctype == "double" else str(int(value))


def main(path):
    out = ["// Generated by make_rate_tables.py: legacy price tables (sample figures around",
           "// the published anchor rows). Do not edit; change the generator.",
           "#pragma once", '#include "zonekit/RateTables.h"', ""]
    for struct, old_name, new_name, new, old in TABLES:
        out.append(c_table(struct, old_name, old))
        out.append(c_table(struct, new_name, new))
    for struct, name, new in SINGLE:
        out.append(c_table(struct, name, new))
    for name, ctype, count, price in PER_POUND:
        values = ", ".join(c_number(ctype, price(p)) for p in range(1, count + 1))
        out.append("static constexpr %s %s[%d] = {%s};\n" % (ctype, name, count, values))
    out.append("static constexpr MYCOUNTRY Countries[] = {")
    for name, f in country_rows():
        out.append('    {"%s", %s},' % (name.ljust(50), ", ".join(map(str, f))))
    out.append('    {"", 0, 0, 0, 0, 0, 0, 0, 0, 0},')
    out.append("};")
    text = "\n".join(out) + "\n"
    try:
        with open(path) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
