#pragma once
// The organisms as the central server gives them (xml_organisme, one level at a time), and the
// loader of a server answer that shows the XML reader's refusal.
#include <string>

#include "bases/organismes.h"

namespace talvo {
class ClientZuno;
class ReponseServeur;
}  // namespace talvo

// The text read into r; false when it is empty or not a well-formed document, the reader's reason
// then shown in a plain message (not for an empty text: the client has told why already).
bool ChargerTexteXML(TDATA& d, const std::string& texte, talvo::ReponseServeur& r);

// The levels F, Z, L, D through the client: nothing for a level whose answer cannot be read or
// holds an id that is not a decimal number.
SourceOrganismes SourceOrganismesServeur(TDATA& d, talvo::ClientZuno& client);
