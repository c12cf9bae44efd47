#include "mainwindow/ui/TFprofils.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "mainwindow/profils_dialogue.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

using talvo::Profil;

namespace {

struct Champ {
  const char* colonne;
  const char* libelle;
  bool coche;
  const char* titre;  // of its column in the list
};

std::vector<Champ> Champs(Profil p) {
  switch (p) {
    case Profil::Smtp:
      return {{"IDSMTP", "Code", false, "Code"},
              {"SEL", "Sélection", true, "Sél."},
              {"DEFAUT", "serveur par défaut", true, "Par défaut"},
              {"AUTH", "le serveur nécessite une authentification", true, "Authentification"},
              {"SSL", "le serveur nécessite une connexion SSL", true, "SSL"},
              {"SERVEUR", "serveur", false, "Serveur"},
              {"MDP", "mot de passe", false, "Mot de passe"},
              {"PORT", "port", false, "Port"},
              {"EMAIL", "Email expéditeur", false, "Email expéditeur"}};
    case Profil::Ftp:
      return {{"IDFTP", "Code", false, "Code"},
              {"SEL", "Sélection", true, "Sél."},
              {"DEFAUT", "serveur par défaut", true, "Par défaut"},
              {"PASSIF", "le serveur utilise le mode passif", true, "Mode passif"},
              {"SERVEUR", "serveur", false, "Serveur"},
              {"MDP", "mot de passe", false, "Mot de passe"},
              {"LOGIN", "Utilisateur", false, "Utilisateur"},
              {"PORT", "port", false, "Port"},
              {"REPERTOIRE", "Répertoire distant", false, "Répertoire distant"}};
    case Profil::Proxy:
      break;
  }
  return {{"IDPROXY", "Code", false, "Code"},
          {"SEL", "Sélection", true, "Sél."},
          {"DEFAUT", "Proxy par défaut", true, "Par défaut"},
          {"SERVEUR", "DNS ou IP", false, "DNS ou IP"},
          {"MDP", "mot de passe", false, "Mot de passe"},
          {"LOGIN", "login", false, "Utilisateur"},
          {"PORT", "port", false, "Port"}};
}

const char* Nom(Profil p) { return p == Profil::Smtp ? "TFsmtp" : p == Profil::Ftp ? "TFftp" : "TFproxy"; }

}  // namespace

TFprofils::TFprofils(TDATA& d, Profil p, talvo::CoffreSecrets& coffre, QWidget* parent)
    : QDialog(parent), d_(d), p_(p), coffre_(coffre) {
  setObjectName(Nom(p));
  setWindowTitle(talvo::VersEcran(talvo::LegendeProfils(p)));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  const struct {
    const char* nom;
    const char* icone;
    const char* texte;
    void (TFprofils::*f)();
  } kBoutons[] = {
      {"BTNajouter", "list-add", "Ajouter une fiche", &TFprofils::BTNajouterClick},
      {"BTNsupprimer", "edit-delete", "Supprimer la fiche", &TFprofils::BTNsupprimerClick},
      {"BTNmodifier", "document-edit", "Modifier la fiche", &TFprofils::BTNmodifierClick},
      {"BTNabandonner", "dialog-cancel", "abandonner", &TFprofils::BTNabandonnerClick},
      {"BTNsauvegarder", "document-save", "Sauvegarder la fiche", &TFprofils::BTNsauvegarderClick},
      {"BTNfermer", "window-close", "Fermeture de la fenêtre", nullptr}};
  for (const auto& b : kBoutons) {
    QToolButton* t = talvo::BoutonOutilReglage(this, b.nom, b.icone, b.texte);
    boutons_[b.nom] = t;
    barre->addWidget(t);
    if (b.f)
      connect(t, &QToolButton::clicked, this, b.f);
    else
      connect(t, &QToolButton::clicked, this, &QWidget::close);
  }
  barre->addStretch();
  v->addLayout(barre);
  pages_ = new QTabWidget(this);
  liste_ = new QTableWidget(this);
  liste_->setObjectName("liste");
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste_->setSelectionMode(QAbstractItemView::SingleSelection);
  detail_ = new QWidget(this);
  auto* form = new QFormLayout(detail_);
  const std::vector<Champ> champs = Champs(p);
  liste_->setColumnCount(static_cast<int>(champs.size()));
  QStringList titres;
  for (const Champ& c : champs) {
    titres << QString::fromUtf8(c.titre);
    if (c.coche) {
      auto* b = new QCheckBox(QString::fromUtf8(c.libelle), detail_);
      b->setObjectName(c.colonne);
      coches_[c.colonne] = b;
      form->addRow(b);
    } else {
      auto* e = new QLineEdit(detail_);
      e->setObjectName(c.colonne);
      boites_[c.colonne] = e;
      form->addRow(QString::fromUtf8(c.libelle), e);
    }
  }
  for (const Champ& c : champs)
    if (std::string(c.libelle) == "Code") boites_[c.colonne]->setReadOnly(true);
  boites_["MDP"]->setEchoMode(QLineEdit::Password);
  boites_["MDP"]->setPlaceholderText(QString::fromUtf8("inchangé"));
  liste_->setHorizontalHeaderLabels(titres);
  pages_->addTab(liste_, "Liste   ");
  pages_->addTab(detail_, QString::fromUtf8("Détail   "));
  v->addWidget(pages_);
  connect(liste_, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!edition_) MontrerFiche(LigneCourante());
  });
  resize(700, 420);

  talvo::OuvrirProfils(d_, p_, coffre_);
  RemplirListe();
  Etat(false);
  detail_->setEnabled(false);
  pages_->setCurrentIndex(0);
}

int TFprofils::LigneCourante() const {
  const int r = liste_->currentRow();
  return r >= 0 && r < static_cast<int>(lignes_.size()) ? lignes_[static_cast<size_t>(r)] : -1;
}

void TFprofils::RemplirListe(int ligneChoisie) {
  lignes_ = talvo::LignesProfils(d_, p_);
  const talvo::Table& t = talvo::TableProfils(d_, p_);
  const std::vector<Champ> champs = Champs(p_);
  const QSignalBlocker bloque(liste_);
  liste_->setRowCount(static_cast<int>(lignes_.size()));
  int choisie = lignes_.empty() ? -1 : 0;
  for (int i = 0; i < static_cast<int>(lignes_.size()); ++i) {
    const int r = lignes_[static_cast<size_t>(i)];
    if (r == ligneChoisie) choisie = i;
    for (int c = 0; c < static_cast<int>(champs.size()); ++c) {
      const std::string col = champs[static_cast<size_t>(c)].colonne;
      QString texte;
      if (col == "MDP")
        texte = "********";
      else if (champs[static_cast<size_t>(c)].coche && t.FieldIndex(col) >= 0)
        texte = talvo::EntierDe(t.Get(r, col)) != 0 ? "oui" : "non";
      else if (t.FieldIndex(col) >= 0)
        texte = talvo::VersEcran(talvo::TexteDe(t.Get(r, col)));
      liste_->setItem(i, c, new QTableWidgetItem(texte));
    }
  }
  liste_->resizeColumnsToContents();  // titles and values read whole
  liste_->setCurrentCell(choisie, 0);
  MontrerFiche(LigneCourante());
}

void TFprofils::MontrerFiche(int ligne) {
  const talvo::FicheProfil f = talvo::LireFicheProfil(d_, p_, ligne);
  auto coche = [&](const char* c, bool v) {
    if (coches_.count(c)) coches_[c]->setChecked(v);
  };
  coche("SEL", f.sel);
  coche("DEFAUT", f.defaut);
  coche("AUTH", f.auth);
  coche("SSL", f.ssl);
  coche("PASSIF", f.passif);
  boites_.at(p_ == Profil::Smtp  ? "IDSMTP"
             : p_ == Profil::Ftp ? "IDFTP"
                                 : "IDPROXY")
      ->setText(ligne < 0 ? QString() : QString::number(f.id));
  boites_["SERVEUR"]->setText(talvo::VersEcran(f.serveur));
  boites_[p_ == Profil::Smtp ? "EMAIL" : "LOGIN"]->setText(talvo::VersEcran(f.login));
  if (boites_.count("REPERTOIRE")) boites_["REPERTOIRE"]->setText(talvo::VersEcran(f.repertoire));
  boites_["PORT"]->setText(talvo::VersEcran(f.port));
  boites_["MDP"]->clear();
}

void TFprofils::Etat(bool edition) {
  edition_ = edition;
  for (const char* b : {"BTNajouter", "BTNsupprimer", "BTNmodifier", "BTNfermer"})
    boutons_[b]->setVisible(!edition);
  for (const char* b : {"BTNsauvegarder", "BTNabandonner"}) boutons_[b]->setVisible(edition);
  if (edition) {
    detail_->setEnabled(true);
    pages_->setCurrentIndex(1);
    boites_["SERVEUR"]->setFocus();
  }
}

void TFprofils::BTNajouterClick() {
  ligneEditee_ = -1;
  MontrerFiche(-1);
  for (auto& [nom, c] : coches_) c->setChecked(false);
  Etat(true);
}

void TFprofils::BTNmodifierClick() {
  ligneEditee_ = LigneCourante();
  if (ligneEditee_ < 0) {
    BTNajouterClick();
    return;
  }
  MontrerFiche(ligneEditee_);
  Etat(true);
}

void TFprofils::BTNsauvegarderClick() {
  talvo::FicheProfil f;
  auto coche = [&](const char* c) { return coches_.count(c) && coches_[c]->isChecked(); };
  f.sel = coche("SEL");
  f.defaut = coche("DEFAUT");
  f.auth = coche("AUTH");
  f.ssl = coche("SSL");
  f.passif = coche("PASSIF");
  f.serveur = talvo::Stocke(boites_["SERVEUR"]->text());
  f.login = talvo::Stocke(boites_[p_ == Profil::Smtp ? "EMAIL" : "LOGIN"]->text());
  if (boites_.count("REPERTOIRE")) f.repertoire = talvo::Stocke(boites_["REPERTOIRE"]->text());
  f.port = talvo::Stocke(boites_["PORT"]->text());
  f.motDePasse = talvo::Stocke(boites_["MDP"]->text());
  boites_["MDP"]->clear();
  const int r = talvo::EnregistrerFicheProfil(d_, p_, ligneEditee_, f, coffre_);
  pages_->setCurrentIndex(0);
  Etat(false);
  detail_->setEnabled(false);
  RemplirListe(r);
}

void TFprofils::BTNabandonnerClick() {
  boites_["MDP"]->clear();
  pages_->setCurrentIndex(0);
  Etat(false);
  // the proxy dialog keeps its boxes enabled
  if (p_ != Profil::Proxy) detail_->setEnabled(false);
  MontrerFiche(LigneCourante());
}

void TFprofils::BTNsupprimerClick() {
  if (talvo::SupprimerProfil(d_, p_, LigneCourante(), coffre_)) RemplirListe();
}

void TFprofils::closeEvent(QCloseEvent* e) {
  if (edition_) BTNabandonnerClick();
  if (!talvo::FermetureProfilsPermise(d_, p_)) {
    Etat(false);
    e->ignore();
    return;
  }
  e->accept();
  QDialog::accept();
}

void TFprofils::reject() { close(); }
