#!/usr/bin/env python3
"""Writes the sample rating data (country files and "*.rate" files) for the
rate stand-ins from the compact source. Usage: make_ratedata.py SOURCE OUTDIR"""
import math
import os
import sys

LABEL = "SAMPLE DATA for Quenloft Shipper tests - invented prices, NOT real postage."
MAX_TENTHS = 70 * 160  # heaviest domestic piece, 70 lb


def tenths(text):
    """'1lb' -> 160, '15.9oz' -> 159 (tenths of an ounce)."""
    if text.endswith("lb"):
        return int(round(float(text[:-2]) * 160))
    if text.endswith("oz"):
        return int(round(float(text[:-2]) * 10))
    raise ValueError("weight needs lb or oz: " + text)


def thousandths(dollars):
    return int(round(round(dollars, 2) * 1000))


def weight_rows(kind, code, shape, step, top, first, per_step, per_column):
    step, top = tenths(step), tenths(top)
    first, per_step, per_column = float(first), float(per_step), float(per_column)
    rows = []
    for k in range(1, math.ceil(top / step) + 1):
        base = first + per_step * (k - 1)
        if per_column == 0 and kind == "D":
            prices = [thousandths(base)]
        else:
            prices = [thousandths(base + per_column * (c - 1)) for c in range(1, 10)]
        rows.append([kind, code, shape, str(min(k * step, top))] + [str(p) for p in prices])
    return rows


def parse(source_path):
    rate_files = {}  # name -> list of rows
    order = []
    current = None
    effective = None
    countries, aliases = [], []
    with open(source_path, encoding="utf-8") as src:
        for number, raw in enumerate(src, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word, _, rest = line.partition(" ")
            args = rest.split()
            try:
                if word == "effective":
                    effective = args[0]
                elif word == "file":
                    current = rate_files.setdefault(args[0], [])
                    order.append(args[0])
                elif word == "zoned":
                    current.extend(weight_rows("D", *args))
                elif word == "intl":
                    current.extend(weight_rows("I", *args))
                elif word == "flat":
                    current.append(["D", args[0], args[1], str(MAX_TENTHS), str(thousandths(float(args[2])))])
                elif word == "service":
                    current.append(["S", args[0], args[1], str(thousandths(float(args[2])))])
                elif word == "uspsins":
                    for limit, fee in zip(args[1::2], args[2::2]):
                        current.append(["U", args[0], str(int(float(limit) * 100)), str(thousandths(float(fee)))])
                elif word == "above":
                    current.append(["UX", args[0], str(thousandths(float(args[1])))])
                elif word == "makerins":
                    current.append(["C", "1" if args[0] == "international" else "0", str(thousandths(float(args[1])))])
                elif word == "threshold":
                    current.append(["T", args[0], args[1], args[2]])
                elif word == "country":
                    parts = [p.strip() for p in rest.split("|")]
                    groups = parts[3].split()
                    status = parts[4] if len(parts) > 4 else "OPEN"
                    countries.append((parts[0], parts[1].upper(), parts[2], groups, status))
                elif word == "alias":
                    alias, _, name = rest.partition("=")
                    aliases.append((alias.strip().upper(), name.strip().upper()))
                else:
                    raise ValueError("unknown word " + word)
            except (IndexError, ValueError, AttributeError) as error:
                sys.exit("%s:%d: %s" % (source_path, number, error))
    return effective, [(name, rate_files[name]) for name in order], countries, aliases


def write(path, header, rows):
    with open(path, "w", encoding="cp1252", newline="\r\n") as out:
        for line in header:
            out.write("% " + line + "\n")
        for row in rows:
            out.write("\t".join(row) + "\n")


def main():
    source, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    effective, rate_files, countries, aliases = parse(source)
    for name, rows in rate_files:
        header = [LABEL, "Rate file of the sample rate engine: kind, keys, prices in thousandths of a dollar."]
        write(os.path.join(outdir, name), header, [["EFFECTIVE", effective]] + rows)
    write(os.path.join(outdir, "Country.dat"),
          [LABEL, "code<TAB>name<TAB>region<TAB>status"],
          [[code, name, region, status] for code, name, region, _, status in countries])
    write(os.path.join(outdir, "country-aliases.txt"),
          [LABEL, "alias<TAB>country name"], [list(a) for a in aliases])
    write(os.path.join(outdir, "intlzone.dat"),
          [LABEL, "code<TAB>price group of Express Intl<TAB>Priority Intl<TAB>First-Class Intl (0: no service)"],
          [[code] + groups for code, _, _, groups, _ in countries])


if __name__ == "__main__":
    main()
