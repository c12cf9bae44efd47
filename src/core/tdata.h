#pragma once
// TDATA: the single data store. It owns every table and the state of the open binder and of the
// current sheet. The application creates one; each test creates its own.
#include <filesystem>

#include "core/etat_classeur.h"
#include "core/etat_feuille.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "platform/clock.h"
#include "platform/messages.h"

// The still clock and fixed series of a data store given none (tests and tools).
struct ServicesFixes {
  talvo::HorlogeTest horlogeFixe;  // 9 December 2025, noon
  talvo::SerieAleatoire hasardFixe{1};
};

class TDATA : private ServicesFixes,
              public TablesClasseur,
              public TablesConfiguration,
              public EtatClasseur,
              public EtatFeuilleCourante {
 public:
  // racine: the data root (executable folder or TALVO_RACINE); messages: where the user is told and
  // asked; horloge: today and the tick count; hasard: the random series.
  TDATA(std::filesystem::path racine, talvo::MessageService& messages, talvo::Horloge& horloge,
        talvo::Aleatoire& hasard)
      : Racine(std::move(racine)), Messages(messages), Horloge(horloge), Hasard(hasard) {}
  // A still clock and a fixed series (the base holding them is built before these members).
  TDATA(std::filesystem::path racine, talvo::MessageService& messages)
      : Racine(std::move(racine)), Messages(messages), Horloge(horlogeFixe), Hasard(hasardFixe) {}
  TDATA(const TDATA&) = delete;
  TDATA& operator=(const TDATA&) = delete;

  std::filesystem::path Racine;
  talvo::MessageService& Messages;
  talvo::Horloge& Horloge;
  talvo::Aleatoire& Hasard;
};
