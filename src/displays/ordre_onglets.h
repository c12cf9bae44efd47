#pragma once
// Reordering tabs by dragging one onto another: the moves of the panels, and of the sheets' tab
// places in the binder.
#include <vector>

class TDATA;

namespace talvo {

// ordre[p - 1] is what sits at place p; the item at place s dropped on place t moves there, those
// between shift by one. s == t or a place outside changes nothing.
void DeposerOnglet(std::vector<int>& ordre, int s, int t);

// The same on the sheets of the binder: the dragged sheet's PLACEonglet goes through the marker
// 1000, the shifted sheets take their new places, then the dragged one takes t.
void DeposerFeuille(TDATA& d, int s, int t);

}  // namespace talvo
