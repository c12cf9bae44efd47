#!/usr/bin/python3
"""SMTP server for the tests: every mail received is written to the mail folder.

Mail n (from 1) leaves NNNN.eml (the data as received) and NNNN.env (lines "FROM <address>",
"TO <address>" per recipient, "AUTH <login>" when the client logged in). With --user and
--password the server offers AUTH PLAIN and LOGIN and requires it. --tls starttls requires STARTTLS
before anything else; --tls implicit speaks TLS from the start (both with --cert and --key).
With --stall FILE the server never answers the end of DATA: it creates FILE and waits.
"""
import argparse
import asyncio
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--user")
parser.add_argument("--password")
parser.add_argument("--tls", choices=("none", "starttls", "implicit"), default="none")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--stall")
args = parser.parse_args()

lock = threading.Lock()
counter = [0]


class Handler:
    async def handle_DATA(self, server, session, envelope):
        if args.stall:
            open(args.stall, "w").close()
            await asyncio.sleep(3600)
        with lock:
            counter[0] += 1
            n = counter[0]
        stem = os.path.join(args.dir, "%04d" % n)
        with open(stem + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        lines = ["FROM " + (envelope.mail_from or "")]
        lines += ["TO " + r for r in envelope.rcpt_tos]
        if session.authenticated and isinstance(session.auth_data, str):
            lines.append("AUTH " + session.auth_data)
        with open(stem + ".env.tmp", "w") as f:
            f.write("\n".join(lines) + "\n")
        os.replace(stem + ".env.tmp", stem + ".env")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    login = auth_data.login.decode() if isinstance(auth_data.login, bytes) else auth_data.login
    password = auth_data.password.decode() if isinstance(auth_data.password, bytes) else auth_data.password
    ok = login == args.user and password == args.password
    return AuthResult(success=ok, handled=False, auth_data=login if ok else None)


kwargs = {}
if args.user is not None:
    kwargs.update(authenticator=authenticator, auth_required=True, auth_require_tls=args.tls == "starttls")
if args.tls != "none":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    if args.tls == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    else:
        kwargs.update(ssl_context=context)
# ended at once, even while a session waits in DATA
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
controller = Controller(Handler(), hostname="127.0.0.1", port=args.port, **kwargs)
controller.start()
try:
    threading.Event().wait()
finally:
    controller.stop()
