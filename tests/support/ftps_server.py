#!/usr/bin/python3
"""FTP server for the tests that requires explicit TLS (AUTH TLS, then protected data) for one
user who may write in --dir."""
import argparse

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.dir, perm="elradfmwMT")
handler = TLS_FTPHandler
# TLS 1.2: the session tickets of TLS 1.3 upset the server's reading of the control connection
context = SSL.Context(SSL.TLSv1_2_METHOD)
context.use_certificate_chain_file(args.cert)
context.use_privatekey_file(args.key)
handler.ssl_context = context
handler.tls_control_required = True
handler.tls_data_required = True
handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", args.port), handler)
server.serve_forever()
