#pragma once
// "Insérer un classeur dans le classeur actuel": every sheet of another binder file appended to the
// open binder, which is then saved. The other file is not changed.
class TDATA;

namespace talvo {

// Refused before anything changes (told why): no binder open, the binder file read-only, or more
// than 50 sheet ids once inserted. The file is asked in TALVOclasseur; cancelled or unreadable,
// nothing changes. True when sheets were inserted and the binder saved: the caller opens it again.
bool InsererClasseur(TDATA& d);

}  // namespace talvo
