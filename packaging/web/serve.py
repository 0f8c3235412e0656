#!/usr/bin/env python3
"""Serves the web build's page folder on 127.0.0.1, as a small static host would.

    packaging/web/serve.py build-web/site --port 8080     -> http://127.0.0.1:8080/

Python's own http.server with the types a browser insists on (application/wasm, the manifest's),
gzip for clients that ask for it (what a real host does; the benchmark counts those bytes), and
no-cache, so a reload always asks (the service worker keeps the offline copy, not the HTTP cache).
--port 0 takes a free port; the address is printed once the socket listens. With
STRONGBOX_SERVE_COUNT=FILE each response's path and body bytes (as sent) are added to FILE, which
is how the benchmark counts a visit's download.
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import io
import os
import sys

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


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _gzipped = {}  # path -> (mtime, bytes)

    def send_header(self, keyword, value):
        if keyword == "Content-Length" and os.environ.get("STRONGBOX_SERVE_COUNT"):
            with open(os.environ["STRONGBOX_SERVE_COUNT"], "a") as f:
                f.write(f"{self.path} {value}\n")
        super().send_header(keyword, value)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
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
        cached = self._gzipped.get(path)
        if not cached or cached[0] != mtime:
            with open(path, "rb") as f:
                cached = (mtime, gzip.compress(f.read(), 6))
            self._gzipped[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return io.BytesIO(body)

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
