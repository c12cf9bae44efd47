#include "platform/ui/qt_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVariant>
#include <algorithm>

#include "platform/ui/champ_stocke.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/tailles_fenetres.h"

namespace talvo {
namespace {

struct Defaut {
  MsgButton bouton;
  const char* libelle;
};

// French captions of the buttons.
constexpr Defaut kDefauts[] = {
    {MsgButton::Ok, "OK"},
    {MsgButton::Cancel, "Annuler"},
    {MsgButton::Yes, "&Oui"},
    {MsgButton::No, "&Non"},
    {MsgButton::Abort, "&Abandonner"},
    {MsgButton::Retry, "&Réessayer"},
    {MsgButton::Ignore, "&Ignorer"},
    {MsgButton::All, "&Tous"},
    {MsgButton::YesToAll, "Oui pour &tout"},
    {MsgButton::NoToAll, "Non pour t&out"},
};

const Defaut* DefautDe(MsgButton b) {
  for (const auto& d : kDefauts)
    if (d.bouton == b) return &d;
  return nullptr;
}

QMessageBox::Icon Icone(MsgKind k) {
  switch (k) {
    case MsgKind::Warning:
      return QMessageBox::Warning;
    case MsgKind::Confirmation:
      return QMessageBox::Question;
    case MsgKind::Error:
      return QMessageBox::Critical;
    case MsgKind::Information:
      break;
  }
  return QMessageBox::Information;
}

QColor Couleur(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A box or a question of this service, not a window the user works in.
bool BoiteDuService(const QWidget* fenetre) {
  return qobject_cast<const QMessageBox*>(fenetre) != nullptr ||
         qobject_cast<const QInputDialog*>(fenetre) != nullptr ||
         qobject_cast<const QFileDialog*>(fenetre) != nullptr;
}

// The window a box or a question was asked over gets the focus back once it is closed, in front.
void RendreLaMain(const QPointer<QWidget>& demandeur) {
  if (!demandeur || !demandeur->isVisible()) return;
  demandeur->raise();
  demandeur->activateWindow();
}

// The main window shown, the active one first.
QWidget* FenetrePrincipale() {
  QWidget* visible = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) == nullptr || !w->isVisible()) continue;
    if (w->isActiveWindow()) return w;
    if (visible == nullptr) visible = w;
  }
  return visible;
}

// A box that, once its size is final, puts its centre on the centre of a window (else of the screen).
class BoiteCentree : public QMessageBox {
 public:
  BoiteCentree(QWidget* parent, QWidget* centre) : QMessageBox(parent), centre_(centre) {}
  bool centree = false;

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    if (!centree) return;
    QRect zone;
    if (centre_ != nullptr)
      zone = centre_->frameGeometry();
    else if (QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen())
      zone = ecran->availableGeometry();
    if (zone.isNull()) return;
    QRect r = frameGeometry();
    r.moveCenter(zone.center());
    move(r.topLeft());
  }

 private:
  QPointer<QWidget> centre_;
};

// Room for the caption in the title bar.
void LargeurPourLegende(QMessageBox& box) {
  auto* grille = qobject_cast<QGridLayout*>(box.layout());
  if (grille == nullptr) return;
  grille->addItem(new QSpacerItem(LargeurLegende(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grille->rowCount(), 0, 1, grille->columnCount());
}

}  // namespace

QtMessageService::QtMessageService(QWidget* parent, std::string titreApplication)
    : parent_(parent), titre_(std::move(titreApplication)) {
  // the window last worked in: while a box that has just closed hands the focus back, no window is
  // active, and the next message must not go to the main window
  if (qApp != nullptr)
    suiviActive_ =
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* maintenant) {
          if (maintenant != nullptr && !BoiteDuService(maintenant->window()))
            derniereActive_ = maintenant->window();
        });
}

QtMessageService::~QtMessageService() { QObject::disconnect(suiviActive_); }

QWidget* QtMessageService::FenetreActive() const {
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
  if (derniereActive_ && derniereActive_->isVisible()) return derniereActive_;
  return nullptr;
}

std::unique_ptr<QMessageBox> QtMessageService::Construire(const Message& m) const {
  // owned by the open modal window or the main window, so that it opens over them
  QWidget* principale = parent_ != nullptr ? parent_->window() : FenetrePrincipale();
  QWidget* proprietaire = parent_ != nullptr ? parent_ : QApplication::activeModalWidget();
  // else the window the user works in: a window beside the main one asks over itself
  if (QWidget* active = FenetreActive(); proprietaire == nullptr && active != nullptr) {
    proprietaire = active;
    principale = active;
  }
  if (proprietaire == nullptr) proprietaire = principale;
  auto box = std::make_unique<BoiteCentree>(proprietaire, principale);
  box->setIcon(Icone(m.kind));
  box->setWindowTitle(m.caption.empty() ? QString::fromUtf8(titre_) : TexteEcran(m.caption));
  box->setTextFormat(Qt::PlainText);  // a "<" of the data is no markup
  box->setText(TexteEcran(m.text));

  std::vector<MsgButton> boutons;
  for (MsgButton b : m.buttons)
    if (b != MsgButton::None && DefautDe(b) && std::find(boutons.begin(), boutons.end(), b) == boutons.end())
      boutons.push_back(b);
  if (boutons.empty()) boutons.push_back(MsgButton::Ok);

  QAbstractButton* parDefaut = nullptr;
  QAbstractButton* echap = nullptr;
  for (size_t i = 0; i < boutons.size(); ++i) {
    const Defaut* d = DefautDe(boutons[i]);
    // captions follow Message::buttons order, so look the index up there
    const auto pos =
        static_cast<size_t>(std::find(m.buttons.begin(), m.buttons.end(), boutons[i]) - m.buttons.begin());
    const bool propre = pos < m.style.buttonCaptions.size() && !m.style.buttonCaptions[pos].empty();
    const QString libelle = propre ? TexteEcran(m.style.buttonCaptions[pos]) : QString::fromUtf8(d->libelle);
    // one role for all keeps the buttons in the message's order; the closing cross is set below
    QPushButton* p = box->addButton(libelle, QMessageBox::ActionRole);
    p->setProperty("msgButton", static_cast<int>(boutons[i]));
    if (m.style.handCursor) p->setCursor(Qt::PointingHandCursor);
    if (boutons[i] == m.defaultButton ||
        (parDefaut == nullptr && m.defaultButton == MsgButton::None && i == 0))
      parDefaut = p;
    if (m.fermeture ? boutons[i] == *m.fermeture
                    : boutons[i] == MsgButton::Cancel || (boutons[i] == MsgButton::No && echap == nullptr))
      echap = p;
  }
  if (parDefaut == nullptr) parDefaut = box->buttons().front();
  box->setDefaultButton(qobject_cast<QPushButton*>(parDefaut));
  if (echap != nullptr)
    box->setEscapeButton(echap);
  else if (m.fermeture)  // none of its buttons: the box is left without a choice
    FermerPar(*box, [b = box.get()] { b->reject(); });

  if (m.style.background || m.style.textColour) {
    QPalette pal = box->palette();
    if (m.style.background) pal.setColor(QPalette::Window, Couleur(*m.style.background));
    if (m.style.textColour) pal.setColor(QPalette::WindowText, Couleur(*m.style.textColour));
    box->setPalette(pal);
    box->setAutoFillBackground(true);
  }
  if (m.style.bold) {
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
  }
  LargeurPourLegende(*box);
  box->centree = m.style.centred;
  return box;
}

MsgButton QtMessageService::Bouton(const QAbstractButton* b) {
  if (b == nullptr) return MsgButton::None;
  const QVariant v = b->property("msgButton");
  return v.isValid() ? static_cast<MsgButton>(v.toInt()) : MsgButton::None;
}

MsgButton QtMessageService::Show(const Message& m) {
  auto box = Construire(m);
  const QPointer<QWidget> demandeur =
      box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
  box->exec();
  const MsgButton b = Bouton(box->clickedButton());
  box.reset();
  RendreLaMain(demandeur);
  if (b != MsgButton::None) return b;
  // closed without a button
  if (m.fermeture) return *m.fermeture;
  const auto a = [&](MsgButton x) {
    return std::find(m.buttons.begin(), m.buttons.end(), x) != m.buttons.end();
  };
  if (a(MsgButton::Cancel)) return MsgButton::Cancel;
  if (a(MsgButton::No)) return MsgButton::No;
  return MsgButton::Cancel;
}

void QtMessageService::DefinirFenetre(QWidget* fenetre, Garde garde) {
  fenetre_ = fenetre;
  garde_ = std::move(garde);
}

void QtMessageService::Garder(const std::function<void()>& f) const {
  if (garde_)
    garde_(f);
  else
    f();
}

QWidget* QtMessageService::ParentQuestion() const {
  if (parent_ != nullptr) return parent_;
  // over the open modal window, else over the window the user works in (a window beside the main
  // one asks over itself, without bringing the main window in front of it)
  if (QWidget* modale = QApplication::activeModalWidget()) return modale;
  if (QWidget* active = FenetreActive()) return active;
  return fenetre_;
}

std::optional<std::string> QtMessageService::Demander(const QuestionTexte& q) {
  bool ok = false;
  QString s;
  QWidget* parent = ParentQuestion();
  const QPointer<QWidget> demandeur = parent != nullptr ? parent->window() : nullptr;
  Garder([&] {
    QInputDialog boite(parent);
    boite.setWindowTitle(TexteEcran(q.caption));
    boite.setLabelText(TexteEcran(q.invite));
    boite.setTextEchoMode(q.masque ? QLineEdit::Password : QLineEdit::Normal);
    boite.setTextValue(TexteEcran(q.defaut));
    // what is typed is stored: nothing the code page cannot hold
    if (auto* e = boite.findChild<QLineEdit*>()) ChampStocke(*e, *this);
    // room for the whole caption in the title bar, over a short question (the box lays itself out
    // when its size is first asked)
    boite.minimumSizeHint();
    if (QLayout* l = boite.layout())
      l->addItem(new QSpacerItem(LargeurLegende(boite), 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    ok = boite.exec() == QDialog::Accepted;
    s = boite.textValue();
  });
  RendreLaMain(demandeur);
  if (!ok) return std::nullopt;
  return Stocke(s);
}

std::unique_ptr<QFileDialog> QtMessageService::ConstruireFichier(const QuestionFichier& q) const {
  // "Fichier classeur |*.zvq": the label, then the patterns
  const QString f = TexteEcran(q.filtre);
  const int barre = f.indexOf('|');
  const QString filtre =
      barre < 0 ? f : f.left(barre).trimmed() + " (" + f.mid(barre + 1).trimmed().replace(';', ' ') + ")";
  const QString depart = QString::fromStdString((q.nom.empty() ? q.dossier : q.dossier / q.nom).string());
  auto boite = std::make_unique<QFileDialog>(ParentQuestion(), TexteEcran(q.caption), depart, filtre);
  boite->setOption(QFileDialog::DontUseNativeDialog);
  if (q.mode == ModeFichier::Enregistrer) {
    boite->setAcceptMode(QFileDialog::AcceptSave);
    boite->setOption(QFileDialog::DontConfirmOverwrite);  // the caller asks its own question
    if (!q.nom.empty()) boite->selectFile(depart);
  } else {
    boite->setAcceptMode(QFileDialog::AcceptOpen);
    boite->setFileMode(QFileDialog::ExistingFile);
  }
  return boite;
}

std::optional<std::filesystem::path> QtMessageService::ChoisirFichier(const QuestionFichier& q) {
  auto boite = ConstruireFichier(q);
  const QPointer<QWidget> demandeur =
      boite->parentWidget() != nullptr ? boite->parentWidget()->window() : nullptr;
  bool accepte = false;
  Garder([&] { accepte = boite->exec() == QDialog::Accepted; });
  RendreLaMain(demandeur);
  if (!accepte || boite->selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(boite->selectedFiles().constFirst().toStdString());
}

}  // namespace talvo
