#!/usr/bin/env python3
"""Serves the web app's folder on localhost with the types browsers need (wasm, the manifest).

usage: serve.py DIR PORT   (PORT 0 picks a free one; the address is printed on stdout)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
                      ".json": "application/json", ".mp3": "audio/mpeg", ".ttf": "font/ttf"}

    def end_headers(self):
        # Every build is new: the service worker keeps the offline copy, not the HTTP cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                 functools.partial(Handler, directory=folder))
    except OSError as e:
        print("run-web: cannot serve on port %d: %s (try --port 0)" % (port, e.strerror),
              file=sys.stderr)
        return 1
    print("http://localhost:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
