#pragma once
// Main-window commands that send or carry the sheets and the installation's files: the mail
// window, the conversion of sheets to files, their mailing and FTP publication, and the four
// exchanges with another medium.
#include <QObject>
#include <memory>

#include "mainwindow/ui/hote_commandes.h"

class TFconvertirEnregistrer;
class TFmessagerie;

namespace talvo {
class CoffreSecrets;
class FabriqueConnexions;
namespace editions {
class OngletsFeuilles;
}
}  // namespace talvo

class CommandesMessagerie : public QObject {
  Q_OBJECT

 public:
  CommandesMessagerie(TDATA& d, HoteCommandes& h);
  ~CommandesMessagerie() override;

  void Enregistrer(RegistreCommandes& commandes);

  void convertirClick();
  void messagerie1Click();
  void envoiParMailClick();
  void envoiFTPClick();
  void echange1Click();
  void echange2Click();
  void echange3Click();
  void echange4Click();

  // The mail window of the run (the application's), for every window that mails a file.
  TFmessagerie& Messagerie();

 private:
  const talvo::FabriqueConnexions& Fabrique();
  bool Connecte();
  template <class Fenetre>
  void Echange(int tag);
  void Importer(int tag);

  TDATA& d_;
  HoteCommandes& h_;
  talvo::CoffreSecrets& coffre_;
  std::unique_ptr<talvo::editions::OngletsFeuilles> onglets_;
  TFconvertirEnregistrer* conversion_ = nullptr;
};
