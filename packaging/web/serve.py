#!/usr/bin/env python3
"""Serves the web build's page folder on 127.0.0.1, as a small static host would.

    packaging/web/serve.py build-web/site --port 8080     -> http://127.0.0.1:8080/

Python's own http.server with the types a browser insists on (application/wasm, the manifest's),
gzip for clients that ask for it (what a real host does; the benchmark counts those bytes), and
no-cache, so a reload always asks (the service worker keeps the offline copy, not the HTTP cache).
--port 0 takes a free port; the address is printed once the socket listens. With
STRONGBOX_SERVE_COUNT=FILE each response's path and body bytes (as sent) are added to FILE, which
is how the benchmark counts a visit's download. With STRONGBOX_SERVE_ISOLATED=1 the pages are
cross-origin isolated (the two headers that let a page ask the browser for its memory). With
STRONGBOX_SERVE_DELAYS=FILE, each path FILE names (lines of "path milliseconds", read at every
request) is answered that much later: how the browser test plays a slow network.
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import io
import os
import sys
import time

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".html": "text/html; charset=utf-8",
}
COMPRESSED = {".wasm", ".js", ".json", ".webmanifest", ".data", ".html", ".png"}


_gzipped = {}  # absolute path -> (mtime, bytes)


def gzipped(path, mtime):
    key = os.path.abspath(path)
    cached = _gzipped.get(key)
    if not cached or cached[0] != mtime:
        with open(path, "rb") as f:
            cached = (mtime, gzip.compress(f.read(), 6))
        _gzipped[key] = cached
    return cached[1]


# A static host keeps its files compressed ahead of the first request: so does this one, so that
# a first visit's time is the transfer's, not the compression's.
def compress_ahead(folder):
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            if os.path.splitext(name)[1] in COMPRESSED:
                gzipped(path, os.path.getmtime(path))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_header(self, keyword, value):
        if keyword == "Content-Length" and os.environ.get("STRONGBOX_SERVE_COUNT"):
            with open(os.environ["STRONGBOX_SERVE_COUNT"], "a") as f:
                f.write(f"{self.path} {value}\n")
        super().send_header(keyword, value)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if os.environ.get("STRONGBOX_SERVE_ISOLATED") == "1":
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def send_head(self):
        self.delay()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        mtime = os.path.getmtime(path)
        modified = email.utils.formatdate(int(mtime), usegmt=True)
        # A copy the browser already holds (the service worker's fetch after the page's) is not sent again.
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= int(mtime):
                    self.send_response(304)
                    self.send_header("Last-Modified", modified)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        body = gzipped(path, mtime)
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return io.BytesIO(body)

    def delay(self):
        delays = os.environ.get("STRONGBOX_SERVE_DELAYS")
        if not delays or not os.path.isfile(delays):
            return
        with open(delays) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2 and self.path.split("?")[0] == parts[0]:
                    time.sleep(float(parts[1]) / 1000)

    def log_message(self, format, *args):
        if os.environ.get("STRONGBOX_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: {args.folder} holds no index.html; build the web preset first")
    compress_ahead(args.folder)
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve: cannot listen on 127.0.0.1:{args.port} ({e.strerror}); try --port N")
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
