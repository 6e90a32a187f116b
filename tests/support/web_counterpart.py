#!/usr/bin/env python3
"""A local stand-in for the game's web service, over HTTPS on loopback.

It makes its own certificate authority and server certificate with the
openssl command (kept in --dir, reused when present) and answers every
endpoint the game's web client calls. Accounts and profiles are real: they
live in an SQLite database in --dir ("state.db"), so that a profile survives
a restart; the lists, friends and messages are a small canned world. It can
also be scripted: a test queues replies (status, body, delay) per path, asks
for the requests it received, or has the next connections cut during the TLS
handshake.

Accounts: a sign-up ("/corvanta/api/account/create") for a new e-mail makes
an account that signs in with a pass code; the code is "mailed": written to
a file in --dir/outbox (one file per mail, "<number>-<e-mail>.txt", with a
line "Code: <code>"), never to the log. A second sign-up, or one with
"recover" "true", mails a new code. An account made with a password (the
control endpoint below) answers a sign-up with 202 and signs in with the
password; "recover" mails it a new password. Sign-in ("/games/brambleton2/api/login")
and the profile ("/games/brambleton2/api/profile", ".../profile/<stamp>")
check the Basic authorization against the account (the profile also takes
the "Session-Token" of a sign-in) and answer 401 otherwise. A profile
download answers 202 while the account has no profile, 204 when the stamp
sent is the current one, else the whole document; an upload merges the
parts it carries (scores keep the higher value) and answers the document.

Run it by hand:
    python3 tests/support/web_counterpart.py --port 8443 --dir /tmp/kv2-web
It prints "READY <base URL> <authority file>"; point the game at it with the
stored settings "WebServiceBaseURL" and "WebServiceAuthority" (the desktop
host's --web-service and --web-authority options). Codes arrive in
/tmp/kv2-web/outbox.

Custom servers: with "--custom-server NAME ADDRESS PORT ROOMS_FILE" (once per
server) the custom server list names those servers and the room list of one
(the request's "server", its address) is read from its rooms file at each
request: a JSON array of objects with "key", "name", "private", "players",
"maxPlayers", "inGame", "gameTime" (seconds left while "inGame"; a
"secondsLeft" wins when present), "map", "gameType", "host". Passwords in the
file are never sent. Without the option both lists are canned.

Control endpoints (JSON, on the same server, not recorded):
    POST /_counterpart/script   {"method": "POST", "path": "/games/...", "replies": [
                                   {"status": 200, "json": {...}} | {"body": "raw"} , "delay": 1.5}]}
                                 a path ending in "*" matches every path it starts
    POST /_counterpart/break    {"count": n}  the next n connections are cut in the handshake
    GET  /_counterpart/requests  the requests received so far, oldest first
    POST /_counterpart/reset     forget scripts, breaks and requests (accounts stay)
    POST /_counterpart/account   {"email": "...", "password": "..."} makes (or re-keys) a
                                 password account
"""

import argparse
import base64
import hmac
import ipaddress
import json
import os
import re
import secrets
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote

CONTROL = "/_counterpart/"


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def make_certificates(folder):
    """The authority and the server certificate for 127.0.0.1 and localhost."""
    ca_cert = os.path.join(folder, "ca.pem")
    ca_key = os.path.join(folder, "ca.key")
    cert = os.path.join(folder, "server.pem")
    key = os.path.join(folder, "server.key")
    if all(os.path.exists(p) for p in (ca_cert, ca_key, cert, key)):
        return ca_cert, cert, key
    os.makedirs(folder, exist_ok=True)
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "check": True}
    subprocess.run(["openssl", "req", "-x509", *curve, "-keyout", ca_key, "-out", ca_cert,
                    "-days", "30", "-subj", "/CN=kv2 test authority",
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=critical,keyCertSign,cRLSign"], **quiet)
    csr = os.path.join(folder, "server.csr")
    subprocess.run(["openssl", "req", "-new", *curve, "-keyout", key, "-out", csr,
                    "-subj", "/CN=localhost"], **quiet)
    extensions = os.path.join(folder, "server.ext")
    with open(extensions, "w") as f:
        f.write("basicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature\n"
                "extendedKeyUsage=serverAuth\n"
                "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    subprocess.run(["openssl", "x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key,
                    "-CAcreateserial", "-days", "30", "-out", cert, "-extfile", extensions], **quiet)
    for path in (ca_key, key):
        os.chmod(path, 0o600)
    return ca_cert, cert, key


API = "/games/brambleton2/api/"
SCORE_MEMBERS = (("Kills", "pk"), ("Deaths", "pd"), ("Exp", "pe"), ("Points", "bp"),
                 ("Survival", "ss"), ("CoopSurvival", "cs"))


def normal_email(text):
    return text.strip().lower() if isinstance(text, str) else ""


def basic_credentials(headers):
    """(identity, secret) of a Basic authorization header, or None."""
    value = headers.get("Authorization") or ""
    if not value.startswith("Basic "):
        return None
    try:
        decoded = base64.b64decode(value[6:].strip(), validate=True).decode("utf-8")
    except (ValueError, UnicodeDecodeError):
        return None
    identity, colon, secret = decoded.partition(":")
    return (identity, secret) if colon else None


class AccountStore:
    """Accounts, their sessions and their profiles, in SQLite under --dir.

    One connection shared by the server's threads behind a lock. Secrets are
    compared in constant time and never printed."""

    def __init__(self, folder, code_prefix=""):
        self.lock = threading.Lock()
        self.code_prefix = code_prefix
        self.outbox = os.path.join(folder, "outbox")
        os.makedirs(self.outbox, exist_ok=True)
        self.db = sqlite3.connect(os.path.join(folder, "state.db"), check_same_thread=False)
        with self.db:
            self.db.execute("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, "
                            "email TEXT UNIQUE NOT NULL, code TEXT, password TEXT)")
            self.db.execute("CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, "
                            "account INTEGER NOT NULL)")
            self.db.execute("CREATE TABLE IF NOT EXISTS profiles (account INTEGER PRIMARY KEY, "
                            "stamp INTEGER NOT NULL, document TEXT NOT NULL)")

    # Mail.

    def mail(self, email, subject, code):
        number = len(os.listdir(self.outbox)) + 1
        safe = re.sub(r"[^A-Za-z0-9@._-]", "_", email)
        path = os.path.join(self.outbox, "%04d-%s.txt" % (number, safe))
        with open(path, "w") as f:
            f.write("To: %s\nSubject: %s\n\nCode: %s\n" % (email, subject, code))

    def new_code(self):
        alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"
        return self.code_prefix + "".join(secrets.choice(alphabet) for _ in range(6))

    # Accounts.

    def find(self, email):
        row = self.db.execute("SELECT id, code, password FROM accounts WHERE email = ?",
                              (email,)).fetchone()
        return row

    def set_password_account(self, email, password):
        email = normal_email(email)
        if "@" not in email or not password:
            return False
        with self.lock, self.db:
            if self.find(email):
                self.db.execute("UPDATE accounts SET password = ?, code = NULL WHERE email = ?",
                                (password, email))
            else:
                self.db.execute("INSERT INTO accounts (email, password) VALUES (?, ?)",
                                (email, password))
        return True

    def sign_up(self, request):
        """The account-create endpoint: a new pass code, or 202 for a password account."""
        email = normal_email(request.get("email"))
        recover = request.get("recover") == "true"
        if "@" not in email or len(email) > 254:
            return 400, {"message": "invalid email address"}
        with self.lock, self.db:
            row = self.find(email)
            if row and row[2] is not None:
                if not recover:
                    return 202, {}
                password = self.new_code() + self.new_code()
                self.db.execute("UPDATE accounts SET password = ? WHERE id = ?", (password, row[0]))
                self.mail(email, "Your new password", password)
                return 200, {"ct": "Password Reset", "cm": "A new password was sent to your email."}
            code = self.new_code()
            if row:
                self.db.execute("UPDATE accounts SET code = ? WHERE id = ?", (code, row[0]))
                status = 200
            else:
                self.db.execute("INSERT INTO accounts (email, code) VALUES (?, ?)", (email, code))
                status = 201
            self.mail(email, "Your pass code", code)
        return status, {}

    def check_basic(self, headers):
        """The account id of a valid Basic authorization, else None."""
        credentials = basic_credentials(headers)
        if not credentials:
            return None
        email, secret = normal_email(credentials[0]), credentials[1]
        with self.lock:
            row = self.find(email)
        if not row or not secret:
            return None
        known = row[2] if row[2] is not None else (row[1] or "")
        if not known or not hmac.compare_digest(known.encode("utf-8"), secret.encode("utf-8")):
            return None
        return row[0]

    def account_of(self, headers):
        """The account of the Basic authorization, else of the session token."""
        account = self.check_basic(headers)
        if account is not None:
            return account
        token = headers.get("Session-Token") or ""
        if not token:
            return None
        with self.lock:
            row = self.db.execute("SELECT account FROM sessions WHERE token = ?", (token,)).fetchone()
        return row[0] if row else None

    def open_session(self, account, reply):
        with self.lock, self.db:
            self.db.execute("INSERT OR REPLACE INTO sessions (token, account) VALUES (?, ?)",
                            (reply["st"], account))

    # Profiles.

    def profile(self, account):
        with self.lock:
            row = self.db.execute("SELECT stamp, document FROM profiles WHERE account = ?",
                                  (account,)).fetchone()
        if not row:
            return None, None
        return row[0], json.loads(row[1])

    def download(self, account, stamp):
        current, document = self.profile(account)
        if document is None:
            return 202, None
        if stamp == current:
            return 204, None
        return 200, document

    def upload(self, account, request):
        _, document = self.profile(account)
        document = document or {"bpg": 0, "gid": "p-%d" % account, "umc": 0, "so": 0,
                                "av": [{"id": account, "v": 0, "n": "", "ai": 0, "ac": ""}]}
        if isinstance(request.get("StoreItems"), str):
            document["si"] = request["StoreItems"]
        if isinstance(request.get("ControlLayout"), str):
            document["cl"] = request["ControlLayout"]
        for out, member in SCORE_MEMBERS:
            value = request.get(out)
            if isinstance(value, int) and not isinstance(value, bool):
                document[member] = max(document.get(member, 0), value)
        avatars = request.get("Avatars")
        if isinstance(avatars, list) and avatars and isinstance(avatars[0], dict):
            given, avatar = avatars[0], document["av"][0]
            if isinstance(given.get("AppearanceIndex"), int):
                avatar["ai"] = given["AppearanceIndex"]
            if isinstance(given.get("Name"), str):
                avatar["n"] = given["Name"]
            if isinstance(given.get("Appearance"), str):
                avatar["ac"] = given["Appearance"]
            avatar["v"] = avatar.get("v", 0) + 1
        with self.lock, self.db:
            row = self.db.execute("SELECT stamp FROM profiles WHERE account = ?", (account,)).fetchone()
            stamp = max((row[0] + 1) if row else 1, int(time.time() * 1000))
            document["lu"] = stamp
            self.db.execute("INSERT OR REPLACE INTO profiles (account, stamp, document) VALUES (?, ?, ?)",
                            (account, stamp, json.dumps(document)))
        return 200, document


class AccountRoutes:
    """The account and profile endpoints over an AccountStore."""

    def __init__(self, store, world):
        self.store = store
        self.world = world

    def answer(self, method, path, request, headers):
        """(status, document) for an account path, or None for another path."""
        if method == "POST" and path == "/corvanta/api/account/create":
            return self.store.sign_up(request)
        if method == "POST" and path == API + "login":
            account = self.store.check_basic(headers)
            if account is None:
                return 401, {"message": "unknown account or wrong code"}
            status, reply = self.world.session_reply()
            self.store.open_session(account, reply)
            return status, reply
        if path == API + "profile" or path.startswith(API + "profile/"):
            account = self.store.account_of(headers)
            if account is None:
                return 401, {"message": "not signed in"}
            if method == "POST" and path == API + "profile":
                return self.store.upload(account, request)
            if method == "GET" and path != API + "profile":
                try:
                    stamp = int(path[len(API + "profile/"):])
                except ValueError:
                    return 400, {"message": "bad profile stamp"}
                return self.store.download(account, stamp)
        return None


class CustomServer:
    """A custom game server given on the command line, with the file where it
    keeps its rooms (a JSON array that the server rewrites as they change)."""

    CAPACITY = 24  # the game server's own connection limit

    def __init__(self, name, address, port, rooms_file):
        self.name = name
        self.address = address
        self.port = int(port)
        self.rooms_file = rooms_file

    def rooms(self):
        """The rooms as the file holds them now; a missing or broken file holds none."""
        try:
            with open(self.rooms_file, encoding="utf-8") as f:
                rooms = json.load(f)
        except FileNotFoundError:
            return []
        except (OSError, ValueError) as error:
            print("rooms file %s unreadable: %s" % (self.rooms_file, error), file=sys.stderr, flush=True)
            return []
        if not isinstance(rooms, list):
            return []
        return [room for room in rooms if isinstance(room, dict)]

    @staticmethod
    def number(room, key):
        value = room.get(key, 0)
        return int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else 0

    def record(self, room):
        """One room in the reply's own form (never its password)."""
        name = room.get("name")
        key = room.get("key")
        left = self.number(room, "secondsLeft") if "secondsLeft" in room else (
            self.number(room, "gameTime") if room.get("inGame") is True else 0)
        return {"rn": b64(name if isinstance(name, str) else ""),
                "rk": key if isinstance(key, str) else "",
                "pc": self.number(room, "players"), "pm": self.number(room, "maxPlayers"),
                "pr": 1 if room.get("private") is True else 0, "tr": left}

    def listing(self):
        players = sum(self.number(room, "players") for room in self.rooms())
        return {"ip": self.address, "sn": self.name, "pc": players, "pm": self.CAPACITY}


class World:
    """The canned replies, so that the lists and friends screens have data.
    With custom servers given, their lists are those servers and the rooms
    they run."""

    def __init__(self, custom_servers=()):
        self.stamp = int(time.time())
        self.session = 0
        self.custom_servers = list(custom_servers)

    def live_list(self, build):
        # A live list changes without its stamp: always sent whole.
        return 200, dict(build(), lu=int(time.time() * 1000))

    def custom_rooms(self, request):
        server = request.get("server")
        for custom in self.custom_servers:
            if custom.address == server:
                return {"rooms": [custom.record(room) for room in custom.rooms()]}
        return {"rooms": []}

    def session_reply(self):
        self.session += 1
        # The marker lets a test search a whole run's log for any of them.
        suffix = "S3CRET-" + os.urandom(8).hex()
        return 200, {"st": "st-" + suffix, "ttl": 3600, "pct": "pct-" + suffix, "sct": "sct-" + suffix}

    def list_reply(self, request, build):
        # The client sends back the stamp of the last list it got; an up-to-date
        # client hears 204.
        if request.get("lastUpdated") == self.stamp:
            return 204, None
        reply = build()
        reply["lu"] = self.stamp
        return 200, reply

    def answer(self, method, path, request):
        api = API
        if method == "POST" and path == api + "session/create":
            return self.session_reply()
        if method == "POST" and path == api + "app/general/config":
            return self.list_reply(request, lambda: {
                "ne": 0, "sx": 0, "sc": 1, "es": "support@example.invalid", "cr": 60, "pr": 60})
        if method == "POST" and path == api + "quickplay/servers/config":
            return self.list_reply(request, lambda: {
                "qp": 3, "ky": "cluster-S3CRET",
                "sl": [{"ip": "127.0.0.1", "sn": "Local Server"}]})
        if method == "POST" and path == api + "custom/servers/config" and self.custom_servers:
            return self.live_list(lambda: {"sl": [custom.listing() for custom in self.custom_servers]})
        if method == "POST" and path == api + "custom/rooms/config" and self.custom_servers:
            return self.live_list(lambda: self.custom_rooms(request))
        if method == "POST" and path == api + "custom/servers/config":
            return self.list_reply(request, lambda: {
                "sl": [{"ip": "127.0.0.1", "sn": "Local Custom", "pc": 3, "pm": 32},
                       {"ip": "127.0.0.2", "sn": "Second Custom", "pc": 0, "pm": 16}]})
        if method == "POST" and path == api + "custom/rooms/config":
            return self.list_reply(request, lambda: {
                "rooms": [{"rn": b64("Open Room"), "rk": "room-1", "pc": 1, "pm": 4, "pr": 0, "tr": 0},
                          {"rn": b64("Locked Room"), "rk": "room-2", "pc": 3, "pm": 8, "pr": 1,
                           "tr": 125}]})
        if method == "GET" and path.startswith(api + "friends/"):
            if path == api + "friends/%d" % self.stamp:
                return 204, None
            return 200, {"lu": self.stamp, "f": [
                {"g": "p-1001", "s": 1, "e": self.stamp - 86400,
                 "a": {"n": b64("Ada"), "ac": "1,2,3,4", "ai": 2}},
                {"g": "p-1002", "s": 2, "e": self.stamp - 3600,
                 "a": {"n": b64("Brook"), "ac": "0,0,0,0", "ai": 0}},
                {"g": "p-1003", "s": 3, "e": self.stamp,
                 "a": {"n": b64("Corin"), "ac": "2,2,1,0", "ai": 1}}]}
        if method == "GET" and path.startswith(api + "messages/"):
            if path == api + "messages/%d" % self.stamp:
                return 204, None
            return 200, {"lu": self.stamp, "m": [
                {"at": "PLAYER_MSG", "sid": "p-1001", "mt": self.stamp - 60, "tx": b64("Good game!")},
                {"at": "INVITE_CST", "sid": "p-1001", "mt": self.stamp, "tx": b64("Join us"),
                 "ip": "127.0.0.1", "sn": "Local Custom", "rk": "room-1", "pw": "",
                 "rn": b64("Open Room")}]}
        if path.startswith("/corvanta/api/friend/add"):
            return 200, {"r": 1, "t": "Friend Added", "d": "Your friend request was sent."}
        if method == "GET" and path.startswith("/corvanta/api/friend/remove/"):
            return 200, {}
        if method == "POST" and path == api + "custom/invite":
            return 200, {"t": "Invite Sent", "d": ""}
        if method == "POST" and path == api + "playermessage/send":
            return 200, {"t": "Message Sent", "d": ""}
        return 404, {"message": "no such endpoint"}


class State:
    def __init__(self, folder, code_prefix="", custom_servers=()):
        self.lock = threading.Lock()
        self.scripts = {}  # (method, path) -> list of replies
        self.requests = []
        self.breaks = 0
        self.world = World(custom_servers)
        self.accounts = AccountRoutes(AccountStore(folder, code_prefix), self.world)
        self.stopping = threading.Event()

    def answer(self, method, path, body, headers):
        try:
            request = json.loads(body) if body else {}
        except ValueError:
            request = {}
        if not isinstance(request, dict):
            request = {}
        answered = self.accounts.answer(method, path, request, headers)
        if answered is not None:
            return answered
        return self.world.answer(method, path, request)

    def reset(self):
        with self.lock:
            self.scripts.clear()
            self.requests.clear()
            self.breaks = 0

    def take_script(self, method, path):
        with self.lock:
            candidates = []
            for (m, p), replies in self.scripts.items():
                if not replies or m not in ("*", method):
                    continue
                if p == path:
                    candidates.append((len(p) + 1, (m, p)))
                elif p.endswith("*") and path.startswith(p[:-1]):
                    candidates.append((len(p) - 1, (m, p)))
            if not candidates:
                return None
            candidates.sort(reverse=True)
            return self.scripts[candidates[0][1]].pop(0)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "kv2-counterpart"

    def log_message(self, fmt, *args):
        pass  # request lines are logged by handle_any, without headers or bodies

    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    def do_PUT(self):
        self.handle_any()

    def do_DELETE(self):
        self.handle_any()

    def read_body(self):
        length = self.headers.get("Content-Length")
        if not length:
            return ""
        return self.rfile.read(int(length)).decode("utf-8", "replace")

    def reply(self, status, body, content_type="application/json", trickle=0.0, repeat=1):
        data = body.encode("utf-8") if isinstance(body, str) else (body or b"")
        self.send_response(status)
        if status != 204:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data) * repeat))
        self.send_header("Connection", "close")
        self.end_headers()
        if status != 204:
            if trickle > 0:
                # A slow server: one byte at a time, for as long as the client waits.
                self.wfile.flush()
                for i in range(len(data) * repeat):
                    if self.server.state.stopping.wait(trickle):
                        break
                    self.wfile.write(data[i % len(data):i % len(data) + 1])
                    self.wfile.flush()
            else:
                for _ in range(repeat):
                    self.wfile.write(data)
        self.close_connection = True

    def handle_any(self):
        state = self.server.state
        body = self.read_body()
        path = self.path.split("?", 1)[0]
        if path.startswith(CONTROL):
            return self.control(path[len(CONTROL):], body)
        with state.lock:
            state.requests.append({"method": self.command, "target": self.path,
                                   "headers": [[k, v] for k, v in self.headers.items()],
                                   "body": body})
        if not self.server.quiet:
            print("%s %s" % (self.command, self.path), file=sys.stderr, flush=True)
        scripted = state.take_script(self.command, unquote(path))
        if scripted is None:
            status, document = state.answer(self.command, unquote(path), body, self.headers)
            text = "" if document is None else json.dumps(document, separators=(",", ":"))
            delay = 0
        else:
            status = int(scripted.get("status", 200))
            if "json" in scripted:
                text = json.dumps(scripted["json"], separators=(",", ":"))
            else:
                text = scripted.get("body", "")
            delay = float(scripted.get("delay", 0))
        trickle = 0.0 if scripted is None else float(scripted.get("trickle", 0))
        repeat = 1 if scripted is None else max(1, int(scripted.get("repeat", 1)))
        if delay > 0 and state.stopping.wait(delay):
            return
        try:
            self.reply(status, text, trickle=trickle, repeat=repeat)
        except OSError:
            pass  # the client gave up waiting

    def control(self, command, body):
        state = self.server.state
        try:
            request = json.loads(body) if body else {}
        except ValueError:
            return self.reply(400, '{"message":"bad json"}')
        if command == "script" and self.command == "POST":
            key = (request.get("method", "*"), request.get("path", ""))
            with state.lock:
                state.scripts.setdefault(key, []).extend(request.get("replies", []))
            return self.reply(200, "{}")
        if command == "break" and self.command == "POST":
            with state.lock:
                state.breaks += int(request.get("count", 1))
            return self.reply(200, "{}")
        if command == "requests" and self.command == "GET":
            with state.lock:
                text = json.dumps({"requests": state.requests})
            return self.reply(200, text)
        if command == "account" and self.command == "POST":
            made = state.accounts.store.set_password_account(request.get("email"), request.get("password"))
            return self.reply(200 if made else 400, "{}")
        if command == "reset" and self.command == "POST":
            state.reset()
            return self.reply(200, "{}")
        return self.reply(404, '{"message":"no such control"}')


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, context, quiet, folder, code_prefix="", custom_servers=()):
        self.context = context
        self.quiet = quiet
        self.state = State(folder, code_prefix, custom_servers)
        super().__init__(address, Handler)

    def finish_request(self, request, client_address):
        # The handshake runs here, on the connection's own thread.
        with self.state.lock:
            cut = self.state.breaks > 0
            if cut:
                self.state.breaks -= 1
        if cut:
            # Read the client's hello, answer with bytes that are no TLS record
            # and close without a reset, so the client sees a failed handshake.
            try:
                request.settimeout(2)
                request.recv(4096)
                request.sendall(b"no handshake\r\n")
                request.shutdown(socket.SHUT_WR)
                while request.recv(4096):
                    pass
            except OSError:
                pass
            request.close()
            return
        try:
            secure = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            Handler(secure, client_address, self)
        except (ssl.SSLError, OSError):
            pass
        finally:
            try:
                secure.close()
            except OSError:
                pass


def loopback(host):
    try:
        return ipaddress.ip_address(socket.gethostbyname(host)).is_loopback
    except (OSError, ValueError):
        return False


def main():
    parser = argparse.ArgumentParser(description="Local HTTPS stand-in for the game's web service.")
    parser.add_argument("--host", default="127.0.0.1", help="loopback address to listen on")
    parser.add_argument("--port", type=int, default=0, help="port (0: any free one)")
    parser.add_argument("--dir", default="",
                        help="folder for the certificates, the database and the outbox "
                             "(default: a new temporary one)")
    parser.add_argument("--code-prefix", default="",
                        help="text put before every mailed code (tests mark their secrets with it)")
    parser.add_argument("--quiet", action="store_true", help="do not print request lines")
    parser.add_argument("--custom-server", nargs=4, action="append", default=[],
                        metavar=("NAME", "ADDRESS", "PORT", "ROOMS_FILE"),
                        help="a custom game server to list, with the file its rooms are read from "
                             "at each room-list request (repeatable; replaces the canned custom lists)")
    args = parser.parse_args()
    try:
        custom_servers = [CustomServer(*entry) for entry in args.custom_server]
    except ValueError:
        parser.error("--custom-server wants NAME ADDRESS PORT ROOMS_FILE with a numeric port")
    if not loopback(args.host):
        parser.error("only loopback addresses are served")
    folder = args.dir or tempfile.mkdtemp(prefix="kv2-web-")
    ca_cert, cert, key = make_certificates(folder)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = Server((args.host, args.port), context, args.quiet, folder, args.code_prefix, custom_servers)
    port = server.server_address[1]
    print("READY https://%s:%d %s" % (args.host, port, ca_cert), flush=True)
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass
    finally:
        server.state.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
