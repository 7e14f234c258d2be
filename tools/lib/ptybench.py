#!/usr/bin/env python3
"""Runs a program in a pseudo terminal of 80 x 25 and measures what the benchmarks need.

  ptybench.py DIR STEP... -- COMMAND...

Each STEP is done in turn; the results go to standard output, one line each:
  wait:TEXT       the seconds from the start (or the last key sent) until TEXT is in the output
  key:NAME        sends a key (a terminfo key name such as kcud1, knp, kend, kf2,
                  enter, esc, or a character) and waits for nothing
  send:NAME       sends a key at once, without waiting for the output to rest first
  bytes:NAME      sends the key and counts the bytes written until the output rests (100 ms)
  rest            reads until the output rests
  resize          makes the terminal one column wider and back, and counts the bytes written
                  after the second change until the output rests
  exit            waits for the program to end and prints the seconds from its start
  idle:SECONDS    after the output rests, sends nothing for SECONDS and prints how often the
                  program woke up a second (its voluntary context switches) and the bytes it wrote
The program is killed at the end.
"""
import curses
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

REST = 0.1
PLAIN = {"enter": b"\r", "esc": b"\x1b"}


def main():
    args = sys.argv[1:]
    cut = args.index("--")
    directory, steps, command = args[0], args[1:cut], args[cut + 1:]
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("LINES", None)
    env.pop("COLUMNS", None)
    curses.setupterm("xterm-256color", sys.stderr.fileno() if os.isatty(2) else os.open(os.devnull, os.O_WRONLY))
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def child_setup():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    start = time.perf_counter()
    proc = subprocess.Popen(command, cwd=directory, env=env, stdin=slave, stdout=slave, stderr=slave,
                            preexec_fn=child_setup, close_fds=True)
    os.close(slave)
    seen = b""

    def read_some(timeout):
        nonlocal seen
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            return 0
        try:
            data = os.read(master, 65536)
        except OSError:
            return -1
        seen += data
        return len(data)

    def send(name):
        seq = PLAIN.get(name) or (curses.tigetstr(name) if len(name) > 1 else name.encode())
        if not seq:
            sys.exit("ptybench: no key " + name)
        os.write(master, seq)

    def rest():
        total = 0
        while True:
            n = read_some(REST)
            if n <= 0:
                return total
            total += n

    try:
        mark = start
        for step in steps:
            kind, _, value = step.partition(":")
            if kind == "wait":
                want = value.encode()
                seen = b""
                deadline = time.perf_counter() + 60
                while want not in seen:
                    if read_some(1) < 0 or time.perf_counter() > deadline:
                        sys.exit("ptybench: never saw " + value)
                print("%.6f" % (time.perf_counter() - mark))
            elif kind == "key":
                rest()
                mark = time.perf_counter()
                send(value)
            elif kind == "send":
                send(value)
            elif kind == "bytes":
                rest()
                send(value)
                print(rest())
            elif kind == "rest":
                rest()
            elif kind == "exit":
                deadline = time.perf_counter() + 60
                while proc.poll() is None:
                    if read_some(0.01) < 0:
                        proc.wait()
                        break
                    if time.perf_counter() > deadline:
                        sys.exit("ptybench: the program did not end")
                print("%.6f" % (time.perf_counter() - start))
            elif kind == "idle":
                rest()

                def switches():
                    with open("/proc/%d/status" % proc.pid) as f:
                        for line in f:
                            if line.startswith("voluntary_ctxt_switches:"):
                                return int(line.split()[1])
                    return 0

                seconds = float(value)
                before = switches()
                total = 0
                until = time.perf_counter() + seconds
                while time.perf_counter() < until:
                    n = read_some(max(0.0, until - time.perf_counter()))
                    if n < 0:
                        break
                    total += n
                print("%.2f %d" % ((switches() - before) / seconds, total))
            elif kind == "resize":
                rest()
                fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 81, 0, 0))
                rest()
                fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                print(rest())
            sys.stdout.flush()
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()


if __name__ == "__main__":
    main()
