#!/bin/sh
# The example writers' command line: --help and -h show the usage and write nothing; an unknown
# option, a bad count or a word too many are refused with exit code 2 and write nothing; a sound
# line writes its file. sh exemples_ligne_commande.sh <make_example_binder> <make_example_plan_base>
set -u
classeur=$1
plan=$2
dossier=$(mktemp -d "${TMPDIR:-/tmp}/talvo-exemples.XXXXXX") || exit 1
trap 'rm -rf "$dossier"' EXIT
cd "$dossier" || exit 1
mkdir TALVObases
fautes=0

# attendu <exit code> <program> <args...>: the exit code, and nothing written unless it is 0
attendu() {
  code=$1
  shift
  "$@" >sortie.txt 2>erreurs.txt
  obtenu=$?
  if [ "$obtenu" != "$code" ]; then
    echo "FAUTE: $* -> exit $obtenu, attendu $code"; cat sortie.txt erreurs.txt; fautes=$((fautes + 1))
  fi
  restes=$(ls -A | grep -v -x -e sortie.txt -e erreurs.txt -e TALVObases; ls -A TALVObases)
  if [ "$code" != 0 ] && [ -n "$restes" ]; then
    echo "FAUTE: $* a écrit: $restes"; fautes=$((fautes + 1))
  fi
}
usage() {
  if ! grep -q "^usage: " "$1"; then echo "FAUTE: pas d'usage dans $1 après $2"; fautes=$((fautes + 1)); fi
}

for p in "$classeur" "$plan"; do
  for aide in --help -h; do
    attendu 0 "$p" "$aide"
    usage sortie.txt "$aide"
    attendu 0 "$p" TALVObases/b.zvq "$aide"
    if [ -n "$(ls -A TALVObases)" ]; then echo "FAUTE: $p b.zvq $aide a écrit"; fautes=$((fautes + 1)); fi
  done
  attendu 2 "$p"
  usage erreurs.txt "rien"
  for ligne in "-x" "--serveurs f.zvq" "f.zvq -3" "f.zvq 0" "f.zvq abc" "f.zvq 3x" "f.zvq 99999999999" \
      "f.zvq 3 4" "f.zvq 3 g.zvq"; do
    # shellcheck disable=SC2086
    attendu 2 "$p" $ligne
    usage erreurs.txt "$ligne"
  done
done
attendu 2 "$classeur" f.zvq 51
attendu 2 "$classeur" f.zvq 3 --clubs
attendu 2 "$plan" TALVObases/p.kpap 300 --serveur

attendu 0 "$classeur" TALVObases/a.zvq 3 --serveur
[ -s TALVObases/a.zvq ] || { echo "FAUTE: a.zvq non écrit"; fautes=$((fautes + 1)); }
attendu 0 "$classeur" TALVObases/c.zvq --serveur
[ -s TALVObases/c.zvq ] || { echo "FAUTE: c.zvq non écrit"; fautes=$((fautes + 1)); }
attendu 0 "$plan" TALVObases/p.kpap 300
[ -s TALVObases/p.kpap ] || { echo "FAUTE: p.kpap non écrit"; fautes=$((fautes + 1)); }
echo "$fautes faute(s)"
[ "$fautes" = 0 ]
