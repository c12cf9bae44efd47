/*
 * Finds the French text of a result code in one table sorted by code. The code is first placed in
 * one of seven consecutive ranges, then looked up by binary search, and the text is converted from
 * UTF-8 to code page 1252 on the way out. A code outside the ranges, or inside one but without an
 * entry, gives an empty string, so a caller that must show something needs its own fallback.
 */
#include "bluetooth/erreurs_bluetooth.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/cp1252.h"

namespace talvo::bt {

namespace {

struct Entree {
  int32_t code;
  const char* texte;  // UTF-8
};

// Sorted by code. Codes from 0x24013 on start with a tab (0x50002 with a space).
constexpr Entree kTextes[] = {
    {0, "Opération terminée avec succès."},
    {0x10000,
     "Le code d'erreur de base pour les erreurs système / communes WCL.\rUn ou plusieurs arguments transmis "
     "à "
     "la méthode ou à la fonction ne sont pas valides."},
    {0x10001, "Plus de mémoire système."},
    {0x11000,
     "Le code d'erreur de base pour le destinataire du message.\rUn destinataire du message a déjà été fermé "
     "ou "
     "non ouvert."},
    {0x12000,
     "Le code d'erreur de base pour le diffuseur de message.\rUn destinataire du message a déjà été "
     "souscrit."},
    {0x13000,
     "Le code d'erreur de base du sous-système WinRT.\rImpossible de créer un mutex de synchronisation pour "
     "le "
     "contrôle WinRT."},
    {0x20000,
     "Le code d'erreur de base pour le sous-système WLAN.\rImpossible de charger le sous-système WiFi."},
    {0x22000, "Le code de base pour les raisons du sous-système WiFi.\rLa raison de l'échec est inconnue."},
    {0x30000, "\tUne connexion est active."},
    {0x30001, "\tUne connexion n'est pas active."},
    {0x30005, "\tLa connexion a été interrompue pour une raison inconnue."},
    {0x30006, "\tLa connexion a été terminée par l'utilisateur."},
    {0x30008, "\tLa connexion a été fermée."},
    {0x31000, "\tUn client OBEX n'est pas connecté à un serveur OBEX."},
    {0x31001, "\tUn client OBEX est déjà connecté à un serveur OBEX."},
    {0x31002, "\tUne opération OBEX est en cours."},
    {0x31003, "\tLe serveur OBEX distant a refusé la demande."},
    {0x31004, "\tLa réponse du serveur OBEX distant n'est pas valide."},
    {0x31005, "\tL'opération OBEX a été abandonnée."},
    {0x31006, "\tAucune opération OBEX n'est en cours."},
    {0x31007, "\tLe fichier à envoyer ne peut pas être lu."},
    {0x3102B, "\tLe code d'erreur indique que la session OBEX a été déconnectée par un côté distant."},
    {0x40000, "\tAccès refusé."},
    {0x50000, "\tUn gestionnaire Bluetooth est fermé."},
    {0x50002, " Impossible d'ouvrir le gestionnaire Bluetooth."},
    {0x50004, "\tUn pilote Bluetooth n'est pas disponible ou n'est pas chargé."},
    {0x50005, "\tUn matériel Bluetooth n'est pas disponible."},
    {0x50020, "\tOpération time out."},
    {0x50023, "\tÉchec de connexion."},
    {0x50024, "\tUn périphérique Bluetooth distant spécifié n'a pas été trouvé."},
    {0x50028, "\tLe périphérique distant spécifié n'est pas jumelé."},
    {0x5002A, "\tL'authentification (pairng) avec un périphérique Bluetooth distant a échoué."},
    {0x50031, "\tUn client n'est pas connecté à un périphérique Bluetooth."},
    {0x50036,
     "\tAucun enregistrement de service avec le modèle de recherche spécifié n'a été trouvé sur le "
     "périphérique "
     "distant."},
    {0x50042, "\tLe canal RFCOMM est déconnecté par l'homologue distant."},
    {0x5004E, "\tL'envoi de données à un périphérique distant a échoué."},
    {0x5004F, "\tLes données reçues dépassent la taille du tampon de réception."},
    {0x51000, "\tAttribut invalide."},
    {0x62000, "\tAucun périphérique USB trouvé sur ce système."},
};

// Upper bound (inclusive, decimal) of each list's range.
constexpr std::array<int32_t, 7> kBornes{130000, 140000, 160000, 200000, 300000, 400000, 500000};

}  // namespace

// The bounds rise, so the first one not below the code decides the list. 0x10000 is 65536 and
// falls in list 1; 0x20000 is 131072, just over 130000, and falls in list 2; 0x31000 is 200704 and
// falls in list 5, while 0x30000, at 196608, is still in list 4.
int ListeDuCode(int32_t code) {
  // Needed because the first range has only an upper bound: without this test a negative code
  // would land in list 1.
  if (code < 0) return 0;
  for (size_t i = 0; i < kBornes.size(); ++i)
    if (code <= kBornes[i]) return static_cast<int>(i) + 1;
  return 0;
}

std::string TexteErreurBluetooth(int32_t code) {
  const int liste = ListeDuCode(code);
  if (liste == 0) return {};
  // The binary search relies on kTextes staying sorted by code; an entry added out of order could
  // make itself or others impossible to find.
  const auto it = std::lower_bound(std::begin(kTextes), std::end(kTextes), code,
                                   [](const Entree& e, int32_t c) { return e.code < c; });
  // The search stops at the first entry not below the code, which may be a neighbour: 0x30002
  // stops at 0x30005. Without the equality test that code would get the text of another error.
  if (it == std::end(kTextes) || it->code != code || ListeDuCode(it->code) != liste) return {};
  return cp(it->texte);
}

}  // namespace talvo::bt
