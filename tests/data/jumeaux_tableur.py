#!/usr/bin/python3
"""Makes jumeaux_tableur.xls and .xlsx (every kind of cell) and inscriptions_tableur.xls and .xlsx
(a tournament's registrations with computed columns), each the same workbook saved by a
spreadsheet program in both formats, formulas computed on the way:
python3 jumeaux_tableur.py [dossier]. Needs python3-openpyxl and soffice
(libreoffice-calc-nogui); run once, the files are kept."""
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl


def source(chemin):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Inscriptions"
    for c, t in enumerate(["Licence", "Nom", "Points", "Tableaux", "Né le", "Licence texte",
                           "Oui", "Non", "Egal", "Division", "Vide", "Manque", "Long"], start=1):
        ws.cell(row=1, column=c, value=t)
    joueurs = [("0340123", "Hélène Dupré", 512), ("3400024", "Zoé Martin", 1234), ("0012", "Paul Œillet", 0)]
    for r, (licence, nom, points) in enumerate(joueurs, start=2):
        ws.cell(row=r, column=1, value=licence)
        ws.cell(row=r, column=2, value=nom)
        ws.cell(row=r, column=3, value=points)
        ws.cell(row=r, column=4, value="=IF(C%d>500,2,1)" % r)
    ws["E2"] = "=DATE(2026,12,19)"
    ws["E2"].number_format = "DD/MM/YYYY"
    ws["F2"] = '="0"&"340123"'
    ws["G2"] = True
    ws["H2"] = False
    ws["I2"] = "=C2=512"
    ws["J2"] = "=1/0"
    ws["K2"] = '=""'
    ws["L2"] = "=NA()"
    ws["M2"] = '=REPT("é€",5000)'  # a text result longer than one record
    ws["E3"] = "=E2+1.5"
    ws["E3"].number_format = "DD/MM/YYYY"
    ws["F3"] = "=C3/8"
    ws["E4"] = "=-C3"
    ws2 = wb.create_sheet("Équipe 2")
    for i in range(600):  # enough shared texts to cross records, some needing 16-bit characters
        ws2.cell(row=i + 1, column=1, value="joueur n°%04d %s" % (i, "€" if i % 3 == 0 else "é"))
    ws2["C1"] = "fusion"
    ws2.merge_cells("C1:D2")
    ws2["C4"] = 2.5
    ws2["D4"] = -0.1
    wb.save(chemin)


def inscriptions(chemin):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "EQUIPES"
    ws.append(["Club", "N° club", "N° équipe", "Points", "Place"])
    # club 1: its number, team, points and place computed; club 2 typed
    ws.append(["CLUB 1", '="0"&"1750001"', "=3-2", "=1000+500", "=1+1", 1001, 1001, 1002]
              + [None] * 8 + ["ENTENTE NORD", '=TEXT(1750009,"00000000")'])
    ws.append(["CLUB 2", "01750002", 2, 1200, 1, 2001, 2001, 2002])
    wb.save(chemin)


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as t:
        profil = "-env:UserInstallation=file://" + os.path.join(t, "profil")
        for nom, faire in (("jumeaux_tableur", source), ("inscriptions_tableur", inscriptions)):
            src = os.path.join(t, nom + ".xlsx")
            faire(src)
            for fmt in ("xls", "xlsx"):
                sortie = os.path.join(t, fmt)
                subprocess.run(["soffice", profil, "--headless", "--convert-to", fmt, "--outdir", sortie, src],
                               check=True, stdout=subprocess.DEVNULL)
                shutil.copy(os.path.join(sortie, nom + "." + fmt), dossier)

if __name__ == "__main__":
    main()
