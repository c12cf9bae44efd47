// A converted literal passes; the one stored raw does not.
void Essai(TDATA& d) {
  d.Messages.Avertir(cp("Saisie complète"));
  d.CDSfeuilles.Set(0, "ONGLET", std::string("équipe"));
}
