#!/usr/bin/env python3
"""Runs tankplot on a pty of 80 x 25, has it analyse the first campaign, then ends it as MODE
says and prints how the program ended: "exit N" or "signal N".

    pty_end.py TANKPLOT GAME_DIR MODE

MODE leader: the pty's master is closed (the terminal goes away); the program is the session
leader, so the kernel sends it the hangup too.
MODE quiet: as leader, but a session leader that ignores the hangup runs the program, which
sees only its reads fail.
MODE repeat: as quiet, and the hangup is then sent to the program three times, as a shell
passes one on.
MODE signals:A,B (names such as HUP,TERM): the terminal stays; the program, stopped, is sent
both signals and continued, so that both come before either one's ending has begun. The
system runs the handler of the higher-numbered signal first, so the other one comes while the
program ends.
"""
import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time

tankplot, game, mode = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
report_r, report_w = os.pipe()


def run_program():
    os.chdir(game)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.execve(tankplot, [tankplot, "/O"], env)


def status_text(status):
    if os.WIFEXITED(status):
        return "exit %d" % os.WEXITSTATUS(status)
    return "signal %d" % os.WTERMSIG(status)


leader = os.fork()
if leader == 0:
    try:
        os.close(master)
        os.close(report_r)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        if mode == "leader":
            os.write(report_w, b"%d\n" % os.getpid())
            run_program()
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        program = os.fork()
        if program == 0:
            signal.signal(signal.SIGHUP, signal.SIG_DFL)
            run_program()
        os.write(report_w, b"%d\n" % program)
        _, status = os.waitpid(program, 0)
        os.write(report_w, (status_text(status) + "\n").encode())
    finally:
        os._exit(0)
os.close(slave)
os.close(report_w)
program = int(os.read(report_r, 32).split(b"\n")[0])
seen = b""


def wait_for(text, seconds=15):
    global seen
    until = time.time() + seconds
    while text.encode() not in seen:
        left = until - time.time()
        if left <= 0:
            sys.exit("never shown: " + text)
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            seen += os.read(master, 65536)
    seen = b""


wait_for("File Operations and Printing.")
os.write(master, b"ac")
wait_for("Select a Campaign")
os.write(master, b"\r")
wait_for("Fuel Required for SQUAD1.CAM")
os.write(master, b"\r")
# Back on the menu bar: what is drawn again there is only what changed, so a second's output.
until = time.time() + 1
while time.time() < until:
    if select.select([master], [], [], 0.1)[0]:
        os.read(master, 65536)
if mode.startswith("signals:"):
    os.kill(program, signal.SIGSTOP)
    for name in mode[len("signals:"):].split(","):
        os.kill(program, getattr(signal, "SIG" + name))
    os.kill(program, signal.SIGCONT)
    # The program restores the terminal as it ends: its output is read until the pty closes.
    until = time.time() + 15
    while time.time() < until:
        try:
            if select.select([master], [], [], 0.1)[0] and not os.read(master, 65536):
                break
        except OSError:
            break
os.close(master)
if mode == "repeat":
    for pause in (0, 0.001, 0.005):
        time.sleep(pause)
        try:
            os.kill(program, signal.SIGHUP)
        except ProcessLookupError:
            break
if mode == "leader":
    _, status = os.waitpid(leader, 0)
    print(status_text(status))
else:
    rest = b""
    while True:
        chunk = os.read(report_r, 64)
        if not chunk:
            break
        rest += chunk
    os.waitpid(leader, 0)
    lines = rest.decode().split()
    print(" ".join(lines[-2:]) if len(lines) >= 2 else "no status")
