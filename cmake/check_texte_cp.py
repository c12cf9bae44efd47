#!/usr/bin/env python3
"""Fails when an accented source literal may reach code page 1252 text unconverted.

Source files are UTF-8 and stored or shown text is code page 1252: an accented literal becomes
stored text only through cp(...) (or Utf8VersCp1252), and reaches Qt through QString::fromUtf8 (or
a helper of its file that calls it, QStringLiteral, tr). Any other accented literal must sit in a
place listed below, whose code converts it where it is used (a table of UTF-8 captions, a function
that takes UTF-8 text). A new place fails until it is checked and listed. A macro's text is read
as code too.

python3 check_texte_cp.py <src folder>
"""
import os
import re
import sys

# Everywhere: the conversions to the code page.
VERS_CP = {"cp", "talvo::cp", "Utf8VersCp1252", "talvo::Utf8VersCp1252"}
# In ui/ and app/ (and the drawing's Qt back ends): the conversions to Qt's own text.
VERS_QT = {"QString::fromUtf8", "QStringLiteral", "tr", "QObject::tr", "QCoreApplication::translate"}

# Places whose code converts the UTF-8 literal itself: "file": {place, ...}. A place is a call the
# literal is an argument of (a function of the file that takes UTF-8 text: every call of it); any
# other context is named in the function it sits in, "function:context", where the context is the
# table or variable it initialises, "return", the keyword of its loop, or the statement's first
# name ("#define NAME" in a macro); a table outside any function keeps its name alone.
LIEUX = {
    "app/main.cpp": {"kSansAffichage"},
    "bases/carnet_contacts.cpp": {"LegendeColonneContact:legendes", "OuvrirCarnet:legendes"},
    "bases/export_bases.cpp": {"kEntetes"},
    "bases/organismes.cpp": {"Remarque"},
    "bases/telechargement_bases.cpp": {"kLegendeBases"},
    "bases/ui/TFbases.cpp": {"kLegende", "talvo::BoutonOutil"},
    "bases/ui/TFcds2xls.cpp": {"Groupe", "Groupe:for"},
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
    "brackets/dessin_tableau_genres.cpp": {
        "Gabarit16Integral:bas", "Gabarit16Integral:hauts", "Gabarit4:libelles", "Gabarit8:autres",
    },
    "brackets/equipes_tableau.cpp": {"kACompleter", "kDoublon", "kIncoherence"},
    "brackets/preparation_tableau.cpp": {"ValiderParametrage:refus"},
    "brackets/ui/TFtableauHoraireTables.cpp": {"setPlainText", "talvo::BoutonOutil"},
    "brackets/ui/TFtableauOutils.cpp": {"talvo::BoutonOutil"},
    "brackets/ui/TFtableauSaisieEquipes.cpp": {"etiquette", "talvo::BoutonOutil"},
    "brackets/ui/TFtableaux.cpp": {"Bouton", "Champ"},
    "core/catalogue.cpp": {"kCatalogue"},
    "core/signatures_feuille.cpp": {"MessageDeblocageSignature:kLignes"},
    "displays/chronometre.cpp": {"Chronometre::TexteDuree:return", "MotifsChrono:m"},
    "displays/diaporama.h": {"kIndicationArret", "kIndicationDepart", "kIndicationTactile"},
    "displays/ui/TFcfgChronos.cpp": {"champ", "talvo::GroupeRadio"},
    "displays/ui/TFcsDepartage.cpp": {
        "TFcsDepartage::TFcsDepartage:for", "rangee", "talvo::BoutonOutil", "talvo::GroupeChoix",
    },
    "displays/ui/TFcsDepartageParties.cpp": {"talvo::BoutonOutil", "talvo::PanneauGrille"},
    "displays/ui/TFdepartageParties.cpp": {"panneau"},
    "displays/ui/TFrecapitulation.cpp": {"DifferencesEcran:return"},
    "displays/ui/TFrecapitulationReglages.cpp": {"talvo::GroupeRadio"},
    "drawing/export_xml.cpp": {"Remarque:textes"},
    "drawing/recto.cpp": {"Page::LigneBas:etiquettes"},
    "drawing/recto_pro.cpp": {"PagePro::Coches:cases", "PagePro::GrillePartie:rangs"},
    "editions/impression.cpp": {"kAucuneFeuille", "question"},
    "editions/outils_classeurs.cpp": {"CasesCartouches:cases", "Refuser"},
    "editions/points_gagnes_perdus.cpp": {"RemplirGrillePoints:titres"},
    "editions/transferts.cpp": {"FichiersConfigTransfert:v"},
    "editions/ui/FenetreGrilleFeuilles.cpp": {"FenetreGrilleFeuilles::FenetreGrilleFeuilles:sansFormat_"},
    "editions/ui/TFblocageParLot.cpp": {"BoutonOutil"},
    "editions/ui/TFdecomposerClasseur.cpp": {
        "BoutonOutil", "TFdecomposerClasseur::TFdecomposerClasseur:titres",
    },
    "editions/ui/TFduplicationCartouches.cpp": {"Bouton"},
    "editions/ui/TFdupliquerEquipe.cpp": {"Bouton", "Groupe", "TFdupliquerEquipe::TFdupliquerEquipe:for"},
    "editions/ui/TFexportFTP.cpp": {"talvo::fenetres::BoutonOutil"},
    "editions/ui/TFexportPDFmail.cpp": {
        "TFexportPDFmail::TFexportPDFmail:sansFormat_", "talvo::fenetres::BoutonOutil",
    },
    "editions/ui/TFpointsGagnesPerdus.cpp": {"talvo::BoutonOutil"},
    "editions/ui/TFrecomposerClasseur.cpp": {"BoutonOutil"},
    "editions/ui/TFselectionFeuillesTableauPoints.cpp": {"talvo::BoutonOutil"},
    "editions/ui/TFtransfertCleVersDisque.cpp": {"talvo::fenetres::BoutonOutil"},
    "editions/ui/TFtransfertDisqueVersCle.cpp": {"talvo::fenetres::BoutonOutil"},
    "entry/blocage_feuille.cpp": {"Ligne", "QuestionEquipeAbsente"},
    "entry/cartons.cpp": {"Refus"},
    "entry/codes_manche.cpp": {"refus"},
    "entry/compo_saisie.cpp": {"VerifierRegleDivision:kMessages", "VerifierReglesCodeFeuille:kAttendus"},
    "entry/doubles.cpp": {"kNomsCadres", "regleExtreme"},
    "entry/entete.cpp": {"Refuser", "TexteRegleEntete:kComptages", "TexteRegleEntete:kSexes"},
    "entry/equipes_types.cpp": {"Refuser"},
    "entry/juge_arbitre.cpp": {"ControlerChampsJA:vides"},
    "entry/regles_editeur.cpp": {"horaire", "limite", "refuse"},
    "entry/reserves.cpp": {"Refus"},
    "entry/ui/LigneJoueurSaisie.cpp": {"kChamps"},
    "entry/ui/ListeTypesFeuilles.cpp": {
        "ListeTypesFeuilles::RemplirListeFeuilles:local", "ListeTypesFeuilles::RemplirListeFeuilles:national",
    },
    "entry/ui/TFadministration.cpp": {"kActions", "kOnglets"},
    "entry/ui/TFcfgReglesCompoEquipes.cpp": {
        "groupe", "kInterrupteurs", "kLimites", "outil", "talvo::GroupeChoix",
    },
    "entry/ui/TFconfigurationEquipe.cpp": {"Outil", "kTypesRencontre"},
    "entry/ui/TFgestionRemplacants.cpp": {"FenetreRemplacantsPro"},
    "entry/ui/TFsaisieCarton.cpp": {"TFsaisieCarton::TFsaisieCarton:genres"},
    "entry/ui/TFsaisieJA.cpp": {"Bouton", "ligne"},
    "entry/ui/TFsaisieJoueurs.cpp": {"Ecran", "Outil", "etiquette"},
    "entry/ui/TFsaisiePartie.cpp": {"bouton", "kAide", "kChoix"},
    "entry/ui/TFsaisieRencontre.cpp": {"rangee"},
    "entry/ui/TFsaisieReserve.cpp": {"Groupe"},
    "mainwindow/config_feuille.cpp": {"VerifierSaisieConfig:checks"},
    "mainwindow/demarrage.cpp": {"journal"},
    "mainwindow/feuilles_defaut.cpp": {"TitresGrilleDefaut:t", "kSexes"},
    "mainwindow/menus.cpp": {"BoutonsBarre:v", "ElementsMenus:v"},
    "mainwindow/mise_a_jour.cpp": {"LigneVersion:return"},
    "mainwindow/noms_fichiers.cpp": {"kChoix"},
    "mainwindow/profils_dialogue.cpp": {"FermetureProfilsPermise:kAucun", "FermetureProfilsPermise:kDeux"},
    "mainwindow/ui/TFcfgExpeditionResultats.cpp": {
        "TFcfgExpeditionResultats::TFcfgExpeditionResultats:kTextes", "talvo::BoutonOutilReglage",
    },
    "mainwindow/ui/TFcfgFeuillesDefaut.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgNBexemplaires.cpp": {"kGroupes", "kLibelles", "talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgNomsFichiers.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFcfgOnglets.cpp": {"Coche"},
    "mainwindow/ui/TFchoixCouleurs.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFconfigOrganismeDefaut.cpp": {
        "TFconfigOrganismeDefaut::TFconfigOrganismeDefaut:kInvites",
    },
    "mainwindow/ui/TFnumClubs.cpp": {"talvo::BoutonOutilReglage"},
    "mainwindow/ui/TFprincipale.cpp": {
        "TFprincipale::Construire:for", "TFprincipale::CreerMenuNouvelleFeuille:for",
    },
    "mainwindow/ui/TFprofils.cpp": {"Champs:return", "TFprofils::TFprofils:kBoutons"},
    "mainwindow/ui/TFsaisieConfig.cpp": {"Choix", "boite"},
    "mainwindow/ui/commandes_plans.cpp": {"CommandesPlans::DuplicationPAPMRClick:etapes"},
    "mainwindow/ui/commandes_reglages.cpp": {"Choix"},
    "mainwindow/ui/commandes_resultats.cpp": {"kPasConnecte"},
    "platform/excel/lecteur_biff8.cpp": {"Echec"},
    "platform/excel/lecteur_xls.cpp": {"Echec"},
    "platform/excel/lecteur_xlsx.cpp": {"Echec"},
    "platform/secret_store.cpp": {"CoffreSecretsInstallation::Ecrire:journal_<<"},
    "platform/ui/qt_messages.cpp": {"kDefauts"},
    "platform/zip/archive_zip.cpp": {"Raison"},
    "refereeing/feuille_frais.cpp": {"kParts"},
    "refereeing/fiche_arbitre.cpp": {"ControlerFiche:refus"},
    "refereeing/papmr_admin.cpp": {"ligne"},
    "refereeing/papmr_construction.cpp": {"Limite"},
    "refereeing/papmr_inscriptions.cpp": {"ReglagesDeLEntete:genres", "ReglagesDeLEntete:niveaux"},
    "refereeing/ui/TFarbitrage.cpp": {"TFarbitrage::TFarbitrage:items"},
    "refereeing/ui/TFbaseARB.cpp": {"ModeleBaseArbitres::headerData:t", "bouton"},
    "refereeing/ui/TFcfgArbitrage.cpp": {"bouton"},
    "refereeing/ui/TFchoixPAPMR.cpp": {"Groupe", "kEntetes"},
    "refereeing/ui/TFconstructionPAPMR.cpp": {"Etiquette", "bouton"},
    "refereeing/ui/TFexportArbitres.cpp": {"Bouton", "ListeCochee"},
    "refereeing/ui/TFfeuilleDeFrais.cpp": {"Bouton", "equipe"},
    "refereeing/ui/TFmrParamHoraire.cpp": {"Legende"},
    "refereeing/ui/TFpapMRhorsZUNO.cpp": {"TFpapMRhorsZUNO::TFpapMRhorsZUNO:colonnes"},
    "refereeing/ui/TFpapmrInscriptions.cpp": {
        "BoutonPlans", "Champ", "TFpapmrInscriptions::AfficherAidePage:bandeaux",
        "TFpapmrInscriptions::AfficherAidePage:bulles", "TitreColonneInscription:titres",
    },
    "refereeing/ui/TFpapmrLecture.cpp": {"BoutonPlans"},
    "refereeing/ui/TFrapportJugeArbitrageSaisie.cpp": {"Action", "Bouton", "champ"},
    "refereeing/ui/TFtest.cpp": {"Bouton"},
    "server/classeurs/construction_classeur.cpp": {"aide"},
    "server/classeurs/poules.cpp": {"MotTypeOrganisme:m"},
    "server/connexion.cpp": {"RaisonEchec:phrase", "RaisonStatutHttp:phrase"},
    "server/identification.cpp": {"IdentifierServeur:message"},
    "server/reponse.cpp": {"RaisonXml:phrase"},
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
    "server/ui/TFselectionResultatsAremonter.cpp": {
        "TFselectionResultatsAremonter::TFselectionResultatsAremonter:for", "kTitres", "talvo::OutilBarre",
    },
    "server/ui/TFupdrageZUNOpoule.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFupgradeZuno.cpp": {"talvo::BoutonServeur"},
    "server/ui/TFverificationExportResultats.cpp": {"talvo::Bandeau", "talvo::OutilBarre"},
}

# Names that are not a function taking text: a literal under them is named in its function.
MOTS_CLES = {"if", "for", "while", "switch", "return", "else", "do", "case", "sizeof", "decltype", "catch", "throw"}
# Text types built from the literal: the call around them decides.
TRANSPARENTS = {"std::string", "std::string_view"}

ID = re.compile(r"[A-Za-z_][A-Za-z_0-9]*(?:\s*::\s*~?[A-Za-z_][A-Za-z_0-9]*)*")
APPELE = re.compile(r"(~?[A-Za-z_]\w*(?:\s*::\s*~?[A-Za-z_]\w*)*)\s*\(")
HELPER = re.compile(r"QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*\w*\s*\)\s*\{\s*return\s+QString::fromUtf8\s*\(")


def SansControle(instruction):
    """The statement under its leading if (...), while (...), for (...), switch (...) or else."""
    while True:
        m = re.match(r"\s*(?:(else|do)\b|(?:if|while|for|switch)\s*(?:constexpr\s*)?\()", instruction)
        if not m:
            return instruction
        if m.group(1):
            instruction = instruction[m.end() :]
            continue
        profondeur, j = 1, m.end()
        while j < len(instruction) and profondeur:
            profondeur += {"(": 1, ")": -1}.get(instruction[j], 0)
            j += 1
        if profondeur:
            return instruction
        instruction = instruction[j:]


def Tete(instruction):
    """The name a statement's literal goes to: the name assigned, "return", "<<" after its
    stream, or the statement's first name (under its leading if, loop or else)."""
    instruction = SansControle(re.sub(r"//[^\n]*|/\*.*?\*/", "", instruction, flags=re.S))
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


def Signature(texte):
    """The function a body opened after `texte` (from its statement's start) belongs to; empty
    when it is none (a namespace, a lambda outside any function)."""
    texte = re.sub(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\])*\"|'(?:\\.|[^'\\])*'", "", texte, flags=re.S)
    if re.search(r"\b(namespace(\s+[\w:]+)?|extern\s*)\s*$", texte):
        return ""
    while True:  # template arguments may hold a function type
        sans = re.sub(r"<[^<>;{}]*>", "", texte)
        if sans == texte:
            break
        texte = sans
    for m in APPELE.finditer(texte):
        nom = re.sub(r"\s+", "", m.group(1))
        if nom.split("::")[-1] not in MOTS_CLES:
            return nom
    return ""


def litteraux(texte):
    """(line, literal, enclosing contexts innermost last, where its statement starts and it begins,
    the function it sits in) of every literal."""
    i, n, ligne = 0, len(texte), 1
    # (genre, name, origin): ("(", callee, "appel"), ("{", name, "table" or inherited), ("[", "", ""),
    # ("{bloc", function or "", ""): a block, named when it is a function's body
    pile = []
    dernier_id, prec = None, ""
    tete = 0  # where the current statement starts
    macro = None  # (its end, the pile's depth and the statement's start before it) in a #define
    while i < n:
        if macro and i >= macro[0]:
            del pile[macro[1] :]
            tete, macro = macro[2], None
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
            j = texte.find("\n", i)  # a preprocessor line, continued after a backslash
            while j > 0 and texte[j - 1] == "\\":
                j = texte.find("\n", j + 1)
            j = n if j < 0 else j
            m = re.match(r"#\s*define\s+(\w+)(\([^)]*\))?", texte[i:j])
            if not m:  # an include's name, a condition: no text
                ligne += texte.count("\n", i, j)
                i = j
                continue
            # a macro's body is read as code, its literals named by the macro
            macro = (j, len(pile), tete)
            pile += [("{bloc", "", ""), ("(", "#define " + m.group(1), "define")]
            i = tete = i + m.end()
            prec, dernier_id = ")", None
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
            pile.append(("(", dernier_id if prec == dernier_id and dernier_id else "", "appel"))
        elif c == "{":
            avant = texte[max(0, i - 200) : i].rstrip()
            m = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*=$", avant)
            if m:
                pile.append(("{", m.group(1), "table"))
            elif avant.endswith((",", "{", "(")) or re.search(r"(return|[=?:<>+])$", avant):
                herite = pile and avant.endswith((",", "{", "("))
                pile.append(("{",) + (pile[-1][1:] if herite else ("", "")))
            elif re.search(r"[A-Za-z_>]\s*$", avant) and not re.search(r"\b(else|try|do|const|override|noexcept|mutable|namespace(\s+\w+)?)$", avant):
                mm = re.search(r"([A-Za-z_][\w:]*)\s*$", avant) or re.search(r"([A-Za-z_][\w:]*)\s*<[^;{}]*>\s*$", avant)
                pile.append(("{", mm.group(1) if mm else "", "table"))
            else:
                dans_fonction = any(g == "{bloc" and nom for g, nom, _ in pile)
                pile.append(("{bloc", "" if dans_fonction else Signature(texte[tete:i]), ""))
                tete = i + 1
        elif c == "[":
            pile.append(("[", "", ""))
        elif c in ")]}":
            if pile and (not macro or len(pile) > macro[1] + 2):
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


def Lieu(pile, instruction):
    """The place of a literal: its call, or its context named in its function (see LIEUX)."""
    contextes = [(nom, origine) for _, nom, origine in reversed(pile[pile_bloc(pile) :])]
    nom, origine = next(((nom, o) for nom, o in contextes if nom and nom not in TRANSPARENTS), (None, ""))
    if nom is None:
        nom = Tete(instruction)
    if origine == "appel" and nom not in MOTS_CLES:
        return nom
    fonction = next((nom for genre, nom, _ in pile if genre == "{bloc" and nom), "")
    return fonction + ":" + nom if fonction else nom


def pile_bloc(pile):
    """Where the contexts of the innermost block start in the pile."""
    return next((k + 1 for k in range(len(pile) - 1, -1, -1) if pile[k][0] == "{bloc"), 0)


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
                if any(nom in convertisseurs for genre, nom, _ in reversed(pile[pile_bloc(pile) :])):
                    continue
                lieu = Lieu(pile, texte[tete[0] : tete[1]])
                if lieu in lieux:
                    continue
                res.append((rel, ligne, lieu, lignes[ligne - 1].strip()))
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
