#!/usr/bin/env python3
"""Fails when an accented source literal may reach code page 1252 text unconverted.

Source files are UTF-8 and stored or shown text is code page 1252: an accented literal becomes
stored text only through cp(...) (or Utf8VersCp1252), and reaches Qt through QString::fromUtf8 (or
a helper of its file that calls it, QStringLiteral, tr). Any other accented literal must sit in a
place listed below, whose code converts it where it is used (a table of UTF-8 captions, a function
that takes UTF-8 text). A new place fails until it is checked and listed.

python3 check_texte_cp.py <src folder>
"""
import os
import re
import sys

# Everywhere: the conversions to the code page.
VERS_CP = {"cp", "talvo::cp", "Utf8VersCp1252", "talvo::Utf8VersCp1252"}
# In ui/ and app/ (and the drawing's Qt back ends): the conversions to Qt's own text.
VERS_QT = {"QString::fromUtf8", "QStringLiteral", "tr", "QObject::tr", "QCoreApplication::translate"}

# Places whose code converts the UTF-8 literal itself: "file": {context, ...}; a context is the
# call the literal is an argument of, the table it initialises, or the statement's first name.
LIEUX = {
    "app/main.cpp": {"kSansAffichage"},
    "bases/carnet_contacts.cpp": {"legendes"},
    "bases/export_bases.cpp": {"kEntetes"},
    "bases/organismes.cpp": {"Remarque"},
    "bases/telechargement_bases.cpp": {"kLegendeBases"},
    "bases/ui/TFbases.cpp": {"kLegende", "talvo::BoutonOutil"},
    "bases/ui/TFcds2xls.cpp": {"Groupe", "for"},
    "bases/ui/TFconstructionBase.cpp": {"bouton"},
    "bases/ui/TFcontacts.cpp": {"ligne", "talvo::BoutonOutil"},
    "bases/ui/TFsaisieJoueursExcelNL.cpp": {"Bouton", "style", "talvo::BoutonOutil"},
    "bases/ui/TFsaisieZuno.cpp": {"kTitre"},
    "bases/ui/TFselectionLicenciesClub.cpp": {"outil"},
    "bluetooth/erreurs_bluetooth.cpp": {"kTextes"},
    "bluetooth/liaison_bluetooth.cpp": {
        "kAucunClasseur", "kAucunGestionnaire", "kClientConnecte", "kNonConnecte",
    },
    "bluetooth/ui/TFbluetooth.cpp": {"Bouton", "entete", "item"},
    "bluetooth/ui/TFtableFichesDeParties.cpp": {"bouton", "kEntetes"},
    "brackets/dessin_tableau_genres.cpp": {"autres", "bas", "hauts", "libelles"},
    "brackets/equipes_tableau.cpp": {"kACompleter", "kDoublon", "kIncoherence"},
    "brackets/preparation_tableau.cpp": {"refus"},
    "brackets/ui/TFtableauHoraireTables.cpp": {"setPlainText", "talvo::BoutonOutil"},
    "brackets/ui/TFtableauOutils.cpp": {"talvo::BoutonOutil"},
    "brackets/ui/TFtableauSaisieEquipes.cpp": {"etiquette", "talvo::BoutonOutil"},
    "brackets/ui/TFtableaux.cpp": {"Bouton", "Champ"},
    "core/catalogue.cpp": {"kCatalogue"},
    "core/signatures_feuille.cpp": {"kLignes"},
    "displays/chronometre.cpp": {"if", "m"},
    "displays/diaporama.h": {"kIndicationArret", "kIndicationDepart", "kIndicationTactile"},
    "displays/ui/TFcfgChronos.cpp": {"champ", "talvo::GroupeRadio"},
    "displays/ui/TFcsDepartage.cpp": {"for", "rangee", "talvo::BoutonOutil", "talvo::GroupeChoix"},
    "displays/ui/TFcsDepartageParties.cpp": {"talvo::BoutonOutil", "talvo::PanneauGrille"},
    "displays/ui/TFdepartageParties.cpp": {"panneau"},
    "displays/ui/TFrecapitulation.cpp": {"return"},
    "displays/ui/TFrecapitulationReglages.cpp": {"talvo::GroupeRadio"},
    "drawing/export_xml.cpp": {"textes"},
    "drawing/recto.cpp": {"etiquettes"},
    "drawing/recto_pro.cpp": {"cases", "rangs"},
    "editions/impression.cpp": {"kAucuneFeuille", "question"},
    "editions/outils_classeurs.cpp": {"Refuser", "cases"},
    "editions/points_gagnes_perdus.cpp": {"titres"},
    "editions/transferts.cpp": {"v"},
    "editions/ui/FenetreGrilleFeuilles.cpp": {"sansFormat_"},
    "editions/ui/TFblocageParLot.cpp": {"BoutonOutil"},
    "editions/ui/TFdecomposerClasseur.cpp": {"BoutonOutil", "titres"},
    "editions/ui/TFduplicationCartouches.cpp": {"Bouton"},
    "editions/ui/TFdupliquerEquipe.cpp": {"Bouton", "Groupe", "for"},
    "editions/ui/TFexportFTP.cpp": {"talvo::fenetres::BoutonOutil"},
    "editions/ui/TFexportPDFmail.cpp": {"sansFormat_", "talvo::fenetres::BoutonOutil"},
    "editions/ui/TFpointsGagnesPerdus.cpp": {"talvo::BoutonOutil"},
    "editions/ui/TFrecomposerClasseur.cpp": {"BoutonOutil"},
    "editions/ui/TFselectionFeuillesTableauPoints.cpp": {"talvo::BoutonOutil"},
    "editions/ui/TFtransfertCleVersDisque.cpp": {"talvo::fenetres::BoutonOutil"},
    "editions/ui/TFtransfertDisqueVersCle.cpp": {"talvo::fenetres::BoutonOutil"},
    "entry/blocage_feuille.cpp": {"Ligne", "QuestionEquipeAbsente"},
    "entry/cartons.cpp": {"Refus"},
    "entry/codes_manche.cpp": {"refus"},
    "entry/compo_saisie.cpp": {"kAttendus", "kMessages"},
    "entry/doubles.cpp": {"kNomsCadres", "regleExtreme"},
    "entry/entete.cpp": {"Refuser", "kComptages", "kSexes"},
    "entry/equipes_types.cpp": {"Refuser"},
    "entry/juge_arbitre.cpp": {"vides"},
    "entry/regles_editeur.cpp": {"horaire", "limite", "refuse"},
    "entry/reserves.cpp": {"Refus"},
    "entry/ui/LigneJoueurSaisie.cpp": {"kChamps"},
    "entry/ui/ListeTypesFeuilles.cpp": {"local", "national"},
    "entry/ui/TFadministration.cpp": {"kActions", "kOnglets"},
    "entry/ui/TFcfgReglesCompoEquipes.cpp": {
        "groupe", "kInterrupteurs", "kLimites", "outil", "talvo::GroupeChoix",
    },
    "entry/ui/TFconfigurationEquipe.cpp": {"Outil", "kTypesRencontre"},
    "entry/ui/TFgestionRemplacants.cpp": {"FenetreRemplacantsPro"},
    "entry/ui/TFsaisieCarton.cpp": {"genres"},
    "entry/ui/TFsaisieJA.cpp": {"Bouton", "ligne"},
    "entry/ui/TFsaisieJoueurs.cpp": {"Ecran", "Outil", "etiquette"},
    "entry/ui/TFsaisiePartie.cpp": {"bouton", "kAide", "kChoix"},
    "entry/ui/TFsaisieRencontre.cpp": {"rangee"},
    "entry/ui/TFsaisieReserve.cpp": {"Groupe"},
    "mainwindow/config_feuille.cpp": {"checks"},
    "mainwindow/demarrage.cpp": {"journal"},
    "mainwindow/feuilles_defaut.cpp": {"kSexes", "t"},
    "mainwindow/menus.cpp": {"v"},
    "mainwindow/mise_a_jour.cpp": {"return"},
    "mainwindow/noms_fichiers.cpp": {"kChoix"},
    "mainwindow/profils_dialogue.cpp": {"kAucun", "kDeux"},
    "mainwindow/ui/TFcfgExpeditionResultats.cpp": {"kTextes", "talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgFeuillesDefaut.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgNBexemplaires.cpp": {"kGroupes", "kLibelles", "talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgNomsFichiers.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgOnglets.cpp": {"Coche"},
    "mainwindow/ui/TFchoixCouleurs.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFconfigOrganismeDefaut.cpp": {"kInvites"},
    "mainwindow/ui/TFnumClubs.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFprincipale.cpp": {"for"},
    "mainwindow/ui/TFprofils.cpp": {"kBoutons", "return"},
    "mainwindow/ui/TFsaisieConfig.cpp": {"Choix", "boite"},
    "mainwindow/ui/commandes_plans.cpp": {"etapes"},
    "mainwindow/ui/commandes_reglages.cpp": {"Choix"},
    "mainwindow/ui/commandes_resultats.cpp": {"kPasConnecte"},
    "platform/excel/lecteur_biff8.cpp": {"Echec"},
    "platform/excel/lecteur_xls.cpp": {"Echec"},
    "platform/excel/lecteur_xlsx.cpp": {"Echec", "std::string"},
    "platform/secret_store.cpp": {"journal_<<"},
    "platform/ui/qt_messages.cpp": {"kDefauts"},
    "platform/zip/archive_zip.cpp": {"Raison"},
    "refereeing/feuille_frais.cpp": {"kParts"},
    "refereeing/fiche_arbitre.cpp": {"refus"},
    "refereeing/papmr_admin.cpp": {"ligne"},
    "refereeing/papmr_construction.cpp": {"Limite"},
    "refereeing/papmr_inscriptions.cpp": {"genres", "niveaux"},
    "refereeing/ui/TFarbitrage.cpp": {"items"},
    "refereeing/ui/TFbaseARB.cpp": {"bouton", "t"},
    "refereeing/ui/TFcfgArbitrage.cpp": {"bouton"},
    "refereeing/ui/TFchoixPAPMR.cpp": {"Groupe", "kEntetes"},
    "refereeing/ui/TFconstructionPAPMR.cpp": {"Etiquette", "bouton"},
    "refereeing/ui/TFexportArbitres.cpp": {"Bouton", "ListeCochee"},
    "refereeing/ui/TFfeuilleDeFrais.cpp": {"Bouton", "equipe"},
    "refereeing/ui/TFmrParamHoraire.cpp": {"Legende"},
    "refereeing/ui/TFpapMRhorsZUNO.cpp": {"colonnes"},
    "refereeing/ui/TFpapmrInscriptions.cpp": {"BoutonPlans", "Champ", "bandeaux", "bulles", "titres"},
    "refereeing/ui/TFpapmrLecture.cpp": {"BoutonPlans"},
    "refereeing/ui/TFrapportJugeArbitrageSaisie.cpp": {"Action", "Bouton", "champ"},
    "refereeing/ui/TFtest.cpp": {"Bouton"},
    "server/classeurs/construction_classeur.cpp": {"aide"},
    "server/classeurs/poules.cpp": {"m"},
    "server/connexion.cpp": {"phrase"},
    "server/identification.cpp": {"message"},
    "server/reponse.cpp": {"phrase"},
    "server/ui/TFcfgPassEquipes.cpp": {"kAide", "kTitres", "talvo::Bandeau", "talvo::BoutonServeur"},
    "server/ui/TFcfgRencontrePoule.cpp": {"Vider", "talvo::BoutonServeur"},
    "server/ui/TFchoixEpreuveDivision.cpp": {"Panneau"},
    "server/ui/TFconstructionClasseurClub.cpp": {"kColonnes", "talvo::BoutonServeur"},
    "server/ui/TFconstructionClasseurPoule.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFidentificationZudorud.cpp": {"blanc"},
    "server/ui/TFlisteParComite.cpp": {"talvo::OutilBarre"},
    "server/ui/TFmodificationID.cpp": {"kLibelles"},
    "server/ui/TFrecuperationIdentifiants.cpp": {"talvo::OutilBarre"},
    "server/ui/TFrecuperationResultats.cpp": {"talvo::OutilBarre"},
    "server/ui/TFsaisiePassEquipe.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFselectionResultatsAremonter.cpp": {"for", "kTitres", "talvo::OutilBarre"},
    "server/ui/TFupdrageZUNOpoule.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFupgradeZuno.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFverificationExportResultats.cpp": {"talvo::Bandeau", "talvo::OutilBarre"},
}

ID = re.compile(r"[A-Za-z_][A-Za-z_0-9]*(?:\s*::\s*~?[A-Za-z_][A-Za-z_0-9]*)*")
HELPER = re.compile(r"QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*\w*\s*\)\s*\{\s*return\s+QString::fromUtf8\s*\(")


def Tete(instruction):
    """The name a statement's literal goes to: the name assigned, "return", "<<" after its
    stream, or the statement's first name."""
    instruction = re.sub(r"//[^\n]*|/\*.*?\*/", "", instruction, flags=re.S)
    affectes = re.findall(r"([A-Za-z_][\w.>-]*)\s*(?:\[[^\]]*\]\s*)*(?:\+=|(?<![=!<>])=(?!=))", instruction)
    if affectes:
        return re.sub(r".*(\.|->)", "", affectes[-1])
    if re.match(r"\s*return\b", instruction):
        return "return"
    m = re.match(r"\s*([A-Za-z_][\w:]*)\s*<<", instruction)
    if m:
        return m.group(1) + "<<"
    m = ID.search(instruction)
    return re.sub(r"\s+", "", m.group(0)) if m else ""


def litteraux(texte):
    """(line, literal, enclosing contexts innermost last, where its statement starts and it begins)
    of every literal."""
    i, n, ligne = 0, len(texte), 1
    pile = []  # ("(", name) or ("{", name) or ("{bloc", "")
    dernier_id, prec = None, ""
    tete = 0  # where the current statement starts
    while i < n:
        c = texte[i]
        if c == "\n":
            ligne += 1
            i += 1
            continue
        if texte.startswith("//", i):
            j = texte.find("\n", i)
            i = n if j < 0 else j
            continue
        if texte.startswith("/*", i):
            j = texte.find("*/", i + 2)
            ligne += texte.count("\n", i, j)
            i = j + 2
            continue
        if c == "#" and (i == 0 or texte[i - 1] == "\n"):
            j = texte.find("\n", i)  # a preprocessor line (an include's name is no text)
            while j > 0 and texte[j - 1] == "\\":
                j = texte.find("\n", j + 1)
            i = n if j < 0 else j
            continue
        debut_mot = i == 0 or not (texte[i - 1].isalnum() or texte[i - 1] == "_")
        m = re.match(r'(u8|u|U|L)?R"([^(\s]*)\(', texte[i : i + 40]) if debut_mot and c in "uULR" else None
        if m:
            fin = texte.find(")" + m.group(2) + '"', i) + len(m.group(2)) + 2
            s = texte[i:fin]
            yield ligne, s, list(pile), (tete, i)
            ligne += s.count("\n")
            i, prec, dernier_id = fin, '"', None
            continue
        m = re.match(r'(u8|u|U|L)?"', texte[i : i + 3]) if debut_mot and c in 'uUL"' else None
        if m:
            j = i + len(m.group(0))
            while texte[j] != '"':
                j += 2 if texte[j] == "\\" else 1
            yield ligne, texte[i : j + 1], list(pile), (tete, i)
            i, prec, dernier_id = j + 1, '"', None
            continue
        if c == "'" and not (i > 0 and texte[i - 1].isalnum()):
            j = i + 1
            while texte[j] != "'":
                j += 2 if texte[j] == "\\" else 1
            i, prec, dernier_id = j + 1, "'", None
            continue
        m = ID.match(texte, i) if debut_mot and (c.isalpha() or c == "_") else None
        if m:
            nom = re.sub(r"\s+", "", m.group(0))
            dernier_id = prec = nom
            ligne += m.group(0).count("\n")
            i = m.end()
            continue
        if c == "(":
            pile.append(("(", dernier_id if prec == dernier_id and dernier_id else ""))
        elif c == "{":
            avant = texte[max(0, i - 200) : i].rstrip()
            m = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*=$", avant)
            if m:
                pile.append(("{", m.group(1)))
            elif avant.endswith((",", "{", "(")) or re.search(r"(return|[=?:<>+])$", avant):
                pile.append(("{", pile[-1][1] if pile and avant.endswith((",", "{", "(")) else ""))
            elif re.search(r"[A-Za-z_>]\s*$", avant) and not re.search(r"\b(else|try|do|const|override|noexcept|mutable|namespace(\s+\w+)?)$", avant):
                mm = re.search(r"([A-Za-z_][\w:]*)\s*$", avant) or re.search(r"([A-Za-z_][\w:]*)\s*<[^;{}]*>\s*$", avant)
                pile.append(("{", mm.group(1) if mm else ""))
            else:
                pile.append(("{bloc", ""))
                tete = i + 1
        elif c == "[":
            pile.append(("[", ""))
        elif c in ")]}":
            if pile:
                ferme = pile.pop()
                if ferme[0] == "{bloc":
                    tete = i + 1
        elif c == ";":
            tete = i + 1
        elif c == ":" and re.fullmatch(r"\s*(case\b[^;]*|default|public|private|protected)\s*", texte[tete:i]):
            tete = i + 1  # a label
        if not c.isspace():
            prec = c
            dernier_id = None
        i += 1


def fautes(src):
    res = []
    for racine, dossiers, fichiers in os.walk(src):
        dossiers.sort()
        for f in sorted(fichiers):
            if not f.endswith((".cpp", ".h")):
                continue
            chemin = os.path.join(racine, f)
            rel = os.path.relpath(chemin, src).replace(os.sep, "/")
            texte = open(chemin, encoding="utf-8").read()
            if texte.isascii():
                continue
            qt = "/ui/" in "/" + rel or rel.startswith("app/")
            convertisseurs = set(VERS_CP)
            if qt:
                convertisseurs |= VERS_QT | set(HELPER.findall(texte))
            lieux = LIEUX.get(rel, set())
            lignes = texte.splitlines()
            for ligne, s, pile, tete in litteraux(texte):
                if s.isascii() or re.match(r"(u|U|L)R?\"", s) and qt:
                    continue
                noms = []
                for genre, nom in reversed(pile):
                    if genre == "{bloc":
                        break
                    noms.append(nom)
                if any(nom in convertisseurs for nom in noms):
                    continue
                contexte = next((nom for nom in noms if nom), None) or Tete(texte[tete[0] : tete[1]])
                if contexte in lieux:
                    continue
                res.append((rel, ligne, contexte, lignes[ligne - 1].strip()))
    return res


def main():
    liste = fautes(sys.argv[1])
    for rel, ligne, contexte, texte in liste:
        print(f"{rel}:{ligne}: [{contexte}] {texte}")
    if liste:
        print(f"\n{len(liste)} accented literal(s) not passed through cp(...) (or QString::fromUtf8 in ui/):"
              " convert them, or list the place in cmake/check_texte_cp.py once it converts them itself.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
