#!/usr/bin/env python3
"""Loopback gates in front of the kit's Schema Registry.

  basic   HTTP that asks for basic authentication, then forwards to the registry
  mtls    HTTPS that requires a client certificate signed by the kit's CA
  proxy   an HTTP forward proxy that asks for basic proxy authentication and
          forwards only to loopback addresses

Each gate listens on 127.0.0.1 on a free port; the chosen ports are written as
KEY=PORT lines to the ready file once every gate listens.
"""
import argparse
import base64
import http.client
import http.server
import os
import socketserver
import ssl
import sys
import threading
import urllib.parse

LOOPBACK_HOSTS = {"127.0.0.1", "localhost", "::1"}
HOP_HEADERS = {"connection", "keep-alive", "proxy-authorization", "proxy-authenticate", "te",
               "trailer", "transfer-encoding", "upgrade", "host", "content-length", "authorization"}


def read_secret(path):
    with open(path, encoding="utf-8") as f:
        return f.read().rstrip("\n")


def basic_matches(header, user, password):
    if not header or not header.startswith("Basic "):
        return False
    try:
        given = base64.b64decode(header[6:].strip(), validate=True).decode("utf-8")
    except ValueError:
        return False
    return given == f"{user}:{password}"


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_handler(mode, upstream, user=None, password=None):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):  # quiet: the kit keeps no gate log
            pass

        def reply(self, status, body=b"", headers=()):
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def forward(self, host, port, path):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else None
            headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP_HEADERS}
            conn = http.client.HTTPConnection(host, port, timeout=30)
            try:
                conn.request(self.command, path, body=body, headers=headers)
                answer = conn.getresponse()
                data = answer.read()
                kept = [(k, v) for k, v in answer.getheaders() if k.lower() not in HOP_HEADERS]
                self.reply(answer.status, data, kept)
            except OSError as error:
                self.reply(502, f"gate: {error}".encode())
            finally:
                conn.close()

        def handle_any(self):
            if mode == "proxy":
                if not basic_matches(self.headers.get("Proxy-Authorization"), user, password):
                    self.reply(407, b"proxy authentication required",
                               [("Proxy-Authenticate", 'Basic realm="kit proxy"')])
                    return
                target = urllib.parse.urlsplit(self.path)
                if target.scheme != "http" or target.hostname not in LOOPBACK_HOSTS or not target.port:
                    self.reply(403, b"the kit proxy forwards only to loopback http addresses")
                    return
                path = target.path or "/"
                if target.query:
                    path += "?" + target.query
                self.forward(target.hostname, target.port, path)
                return
            if mode == "basic" and not basic_matches(self.headers.get("Authorization"), user, password):
                self.reply(401, b'{"error_code":401,"message":"Unauthorized"}',
                           [("WWW-Authenticate", 'Basic realm="kit registry"'),
                            ("Content-Type", "application/json")])
                return
            self.forward(upstream[0], upstream[1], self.path)

        do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--upstream", required=True, help="host:port of the registry")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--proxy-user", required=True)
    parser.add_argument("--proxy-password-file", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ca", required=True)
    parser.add_argument("--ready-file", required=True)
    args = parser.parse_args()

    host, port = args.upstream.rsplit(":", 1)
    upstream = (host, int(port))
    servers = {
        "BASIC": Server(("127.0.0.1", 0), make_handler(
            "basic", upstream, args.user, read_secret(args.password_file))),
        "MTLS": Server(("127.0.0.1", 0), make_handler("mtls", upstream)),
        "PROXY": Server(("127.0.0.1", 0), make_handler(
            "proxy", upstream, args.proxy_user, read_secret(args.proxy_password_file))),
    }
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.load_verify_locations(args.ca)
    context.verify_mode = ssl.CERT_REQUIRED
    servers["MTLS"].socket = context.wrap_socket(servers["MTLS"].socket, server_side=True)

    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    temp = args.ready_file + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        for name, server in servers.items():
            f.write(f"{name}={server.server_address[1]}\n")
    os.replace(temp, args.ready_file)
    threading.Event().wait()


if __name__ == "__main__":
    sys.exit(main())
