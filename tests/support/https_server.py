#!/usr/bin/python3
"""HTTPS server for the tests: serves a folder and records every request.

Each request n (from 1) leaves requests/NNNN.head (request line and headers) and, when it has
one, requests/NNNN.body. A GET or POST answers the file of the folder at that path (404 when
there is none); a POST answer file may also be named <path>.post. Beside it, <path>.status holds
another status code to answer with, <path>.delay a number of seconds to wait before answering.
"""
import argparse
import http.server
import os
import ssl
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--requests", required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
args = parser.parse_args()

lock = threading.Lock()
counter = [0]


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *a, **kw):
        super().__init__(*a, directory=args.dir, **kw)

    def setup(self):
        # the handshake runs here, in the connection's thread, so that a silent client blocks no one
        self.request.settimeout(30)
        self.request.do_handshake()
        super().setup()

    def record(self, body):
        with lock:
            counter[0] += 1
            n = counter[0]
        stem = os.path.join(args.requests, "%04d" % n)
        with open(stem + ".head.tmp", "wb") as f:
            f.write((self.requestline + "\r\n").encode("latin-1"))
            f.write(bytes(self.headers))
        if body is not None:
            with open(stem + ".body", "wb") as f:
                f.write(body)
        os.replace(stem + ".head.tmp", stem + ".head")

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            return self.rfile.read(length)
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    self.rfile.readline()
                    return data
                data += self.rfile.read(size)
                self.rfile.readline()
        return b""

    def side(self, path, suffix):
        try:
            with open(path + suffix) as f:
                return f.read().strip()
        except OSError:
            return None

    def answer(self, candidates):
        path = self.translate_path(self.path.split("?", 1)[0])
        delay = self.side(path, ".delay")
        if delay:
            time.sleep(float(delay))
        status = int(self.side(path, ".status") or 200)
        for candidate in candidates(path):
            if os.path.isfile(candidate):
                with open(candidate, "rb") as f:
                    data = f.read()
                break
        else:
            if status == 200:
                self.send_error(404)
                return
            data = b""
        self.send_response(status)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def do_GET(self):
        self.record(None)
        self.answer(lambda path: (path,))

    def do_HEAD(self):
        self.record(None)
        self.answer(lambda path: (path,))

    def do_POST(self):
        self.record(self.read_body())
        self.answer(lambda path: (path + ".post", path))

    def log_message(self, fmt, *a):
        pass


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(args.cert, args.key)
server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
server.daemon_threads = True
server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
server.serve_forever()
