#!/usr/bin/env bash
# The Debian package: made by cpack from this build, unpacked into a scratch root (dpkg-deb -x),
# both programs run from there, the manual pages open, the sample game directory and the bash
# completion lie where the program and bash look for them, and Depends names the terminal
# library, worked out from the programs' shared libraries.
set -euo pipefail
cpack="$1"
build="$(realpath "$2")"
work="$(mktemp -d /tmp/tp_package_XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1" >&2
    exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$work/out/tankplot_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(cd "$work/out" && ls)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
bad_owner="$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
[ -z "$bad_owner" ] || fail "files not owned by root: $bad_owner"

# Both programs, from the unpacked tree.
bin="$root/usr/bin"
[ "$("$bin/tankplot" --version)" = "Tankplot 2.0" ] || fail "tankplot --version"
[ "$("$bin/tankplot" --help | head -1)" = "Usage: tankplot [--game DIR] [/O] [/S] [/W] [/NAME]" ] || fail "tankplot --help"
[ "$("$bin/tankplot-report" --version)" = "tankplot-report (Tankplot) 2.0" ] || fail "tankplot-report --version"
[ "$("$bin/tankplot-report" --help | head -1)" = "Usage: tankplot-report [OPTIONS] MISSION-FILE..." ] ||
    fail "tankplot-report --help"
# The briefing: its drawing module is found in /usr/lib/tankplot beside the unpacked program.
"$bin/tankplot-report" --pdf "$root/usr/share/tankplot/sample/REDFL1.FLA" >"$work/brief.pdf" 2>"$work/brief.err" ||
    fail "tankplot-report --pdf: $(cat "$work/brief.err")"
[ "$(head -c 5 "$work/brief.pdf")" = "%PDF-" ] || fail "tankplot-report --pdf wrote no PDF"
# The live card: its server module is found there too, and serves the sample until SIGTERM.
"$bin/tankplot-report" --serve --listen 127.0.0.1:0 "$root/usr/share/tankplot/sample" >"$work/serve.out" 2>"$work/serve.err" &
serve=$!
for _ in $(seq 50); do grep -q '^Open http' "$work/serve.out" && break; sleep 0.1; done
kill -TERM "$serve" 2>/dev/null || true
wait "$serve" || fail "tankplot-report --serve: $(cat "$work/serve.err")"
grep -q '^Open http://127.0.0.1:' "$work/serve.out" || fail "tankplot-report --serve did not start: $(cat "$work/serve.err")"

# The manual pages, compressed, open with man -l.
for page in tankplot tankplot-report; do
    file="$root/usr/share/man/man1/$page.1.gz"
    gzip -t "$file" || fail "$page.1.gz is not a gzip file"
    MANWIDTH=80 man -l "$file" >"$work/$page.txt" 2>"$work/$page.err" || fail "man -l $page.1.gz: $(cat "$work/$page.err")"
    grep -q "^NAME" "$work/$page.txt" || fail "man -l $page.1.gz shows no NAME section"
    grep -qE "^ +$page +- " "$work/$page.txt" || fail "man -l $page.1.gz does not name $page"
done
grep -q "tankplot-report(1)" "$work/tankplot.txt" || fail "tankplot(1) does not refer to tankplot-report(1)"

for f in README.md copyright; do
    [ -s "$root/usr/share/doc/tankplot/$f" ] || fail "no /usr/share/doc/tankplot/$f"
done

# The sample game directory as the build writes it, and tankplot --sample finding it beside
# the unpacked program.
diff -r "$build/share/tankplot/sample" "$root/usr/share/tankplot/sample" || fail "the packaged sample differs"
out="$(cd "$work" && "$bin/tankplot" --sample)"
[ "$(head -1 <<<"$out")" = "The sample game directory is now in $work/tankplot-sample." ] ||
    fail "tankplot --sample said: $out"
diff -r "$root/usr/share/tankplot/sample" "$work/tankplot-sample" || fail "tankplot --sample copied something else"
if (cd "$work" && "$bin/tankplot" --sample 2>"$work/again.err" >/dev/null); then
    fail "a second tankplot --sample into the same directory was not refused"
fi
grep -q "tankplot-sample already exists and is not empty" "$work/again.err" || fail "no reason given: $(cat "$work/again.err")"

completion="$root/usr/share/bash-completion/completions/tankplot-report"
[ -f "$completion" ] || fail "no bash completion for tankplot-report"
bash -c '. "$1" && complete -p tankplot-report' sh "$completion" | grep -q -- "-F _tankplot_report" ||
    fail "the completion does not register for tankplot-report"

depends="$(dpkg-deb -f "$deb" Depends)"
grep -qE '(^|, )(libncursesw6|libtinfo6)( |,|$)' <<<"$depends" || fail "Depends names no ncurses library: $depends"
# Without the bash-completion package bash never loads the completion, so it is recommended.
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qE '(^|, )bash-completion( |,|$)' <<<"$recommends" || fail "Recommends does not name bash-completion: $recommends"
echo "ok: $(basename "$deb"), Depends: $depends"
