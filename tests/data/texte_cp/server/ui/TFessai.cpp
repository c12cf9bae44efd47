// In a window: a UTF-8 literal handed to Qt passes; one joined to stored text and shown does not.
void Essai(TDATA& d, QLabel* l, const std::string& libelle) {
  l->setText(QString::fromUtf8("Détail"));
  d.Messages.Avertir(libelle + " : aucune division trouvée");
}
