/*
 * Copies the chosen range of a control's text into a private document, lays that out at the width
 * of the rectangle and walks its lines until one passes the bottom. Drawing and measuring share
 * this layout and differ only in the range at the start and the use of the height at the end. A
 * caller can pass the result back as premier to go on in another rectangle.
 */
#include "core/ui/DessinRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

int DessinerRichEdit(QPainter* canevas, int premier, int dernier, bool dessiner, QRect& rect,
                     const QTextEdit& controle) {
  const QTextDocument* source = controle.document();
  const int longueur = source->characterCount() - 1;  // the last paragraph end is no character
  if (!dessiner) {
    rect = QRect(0, 0, controle.width(), controle.height());
    premier = 0;
    dernier = longueur;
  }
  premier = std::clamp(premier, 0, longueur);
  if (dernier < 0 || dernier > longueur) dernier = longueur;
  if (premier >= dernier) {
    if (!dessiner) rect.setBottom(rect.top());
    return premier;
  }

  QTextDocument doc;
  doc.setDefaultFont(source->defaultFont());
  doc.setDocumentMargin(0);
  // The cursor constructor takes a non-const document; this cursor only selects and copies, so the
  // control's text stays as it is.
  QTextCursor selection(const_cast<QTextDocument*>(source));
  selection.setPosition(premier);
  selection.setPosition(dernier, QTextCursor::KeepAnchor);
  QTextCursor(&doc).insertFragment(selection.selection());
  doc.setTextWidth(rect.width());

  // lines that fit in the height of rect
  qreal bas = 0;
  int horsCadre = dernier;
  bool plein = false;
  for (QTextBlock b = doc.begin(); b.isValid() && !plein; b = b.next()) {
    const QTextLayout* l = b.layout();
    const qreal haut = doc.documentLayout()->blockBoundingRect(b).top();
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine ligne = l->lineAt(i);
      const qreal y = haut + ligne.y() + ligne.height();
      if (y > rect.height()) {
        // Positions in the copy start at 0, hence the shift by premier: premier 100, block at 40,
        // line starting at 12 give 152.
        horsCadre = std::min(dernier, premier + b.position() + ligne.textStart());
        plein = true;
        break;
      }
      bas = y;
    }
  }

  if (dessiner) {
    if (canevas && bas > 0) {
      canevas->save();
      canevas->translate(rect.topLeft());
      const QRectF zone(0, 0, rect.width(), bas);
      // Clipping at the last whole line keeps the overflowing one from being painted in part.
      canevas->setClipRect(zone, Qt::IntersectClip);
      doc.drawContents(canevas, zone);
      canevas->restore();
    }
  } else {
    rect.setBottom(rect.top() + static_cast<int>(std::ceil(bas)));
  }
  return horsCadre;
}
