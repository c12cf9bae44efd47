#!/usr/bin/python3
"""Stand-in for the federation's central server, over HTTPS, for the tests.

Answers are files of --dir at the request's path, written by the test as Latin-1 bytes and sent
as they are. A file named <path>#<name>=<value> (the pair as it appears in the query or the body)
is answered in place of <path> when the request carries that pair. Beside an answer, switches:
<path>.delay (seconds to wait), <path>.status (another status code), <path>.close (the connection
is closed without an answer).

Authentication: a request that carries tmc is checked (tmc = HMAC-SHA1 of tm keyed with the
lower-case hexadecimal MD5 of --cle, serie of 15 letters or digits, id present); a wrong one is
answered 401. The services of the mobile interface and the match services want it, except the
match list, the results and the PDF.

Each request n (from 1) leaves requests/NNNN.head (request line and headers), NNNN.body when it
has one, and NNNN.auth: "ok", "absente" or "refusee".

The results and the PDF carry the certificate's control digest: a ccontrole that is not the
HMAC-SHA1 of idcontrole keyed with the MD5 of --cle (or "****" with "****") is answered 403. A
multipart body is read by the standard e-mail parser: its file part's bytes are left in
NNNN.file and its fields, one "name=value" a line, in NNNN.fields.

A match's results that the server accepts (traitement_rencontre answered 200 with traitement 1) are
kept as a server keeps them, each team under its own team id: --gardees/<idrencontre>/<idequipe>
holds "score=", "capitaine=" and "compo=" (licences joined by ","), the side's data that the body
names by idequipea or idequipex; a later accepted upload of the match replaces them.
"""
import argparse
import email.parser
import email.policy
import hashlib
import hmac
import http.server
import os
import re
import ssl
import threading
import time
import urllib.parse

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--requests", required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
parser.add_argument("--cle", required=True)
parser.add_argument("--gardees")
args = parser.parse_args()
if not args.gardees:
    args.gardees = os.path.join(os.path.dirname(os.path.abspath(args.requests)), "gardees")

lock = threading.Lock()
counter = [0]
SANS_AUTH = ("/sportif/apirencontre/info_rencontres.php", "/sportif/apirencontre/traitement_rencontre.php",
             "/sportif/apirencontre/file_upload.php")


def verifier(pairs):
    values = {}
    for pair in pairs:
        name, _, value = pair.partition("=")
        values.setdefault(name, urllib.parse.unquote_plus(value))
    if "tmc" not in values:
        return "absente"
    cle = hashlib.md5(args.cle.encode("latin-1")).hexdigest().encode("ascii")
    attendu = hmac.new(cle, values.get("tm", "").encode("latin-1"), hashlib.sha1).hexdigest()
    ok = (hmac.compare_digest(attendu, values["tmc"]) and re.fullmatch(r"[A-Z0-9]{15}", values.get("serie", ""))
          and re.fullmatch(r"\d{17}", values.get("tm", "")) and values.get("id"))
    return "ok" if ok else "refusee"


def controle_ok(fields):
    if "ccontrole" not in fields:
        return True
    # the form's last field keeps the blank line written before the closing delimiter
    idc = fields.get("idcontrole", "").strip()
    controle = fields["ccontrole"].strip()
    if idc == "****":
        return controle == "****"
    cle = hashlib.md5(args.cle.encode("latin-1")).hexdigest().encode("ascii")
    return hmac.compare_digest(hmac.new(cle, idc.encode("latin-1"), hashlib.sha1).hexdigest(), controle)


def multipart(stem, content_type, body):
    """The fields of a multipart body (file bytes saved beside the request)."""
    msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    fields = {}
    lines = []
    for part in msg.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        if part.get_filename() is not None:
            with open(stem + ".file", "wb") as f:
                f.write(data)
            lines.append("filename=" + part.get_filename())
        else:
            fields[name] = data.decode("latin-1")
            lines.append(name + "=" + fields[name])
    with open(stem + ".fields", "w", encoding="latin-1") as f:
        f.write("\n".join(lines) + "\n")
    return fields


def garder(pairs):
    """Each team's score, captain and line-up of an accepted match, under its team id."""
    champs = {}
    for pair in pairs:
        name, _, value = pair.partition("=")
        champs.setdefault(name, []).append(urllib.parse.unquote_plus(value))
    un = lambda nom: champs.get(nom, [""])[0].strip()
    match = un("idrencontre")
    if not re.fullmatch(r"\d+", match):
        return
    dossier = os.path.join(args.gardees, match)
    with lock:
        if os.path.isdir(dossier):
            for f in os.listdir(dossier):
                os.remove(os.path.join(dossier, f))
        os.makedirs(dossier, exist_ok=True)
        for cote, capitaine in (("a", "capitaineA"), ("x", "capitaineX")):
            equipe = un("idequipe" + cote)
            if not re.fullmatch(r"\d+", equipe):
                continue
            compo = [v.strip() for v in champs.get("tabcompo" + cote + "[]", []) if v.strip()]
            with open(os.path.join(dossier, equipe), "w", encoding="latin-1") as f:
                f.write("score=%s\ncapitaine=%s\ncompo=%s\n" % (un("score" + cote), un(capitaine), ",".join(compo)))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        self.request.settimeout(30)
        self.request.do_handshake()
        super().setup()

    def record(self, body, auth):
        with lock:
            counter[0] += 1
            n = counter[0]
        stem = os.path.join(args.requests, "%04d" % n)
        self.stem = stem
        if body is not None:
            with open(stem + ".body", "wb") as f:
                f.write(body)
        with open(stem + ".auth", "w") as f:
            f.write(auth)
        with open(stem + ".head.tmp", "wb") as f:
            f.write((self.requestline + "\r\n").encode("latin-1"))
            f.write(bytes(self.headers))
        os.replace(stem + ".head.tmp", stem + ".head")

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def side(self, path, suffix):
        try:
            with open(path + suffix) as f:
                return f.read().strip()
        except OSError:
            return None

    def send(self, status, data):
        self.send_response(status)
        self.send_header("Content-Type", "text/xml; charset=ISO-8859-1")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def handle_request(self, body):
        chemin, _, query = self.path.partition("?")
        text = query if body is None else body.decode("latin-1")
        pairs = [p for p in text.split("&") if p]
        auth = verifier(pairs)
        self.record(body, auth)
        local = os.path.join(args.dir, chemin.lstrip("/"))
        if not os.path.realpath(local).startswith(os.path.realpath(args.dir) + os.sep):
            return self.send(404, b"")
        delay = self.side(local, ".delay")
        if delay:
            time.sleep(float(delay))
        if self.side(local, ".close") is not None:
            self.close_connection = True
            self.connection.close()
            return
        if auth == "refusee" or (auth == "absente" and chemin not in SANS_AUTH and
                                 (chemin.startswith("/mobile/") or chemin.startswith("/sportif/apirencontre/"))):
            return self.send(401, b"Unauthorized")
        if body is not None:
            kind = self.headers.get("Content-Type") or ""
            if kind.startswith("multipart/form-data"):
                fields = multipart(self.stem, kind, body)
            else:
                fields = {}
                for pair in pairs:
                    name, _, value = pair.partition("=")
                    fields.setdefault(name, urllib.parse.unquote_plus(value))
            if not controle_ok(fields):
                return self.send(403, b"ccontrole refuse")
        status = int(self.side(local, ".status") or 200)
        for candidate in [local + "#" + p for p in pairs] + [local]:
            if os.path.isfile(candidate):
                with open(candidate, "rb") as f:
                    data = f.read()
                if (body is not None and chemin == "/sportif/apirencontre/traitement_rencontre.php" and
                        status == 200 and re.search(rb"<traitement>\s*1\s*</traitement>", data)):
                    garder(pairs)
                return self.send(status, data)
        self.send(404 if status == 200 else status, b"")

    def do_GET(self):
        self.handle_request(None)

    def do_POST(self):
        self.handle_request(self.read_body())

    def log_message(self, fmt, *a):
        pass


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(args.cert, args.key)
server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
server.daemon_threads = True
server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
server.serve_forever()
