// Its listed place passes; the same statement in another function, or a macro's text, does not.
const char* LigneVersion(int r) {
  if (r == 3) return "la version est à jour";
  return "le fichier des versions n'a pas pu être téléchargé";
}
const char* EtatTelechargement(bool fini) { return fini ? "téléchargé" : "en cours"; }
#define kAvisMiseAJour "une mise à jour est prête"
#define AVIS_PRET(d) \
  (d).Messages.Avertir(cp("Mise à jour prête"))
