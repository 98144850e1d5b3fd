#!/usr/bin/env python3
"""Writes xline-energies.txt, the table of x-ray line energies from which the
build makes XLINE.DAT.

Energies come from Debian's xraylib (package python3-xraylib): for each
element from hydrogen to fermium the lines ka (K-L3, ka1), kb (K-M3, kb1),
la (L3-M5, la1), lb (L2-M4, lb1), ma (M5-N7, ma1) and mb (M4-N6), in
electronvolts. A line xraylib has no data for is written as 0, which the
program reads as "no data for that line". xraylib has no K lines for Li and
Be; their ka energies are the values of Bearden's table (Rev. Mod. Phys. 39,
78, 1967).

Run: /usr/bin/python3 make_xline_table.py > xline-energies.txt
"""

import xraylib

LINES = [
    ("ka", xraylib.KA1_LINE),
    ("kb", xraylib.KB1_LINE),
    ("la", xraylib.LA1_LINE),
    ("lb", xraylib.LB1_LINE),
    ("ma", xraylib.MA1_LINE),
    ("mb", xraylib.MB_LINE),
]

# Values xraylib lacks, from Bearden's table (eV).
BEARDEN = {(3, "ka"): 54.3, (4, "ka"): 108.5}


def energy(z, name, line):
    if (z, name) in BEARDEN:
        return BEARDEN[(z, name)]
    try:
        return round(xraylib.LineEnergy(z, line) * 1000.0, 1)
    except ValueError:
        return 0.0


def main():
    print("# X-ray line energies in eV by atomic number; 0 = no data.")
    print("# Source: xraylib " + xraylib.__version__ + " (Debian python3-xraylib);"
          " Li and Be ka from Bearden (1967).")
    print("# Z  symbol        ka          kb          la          lb          ma          mb")
    for z in range(1, 101):
        values = [energy(z, name, line) for name, line in LINES]
        print("%3d  %-3s" % (z, xraylib.AtomicNumberToSymbol(z)) +
              "".join("%12.1f" % v for v in values))


if __name__ == "__main__":
    main()
