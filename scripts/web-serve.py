#!/usr/bin/env python3
"""Serves the browser build (build-web/site) as a web server should serve the game.

    scripts/web-serve.py [--bind ADDRESS] [--port PORT] [SITE_DIR]

- Each file is sent as the .br or .gz that web-build.sh wrote beside it when the browser accepts
  that encoding (brotli first) and the copy is smaller, with Content-Encoding and Vary:
  Accept-Encoding.
- Names carrying their content's hash (name.0123456789ab.ext) never change: cached for a year.
  Everything else (the page, the service worker, the file list) is revalidated at every visit
  (ETag, answered 304 when unchanged).
- A strict Content-Security-Policy: the page's own scripts and WebAssembly only.
Python's standard library only. Binds to 127.0.0.1 unless told otherwise; port 0 picks a free one.
The address it listens on is printed first, on one line.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import re
import sys
from urllib.parse import unquote

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webp": "image/webp",
    ".ogg": "audio/ogg",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{12,}\.[A-Za-z0-9]+$")
CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:; "
       "media-src 'self' blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; "
       "base-uri 'none'; form-action 'none'; frame-ancestors 'none'")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings the browser takes (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for f in fields[1:]:
            f = f.strip()
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "PetalPress"
    sys_version = ""
    root = "."

    def log_message(self, fmt, *args):  # quiet: a line per request only with --verbose
        if self.server.verbose:
            super().log_message(fmt, *args)

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def file_for(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        try:
            path = bytes(path, "latin-1").decode("utf-8")
        except UnicodeDecodeError:
            return None
        path = unquote(path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        # Only plain names inside the site: no way up, no hidden files, no compressed copies asked
        # for by name.
        if any(p.startswith(".") or "\\" in p or "\0" in p for p in parts) or not parts:
            return None
        if parts[-1].endswith((".br", ".gz")):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, send_body):
        full = self.file_for()
        if not full:
            self.send_error(404)
            return
        name = os.path.basename(full)
        takes = accepted(self.headers.get("Accept-Encoding"))
        sent, encoding = full, None
        for enc, suffix in ENCODINGS:
            # (A copy older than its file is stale; tools that copy the file's time keep whole seconds.
            # Pictures already compressed may come out larger: the file itself is sent then.)
            if enc in takes and os.path.isfile(full + suffix) and os.path.getmtime(full + suffix) >= int(os.path.getmtime(full)) \
                    and os.path.getsize(full + suffix) < os.path.getsize(full):
                sent, encoding = full + suffix, enc
                break
        st = os.stat(sent)
        tag = '"%s"' % hashlib.sha1(("%s:%d:%d" % (sent, st.st_size, st.st_mtime_ns)).encode()).hexdigest()[:20]
        immutable = bool(HASHED.search(name))
        if not immutable and self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.common_headers(name, tag, immutable, encoding)
            self.end_headers()
            return
        self.send_response(200)
        self.common_headers(name, tag, immutable, encoding)
        ext = os.path.splitext(name)[1].lower()
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    try:
                        self.wfile.write(chunk)
                    except (BrokenPipeError, ConnectionResetError):
                        return

    def common_headers(self, name, tag, immutable, encoding):
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        if name.endswith(".html"):
            self.send_header("Content-Security-Policy", CSP)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serves the browser build of Petal Press.")
    ap.add_argument("site", nargs="?", default=os.path.join(here, "..", "build-web", "site"))
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--verbose", action="store_true", help="a line for every request")
    a = ap.parse_args()
    root = os.path.realpath(a.site)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("web-serve: no index.html in %s (build it with scripts/web-build.sh)" % root)
    Handler.root = root
    server = http.server.ThreadingHTTPServer((a.bind, a.port), Handler)
    server.verbose = a.verbose
    server.daemon_threads = True
    host = a.bind if ":" not in a.bind else "[%s]" % a.bind
    print("web-serve: http://%s:%d/ serving %s" % (host, server.server_address[1], root), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
