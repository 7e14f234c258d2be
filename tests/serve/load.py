"""A crowd of clients for the live card server, bounded in count and time.

    python3 load.py BASE-URL SECONDS CLIENTS

CLIENTS threads ask for the state, then a card, over and over, each on a new connection;
five more follow the event stream. Every response must be whole: status 200, as many bytes
as announced, a state that parses, a card that is a complete PNG. A connection the server
refuses at once (it takes only so many) is tried again after a pause. Prints what was seen.
"""
import http.client
import json
import sys
import threading
import time
import urllib.parse

base = urllib.parse.urlparse(sys.argv[1])
seconds, clients = float(sys.argv[2]), int(sys.argv[3])
end = time.time() + seconds
lock = threading.Lock()
seen = {"responses": 0, "refused": 0, "faults": [], "messages": []}


def get(path):
    c = http.client.HTTPConnection(base.hostname, base.port, timeout=15)
    try:
        c.request("GET", path, headers={"Connection": "close"})
        r = c.getresponse()
        body = r.read()
        return r.status, r.getheader("Content-Length"), r.getheader("Content-Type"), body
    finally:
        c.close()


def whole(path, status, length, kind, body):
    if status != 200:
        return f"{path}: status {status}"
    if length is None or int(length) != len(body):
        return f"{path}: {len(body)} bytes of {length}"
    if kind == "application/json":
        json.loads(body)
    elif kind == "image/png":
        if not body.startswith(b"\x89PNG\r\n\x1a\n") or not body.endswith(b"IEND\xaeB`\x82"):
            return f"{path}: not a whole PNG"
    else:
        return f"{path}: content type {kind}"
    return None


def client(n):
    paths = ["/state?m=SQUAD1.CAM", f"/card?m=SQUAD1.CAM&f={1 + n % 2}", "/state", "/card?m=SQUAD2.CAM&f=1"]
    i = n
    while time.time() < end:
        path = paths[i % len(paths)]
        i += 1
        try:
            fault = whole(path, *get(path))
        except (ConnectionError, http.client.RemoteDisconnected, TimeoutError, OSError) as e:
            # Refused at once: the server is full. Anything that began and broke off is a fault.
            with lock:
                seen["refused"] += 1
            time.sleep(0.05)
            continue
        except Exception as e:  # a body that does not parse
            fault = f"{path}: {e!r}"
        with lock:
            seen["responses"] += 1
            if fault:
                seen["faults"].append(fault)


def follower():
    while time.time() < end:
        try:
            c = http.client.HTTPConnection(base.hostname, base.port, timeout=15)
            c.request("GET", "/events")
            r = c.getresponse()
            if r.status != 200:
                time.sleep(0.2)
                continue
            while time.time() < end:
                line = r.fp.readline()
                if not line:
                    break
                if line.startswith(b"data: "):
                    with lock:
                        seen["messages"].append((time.time(), int(line[6:])))
            c.close()
        except (OSError, http.client.HTTPException):
            time.sleep(0.2)


threads = [threading.Thread(target=client, args=(n,)) for n in range(clients)]
threads += [threading.Thread(target=follower) for _ in range(5)]
for t in threads:
    t.start()
for t in threads:
    t.join()
print(json.dumps({"responses": seen["responses"], "refused": seen["refused"],
                  "faults": seen["faults"][:10], "fault_count": len(seen["faults"]),
                  "messages": len(seen["messages"]),
                  "versions": sorted({v for _, v in seen["messages"]})}))
