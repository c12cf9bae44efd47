#pragma once
// TDATA: the single data store. It owns every table and the state of the open binder and of the
// current sheet. The application creates one; each test creates its own.
#include <filesystem>

#include "core/etat_classeur.h"
#include "core/etat_feuille.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "platform/messages.h"

class TDATA : public TablesClasseur, public TablesConfiguration, public EtatClasseur, public EtatFeuilleCourante {
 public:
  // racine: the data root (executable folder or TALVO_RACINE); messages: where the user is told.
  TDATA(std::filesystem::path racine, talvo::MessageService& messages)
      : Racine(std::move(racine)), Messages(messages) {}
  TDATA(const TDATA&) = delete;
  TDATA& operator=(const TDATA&) = delete;

  std::filesystem::path Racine;
  talvo::MessageService& Messages;
};
