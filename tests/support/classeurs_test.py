#!/usr/bin/python3
"""Workbooks made at test time: python3 classeurs_test.py <genre> <fichier> [args].

types      openpyxl: every cell kind, gaps, accented sheet names (the .xls twin: genre types_xls)
valeurs    openpyxl: texts with leading zeros, numbers, dates, booleans, formulas without a computed
           value, a long shared text, the last cell of a .xls (the twin written by xlwt: genre
           valeurs_xls)
brut       hand-made package: formula cached values, rich runs, inline strings, 1904 dates
bombe      an entry that unpacks far beyond its packed size
remonte    an entry named ../x
absolu     an entry named /x
relation   a worksheet relation leaving the package
tronque    the first half of a sound workbook
feuilles   openpyxl: one sheet per argument "nom=v1|v2|...;v1|v2" (rows ';', cells '|'; #VRAI and
           #FAUX are boolean cells)
feuilles_xls  the same written by xlwt
homonymes  the same, names kept as given ("Feuil1" beside "FEUIL1")
cellules   openpyxl: one sheet named by the first argument, then REF=valeur per cell
"""
import datetime
import io
import sys
import zipfile


def types(chemin):
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Données"
    ws["A1"] = "Dupont"
    ws["B1"] = "Hélène"
    ws["A2"] = 3400024
    ws["A3"] = 2.5
    ws["A4"] = datetime.date(2020, 2, 29)
    ws["A7"] = "après un trou"
    ws["C7"] = -0.1
    ws2 = wb.create_sheet("Équipe 2")
    ws2["B2"] = "x"
    wb.save(chemin)


def types_xls(chemin):
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Données")
    ws.write(0, 0, "Dupont")
    ws.write(0, 1, "Hélène")
    ws.write(1, 0, 3400024)
    ws.write(2, 0, 2.5)
    ws.write(3, 0, datetime.date(2020, 2, 29), xlwt.easyxf(num_format_str="DD/MM/YYYY"))
    ws.write(6, 0, "après un trou")
    ws.write(6, 2, -0.1)
    ws2 = wb.add_sheet("Équipe 2")
    ws2.write(1, 1, "x")
    wb.save(chemin)


VALEURS = [
    ("A1", "0340123"), ("B1", "Hélène Œillet"), ("C1", 3400024), ("D1", 2.5), ("E1", -0.1),
    ("A2", True), ("B2", False), ("C2", 1234567.125), ("D2", -7), ("E2", 1e-5),
    ("A3", "0012"), ("B3", "€ 5"), ("C3", "=C1+1"), ("D3", "=\"0\"&\"340123\""), ("E3", "=1=1"),
    ("A5", "é€" * 3000), ("IV65536", "fin"),
]
DATES = [("F1", (2026, 12, 19)), ("F2", (1900, 3, 1)), ("F3", (2020, 2, 29))]


def valeurs(chemin):
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Inscrits"
    for ref, v in VALEURS:
        ws[ref] = v
    for ref, d in DATES:
        ws[ref] = datetime.date(*d)
        ws[ref].number_format = "DD/MM/YYYY"
    wb.create_sheet("Vide")
    wb.save(chemin)


def valeurs_xls(chemin):
    import xlwt
    from openpyxl.utils.cell import coordinate_from_string, column_index_from_string
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Inscrits")
    for ref, v in VALEURS:
        col, ligne = coordinate_from_string(ref)
        if isinstance(v, str) and v.startswith("="):
            v = xlwt.Formula(v[1:])
        ws.write(ligne - 1, column_index_from_string(col) - 1, v)
    style = xlwt.easyxf(num_format_str="DD/MM/YYYY")
    for ref, d in DATES:
        col, ligne = coordinate_from_string(ref)
        ws.write(ligne - 1, column_index_from_string(col) - 1, datetime.date(*d), style)
    wb.add_sheet("Vide")
    wb.save(chemin)


CT = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/></Types>')
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
RELS = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="' + R + '/officeDocument" Target="xl/workbook.xml"/></Relationships>')


def paquet(parties, cible_feuille="worksheets/sheet1.xml", date1904=False):
    wbrels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
              '<Relationship Id="rId1" Type="' + R + '/worksheet" Target="' + cible_feuille + '"/>'
              '<Relationship Id="rId2" Type="' + R + '/sharedStrings" Target="sharedStrings.xml"/>'
              '<Relationship Id="rId3" Type="' + R + '/styles" Target="styles.xml"/></Relationships>')
    wb = ('<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
          'xmlns:r="' + R + '"><workbookPr' + (' date1904="1"' if date1904 else '') + '/>'
          '<sheets><sheet name="Feuil1" sheetId="1" r:id="rId1"/></sheets></workbook>')
    base = {"[Content_Types].xml": CT, "_rels/.rels": RELS, "xl/workbook.xml": wb,
            "xl/_rels/workbook.xml.rels": wbrels,
            "xl/styles.xml": ('<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                              '<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>'
                              '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/></cellXfs></styleSheet>'),
            "xl/sharedStrings.xml": ('<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                                     '<si><t>simple</t></si><si><r><t>riche </t></r><r><rPr><b/></rPr><t>en gras</t></r></si>'
                                     '<si><t>ligne_x000D_deux</t></si></sst>')}
    base.update(parties)
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for nom, contenu in base.items():
            z.writestr(nom, contenu)
    return out.getvalue()


FEUILLE_BRUTE = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                 '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>'
                 '<row r="2"><c r="A2"><f>1+2</f><v>3</v></c><c r="B2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>'
                 '<c r="C2" t="inlineStr"><is><t>en ligne</t></is></c><c r="D2" t="e"><v>#N/A</v></c></row>'
                 '<row r="3"><c r="A3" s="1"><v>0</v></c><c r="B3" s="2"><v>43890.75</v></c><c t="b"><v>0</v></c></row>'
                 '</sheetData></worksheet>')


def brut(chemin, date1904=False):
    feuille = FEUILLE_BRUTE.replace('<v>0</v></c><c r="B3"', '<v>1</v></c><c r="B3"')
    open(chemin, "wb").write(paquet({"xl/worksheets/sheet1.xml": feuille}, date1904=date1904))


def brut1904(chemin):
    brut(chemin, True)


def bombe(chemin):
    open(chemin, "wb").write(paquet({"xl/worksheets/sheet1.xml": FEUILLE_BRUTE, "xl/media/vide.bin": b"\0" * (20 << 20)}))


def remonte(chemin):
    open(chemin, "wb").write(paquet({"xl/worksheets/sheet1.xml": FEUILLE_BRUTE, "../x": "x"}))


def absolu(chemin):
    open(chemin, "wb").write(paquet({"xl/worksheets/sheet1.xml": FEUILLE_BRUTE, "/x": "x"}))


def relation(chemin):
    open(chemin, "wb").write(paquet({"xl/worksheets/sheet1.xml": FEUILLE_BRUTE}, cible_feuille="../../etc/sheet1.xml"))


def tronque(chemin):
    octets = paquet({"xl/worksheets/sheet1.xml": FEUILLE_BRUTE})
    open(chemin, "wb").write(octets[: len(octets) // 2])


def valeur(v):
    """A cell of feuilles: a whole number without a leading zero as a number, #VRAI / #FAUX as a boolean."""
    if v in ("#VRAI", "#FAUX"):
        return v == "#VRAI"
    return int(v) if v.lstrip("-").isdigit() and not v.startswith("0") else v


def feuilles(chemin, *demandes):
    import openpyxl
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for demande in demandes:
        nom, _, contenu = demande.partition("=")
        ws = wb.create_sheet(nom)
        for r, ligne in enumerate(contenu.split(";") if contenu else [], start=1):
            for c, v in enumerate(ligne.split("|"), start=1):
                if v != "":
                    ws.cell(row=r, column=c, value=valeur(v))
    wb.save(chemin)


def feuilles_xls(chemin, *demandes):
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    for demande in demandes:
        nom, _, contenu = demande.partition("=")
        ws = wb.add_sheet(nom)
        for r, ligne in enumerate(contenu.split(";") if contenu else []):
            for c, v in enumerate(ligne.split("|")):
                if v != "":
                    ws.write(r, c, valeur(v))
    wb.save(chemin)


def homonymes(chemin, *demandes):
    """As feuilles, each sheet keeping its name as given, even beside one that differs only in case."""
    noms = [d.partition("=")[0] for d in demandes]
    feuilles(chemin, *["S%d=%s" % (i, d.partition("=")[2]) for i, d in enumerate(demandes)])
    with zipfile.ZipFile(chemin) as z:
        parties = {n: z.read(n) for n in z.namelist()}
    texte = parties["xl/workbook.xml"].decode("utf-8")
    for i, nom in enumerate(noms):
        texte = texte.replace('name="S%d"' % i, 'name="%s"' % nom)
    parties["xl/workbook.xml"] = texte.encode("utf-8")
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED) as z:
        for n, o in parties.items():
            z.writestr(n, o)


def cellules(chemin, feuille, *paires):
    """One sheet filled cell by cell: REF=valeur (whole numbers without a leading zero and decimals as numbers)."""
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = feuille
    for p in paires:
        ref, _, v = p.partition("=")
        try:
            nombre = float(v.replace(",", "."))
            if v.lstrip("-").isdigit() and not v.lstrip("-").startswith("0"):
                nombre = int(v)
            ws[ref] = nombre if not (v.startswith("0") and len(v) > 1 and "." not in v) else v
        except ValueError:
            ws[ref] = v
    wb.save(chemin)


if __name__ == "__main__":
    globals()[sys.argv[1]](*sys.argv[2:])
