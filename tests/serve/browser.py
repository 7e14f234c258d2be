"""Drives a headless chromium through its DevTools protocol, with nothing but the standard
library: a page opened, scripts evaluated in it, screenshots taken.

    python3 browser.py DEVTOOLS-PORT URL SHOT-PREFIX REWRITE-COMMAND...

Opens URL, waits for its cards, takes SHOT-PREFIX-1.png, runs the command that rewrites the
mission, waits (at most 2 seconds) until the page shows new cards, takes SHOT-PREFIX-2.png.
Prints how long the page took to follow.
"""
import base64
import http.client
import json
import os
import socket
import struct
import subprocess
import sys
import time
import urllib.parse


class Page:
    def __init__(self, port, url):
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        c.request("PUT", "/json/new?" + urllib.parse.quote(url, safe=":/?&=%"))
        target = json.loads(c.getresponse().read())
        ws = urllib.parse.urlparse(target["webSocketDebuggerUrl"])
        self.sock = socket.create_connection((ws.hostname, ws.port), timeout=10)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {ws.path} HTTP/1.1\r\nHost: {ws.netloc}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        assert b" 101 " in head.split(b"\r\n")[0], head
        self.next_id = 0

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else
                                  bytes([0x80 | 126]) + struct.pack(">H", n) if n < 65536 else
                                  bytes([0x80 | 127]) + struct.pack(">Q", n))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _exact(self, n):
        out = b""
        while len(out) < n:
            chunk = self.sock.recv(n - len(out))
            if not chunk:
                raise EOFError("the browser closed the connection")
            out += chunk
        return out

    def _receive(self):
        message = b""
        while True:
            b0, b1 = self._exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._exact(8))[0]
            message += self._exact(n)
            if b0 & 0x80:
                return message.decode()

    def call(self, method, **params):
        self.next_id += 1
        self._send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self._receive())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(reply["error"])
                return reply["result"]

    def evaluate(self, script):
        return self.call("Runtime.evaluate", expression=script, returnByValue=True)["result"].get("value")

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"]))


# The cards the page shows once every one of them has loaded: the state's version and reading
# and each card's flight, natural size and address; null while any is still loading.
SHOWN = """(() => {
  const cards = document.getElementById('cards');
  const imgs = [...cards.querySelectorAll('img')];
  if (!imgs.length || imgs.some(i => !i.complete || !i.naturalWidth)) return null;
  return { version: cards.dataset.version, title: document.getElementById('title').textContent,
           note: document.getElementById('note').textContent,
           cards: imgs.map(i => [i.dataset.flight, i.naturalWidth, i.naturalHeight, i.src]) };
})()"""


def wait_for(page, test, seconds):
    end = time.time() + seconds
    while time.time() < end:
        shown = page.evaluate(SHOWN)
        if shown and test(shown):
            return shown
        time.sleep(0.05)
    return None


def main():
    port, url, shots, rewrite = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
    page = Page(port, url)
    page.call("Emulation.setDeviceMetricsOverride", width=800, height=1280, deviceScaleFactor=1, mobile=True)
    first = wait_for(page, lambda s: True, 15)
    assert first, "the page never showed its cards"
    print("first:", json.dumps(first))
    assert first["title"].startswith("SQUAD1.CAM: "), first
    assert [c[0] for c in first["cards"]] == ["1", "2"], first
    assert all(c[1] > 100 and c[2] > 100 for c in first["cards"]), first
    page.screenshot(shots + "-1.png")
    started = time.time()
    subprocess.run(rewrite, check=True)
    second = wait_for(page, lambda s: s["version"] != first["version"] and
                      [c[3] for c in s["cards"]] != [c[3] for c in first["cards"]], 2)
    assert second, "the page did not show new cards within 2 seconds"
    print(f"followed in {time.time() - started:.2f} s:", json.dumps(second))
    assert second["note"] == "", second
    page.screenshot(shots + "-2.png")

    # The night switch asks for night cards and stays on when the page is opened again.
    page.evaluate("document.getElementById('night').click()")
    night = wait_for(page, lambda s: all("theme=night" in c[3] for c in s["cards"]), 5)
    assert night, "the night switch did not ask for night cards"
    assert page.evaluate("document.body.classList.contains('night')"), "the page is not dark"
    page.evaluate("location.reload()")
    time.sleep(0.5)
    again = wait_for(page, lambda s: all("theme=night" in c[3] for c in s["cards"]), 10)
    assert again and page.evaluate("document.getElementById('night').checked"), "the night switch was forgotten"
    # A device turned on its side asks for the landscape cards.
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1, mobile=True)
    wide = wait_for(page, lambda s: all("size=landscape" in c[3] for c in s["cards"]), 5)
    assert wide, "landscape was not asked for"


main()
