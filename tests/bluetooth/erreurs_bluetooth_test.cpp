/*
 * Checks how numeric Bluetooth error codes become French messages. The texts are compared exactly
 * after conversion from UTF-8 to code page 1252, and a code without a message gives an empty
 * string. A second test pins the list number chosen for a code by its range, and a last one goes
 * through the named constants to make sure none gives an empty message.
 */
#include "bluetooth/erreurs_bluetooth.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"

using talvo::cp;
using namespace talvo::bt;

TEST(ErreursBluetooth, TextesDesCodes) {
  struct Cas {
    int32_t code;
    const char* texte;  // UTF-8
  };
  // Leading tabs, leading spaces and the inner carriage return belong to the messages. The empty
  // entries cover codes outside the ranges, such as -1 and 500001, and also gaps inside them:
  // 0x3000C lies between 0x30000 and 0x31000, which both have a list.
  const Cas cas[] = {
      {0, "Opération terminée avec succès."},
      {0x10001, "Plus de mémoire système."},
      {0x22000, "Le code de base pour les raisons du sous-système WiFi.\rLa raison de l'échec est inconnue."},
      {0x30001, "\tUne connexion n'est pas active."},
      {0x3102B, "\tLe code d'erreur indique que la session OBEX a été déconnectée par un côté distant."},
      {0x50002, " Impossible d'ouvrir le gestionnaire Bluetooth."},
      {0x5002A, "\tL'authentification (pairng) avec un périphérique Bluetooth distant a échoué."},
      {0x62000, "\tAucun périphérique USB trouvé sur ce système."},
      {0x3000C, ""},
      {0x30002, ""},
      {500001, ""},
      {-1, ""},
  };
  for (const Cas& k : cas) EXPECT_EQ(TexteErreurBluetooth(k.code), cp(k.texte)) << std::hex << k.code;
  // The message is appended as it stands, so its leading tab ends up in the middle of the line.
  EXPECT_EQ(cp("Echec export fichier: ") + TexteErreurBluetooth(kConnexionInactive),
            cp("Echec export fichier: \tUne connexion n'est pas active."));
}

TEST(ErreursBluetooth, ListesParTranchesDecimales) {
  // Mixing hexadecimal and decimal shows where the ranges change: 0x22000 is 139264 and falls in
  // list 2, while 0x23000 is 143360 and falls in list 3, as does 160000. 500000 is the last code
  // with a list; list 0 means none.
  const std::pair<int32_t, int> cas[] = {{-1, 0},      {0, 1},       {130000, 1},  {0x22000, 2},
                                         {0x23000, 3}, {160000, 3},  {0x30000, 4}, {0x31000, 5},
                                         {0x50000, 6}, {0x62000, 7}, {500000, 7},  {500001, 0}};
  for (const auto& [code, liste] : cas) EXPECT_EQ(ListeDuCode(code), liste) << code;
}

// Every code the layer returns has its text.
TEST(ErreursBluetooth, ChaqueCodeDeLaCoucheAUnTexte) {
  // The constants are listed by hand, so a new one is covered only once it is added here.
  for (const int32_t code : {kArgumentInvalide,
                             kMemoire,
                             kConnexionActive,
                             kConnexionInactive,
                             kConnexionInterrompue,
                             kConnexionTermineeUtilisateur,
                             kConnexionFermee,
                             kObexNonConnecte,
                             kObexDejaConnecte,
                             kObexOperationEnCours,
                             kObexRefuse,
                             kObexReponseInvalide,
                             kObexAbandon,
                             kObexAucuneOperation,
                             kObexFichierIllisible,
                             kObexDeconnecteDistant,
                             kAccesRefuse,
                             kGestionnaireFerme,
                             kOuvertureGestionnaire,
                             kPiloteAbsent,
                             kMaterielAbsent,
                             kDelaiDepasse,
                             kEchecConnexion,
                             kDistantIntrouvable,
                             kNonJumele,
                             kEchecAuthentification,
                             kClientNonConnecte,
                             kServiceIntrouvable,
                             kRfcommDeconnecteDistant,
                             kEnvoiEchoue,
                             kPaquetTropLong})
    EXPECT_FALSE(TexteErreurBluetooth(code).empty()) << std::hex << code;
}
