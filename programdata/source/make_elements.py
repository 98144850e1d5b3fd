#!/usr/bin/env python3
"""Writes ELEMENTS.DAT of the demo instrument.

One record per element from hydrogen to fermium: atomic number, symbol (twice:
as listed and as spelled inside formulas), default x-ray line, default
analysing crystal, atomic weight, and the cations and oxygens of the
element's usual oxide.

Atomic weights: the IUPAC standard atomic weights (abridged, conventional
values for elements given as an interval). Elements without a stable isotope
have no standard atomic weight; they get the mass number of a long-lived
isotope as xraylib lists it (Tc 99 ... Fm 253), which also keeps every weight
within the 1 to 254 that the program accepts.

Default lines and crystals follow common microprobe practice for a
spectrometer set of LIF, PET, TAP and the layered LDE crystals: K lines up to
Zn (Ti to Zn on LIF, P to Sc on PET, F to Si on TAP, the light elements on
the LDE crystals), L lines for Ga to Lu (TAP, PET, then LIF), L lines on LIF
for Hf to Ir and M lines on PET from Pt on. H and He emit no usable line;
they are listed with the light-element choice so that the file stays uniform.

Run: /usr/bin/python3 make_elements.py > ../ELEMENTS.DAT
"""

# symbol, atomic weight, cations, oxygens
ELEMENTS = [
    ("H", 1.008, 2, 1), ("He", 4.0026, 1, 0), ("Li", 6.94, 2, 1), ("Be", 9.0122, 1, 1),
    ("B", 10.81, 2, 3), ("C", 12.011, 1, 2), ("N", 14.007, 2, 5), ("O", 15.999, 1, 0),
    ("F", 18.998, 1, 0), ("Ne", 20.180, 1, 0), ("Na", 22.990, 2, 1), ("Mg", 24.305, 1, 1),
    ("Al", 26.982, 2, 3), ("Si", 28.085, 1, 2), ("P", 30.974, 2, 5), ("S", 32.06, 1, 3),
    ("Cl", 35.45, 1, 0), ("Ar", 39.948, 1, 0), ("K", 39.098, 2, 1), ("Ca", 40.078, 1, 1),
    ("Sc", 44.956, 2, 3), ("Ti", 47.867, 1, 2), ("V", 50.942, 2, 3), ("Cr", 51.996, 2, 3),
    ("Mn", 54.938, 1, 1), ("Fe", 55.845, 1, 1), ("Co", 58.933, 1, 1), ("Ni", 58.693, 1, 1),
    ("Cu", 63.546, 1, 1), ("Zn", 65.38, 1, 1), ("Ga", 69.723, 2, 3), ("Ge", 72.630, 1, 2),
    ("As", 74.922, 2, 3), ("Se", 78.971, 1, 2), ("Br", 79.904, 1, 0), ("Kr", 83.798, 1, 0),
    ("Rb", 85.468, 2, 1), ("Sr", 87.62, 1, 1), ("Y", 88.906, 2, 3), ("Zr", 91.224, 1, 2),
    ("Nb", 92.906, 2, 5), ("Mo", 95.95, 1, 3), ("Tc", 99.0, 1, 2), ("Ru", 101.07, 1, 2),
    ("Rh", 102.91, 2, 3), ("Pd", 106.42, 1, 1), ("Ag", 107.87, 2, 1), ("Cd", 112.41, 1, 1),
    ("In", 114.82, 2, 3), ("Sn", 118.71, 1, 2), ("Sb", 121.76, 2, 3), ("Te", 127.60, 1, 2),
    ("I", 126.90, 1, 0), ("Xe", 131.29, 1, 0), ("Cs", 132.91, 2, 1), ("Ba", 137.33, 1, 1),
    ("La", 138.91, 2, 3), ("Ce", 140.12, 2, 3), ("Pr", 140.91, 2, 3), ("Nd", 144.24, 2, 3),
    ("Pm", 147.0, 2, 3), ("Sm", 150.36, 2, 3), ("Eu", 151.96, 2, 3), ("Gd", 157.25, 2, 3),
    ("Tb", 158.93, 2, 3), ("Dy", 162.50, 2, 3), ("Ho", 164.93, 2, 3), ("Er", 167.26, 2, 3),
    ("Tm", 168.93, 2, 3), ("Yb", 173.05, 2, 3), ("Lu", 174.97, 2, 3), ("Hf", 178.49, 1, 2),
    ("Ta", 180.95, 2, 5), ("W", 183.84, 1, 3), ("Re", 186.21, 1, 2), ("Os", 190.23, 1, 4),
    ("Ir", 192.22, 1, 2), ("Pt", 195.08, 1, 2), ("Au", 196.97, 2, 3), ("Hg", 200.59, 1, 1),
    ("Tl", 204.38, 2, 1), ("Pb", 207.2, 1, 1), ("Bi", 208.98, 2, 3), ("Po", 209.0, 1, 2),
    ("At", 210.0, 1, 0), ("Rn", 222.0, 1, 0), ("Fr", 223.0, 2, 1), ("Ra", 226.02, 1, 1),
    ("Ac", 227.0, 2, 3), ("Th", 232.04, 1, 2), ("Pa", 231.04, 2, 5), ("U", 238.03, 1, 2),
    ("Np", 237.0, 1, 2), ("Pu", 239.1, 1, 2), ("Am", 243.0, 2, 3), ("Cm", 247.0, 2, 3),
    ("Bk", 249.0, 2, 3), ("Cf", 251.0, 2, 3), ("Es", 254.0, 2, 3), ("Fm", 253.0, 2, 3),
]


def default_line(z):
    """Default x-ray line and crystal of atomic number z."""
    if z == 3:
        return "ka", "LDEL"      # Li ka 22.8 nm needs a 2d above 27.5 nm
    if z <= 4:
        return "ka", "LDEB"      # Be ka 11.4 nm; H and He have no lines
    if z == 5:
        return "ka", "LDE2"      # B
    if z <= 8:
        return "ka", "LDE1"      # C, N, O
    if z <= 14:
        return "ka", "TAP"       # F to Si
    if z <= 21:
        return "ka", "PET"       # P to Sc
    if z <= 30:
        return "ka", "LIF"       # Ti to Zn
    if z <= 37:
        return "la", "TAP"       # Ga to Rb
    if z <= 55:
        return "la", "PET"       # Sr to Cs
    if z <= 77:
        return "la", "LIF"       # Ba to Ir
    return "ma", "PET"           # Pt to Fm


def main():
    assert len(ELEMENTS) == 100
    for z, (symbol, weight, cations, oxygens) in enumerate(ELEMENTS, start=1):
        line, crystal = default_line(z)
        assert 1 <= weight <= 254 and 1 <= cations <= 9 and 0 <= oxygens <= 9
        quoted = '"%s"' % symbol
        print("%4d  %-5s %-5s %-5s %-7s %9.4f %3d %3d" %
              (z, quoted, quoted, '"%s"' % line, '"%s"' % crystal, weight, cations, oxygens),
              end="\r\n")


if __name__ == "__main__":
    main()
