#!/usr/bin/env bash
# Copies pictures of the installed breeze themes into the program's bundled copy and rewrites
# its resource list: icones-embarquees.sh breeze|breeze-dark name... (freedesktop icon names).
# The program takes a picture from the installed theme first and from this copy when the theme is
# missing; a test checks that every picture it uses is in the copy.
set -euo pipefail

theme=${1:?usage: $0 breeze|breeze-dark name...}
shift
racine=/usr/share/icons/$theme
dossier=$(cd "$(dirname "$0")/.." && pwd)/src/mainwindow/ui/icones
mkdir -p "$dossier/$theme"
for nom in "$@"; do
  fichier=""
  for taille in 22 32; do
    for contexte in actions places status emblems devices mimetypes categories preferences apps; do
      [ -z "$fichier" ] && [ -e "$racine/$contexte/$taille/$nom.svg" ] && fichier="$racine/$contexte/$taille/$nom.svg"
    done
  done
  [ -n "$fichier" ] || { echo "$nom: not in $racine" >&2; exit 1; }
  cp -L "$fichier" "$dossier/$theme/$nom.svg"
done

{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '  <qresource prefix="/icones">'
  (cd "$dossier" && find . -name '*.svg' | sed 's|^\./||' | LC_ALL=C sort) |
    while read -r f; do echo "    <file alias=\"$f\">icones/$f</file>"; done
  echo '  </qresource>'
  echo '</RCC>'
} > "$dossier/../icones.qrc"
