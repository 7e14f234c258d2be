#!/usr/bin/env bash
# Checks every include between src/ folders and every tp_ library a folder links against the
# allowed edges of ARCHITECTURE.md, and that only platform reaches the operating system.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
declare -A allowed
while IFS= read -r line; do
    line=${line#"${line%%[![:space:]]*}"}
    folder=${line%%:*}
    allowed[$folder]=" $folder ${line#*:} "
done < <(sed -n '/<!-- edges -->/,/<!-- \/edges -->/p' "$root/ARCHITECTURE.md" | grep ':')

bad=0
for dir in "$root"/src/*/; do
    folder=$(basename "$dir")
    if [ -z "${allowed[$folder]+x}" ]; then
        echo "src/$folder: not in the table of ARCHITECTURE.md"
        bad=1
        continue
    fi
    while IFS=: read -r file _ include; do
        target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
        [ -d "$root/src/$target" ] || continue
        if [[ "${allowed[$folder]}" != *" $target "* ]]; then
            echo "${file#"$root"/}: includes $target/, which $folder may not use"
            bad=1
        fi
    done < <(grep -HnE '^#include "[^/"]+/' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
    for lib in $(grep -ohE '\btp_[a-z]+\b' "$dir/CMakeLists.txt" | sort -u); do
        target=${lib#tp_}
        [ "$target" = "$folder" ] && continue
        [ -d "$root/src/$target" ] || continue
        if [[ "${allowed[$folder]}" != *" $target "* ]]; then
            echo "src/$folder/CMakeLists.txt: links $lib, which $folder may not use"
            bad=1
        fi
    done
done
# One edge to the operating system: only platform (and the terminal backends, the terminal's
# and the console's edge, and the briefing's Windows font map) includes the system's headers, POSIX
# or Win32, or uses std::filesystem.
while IFS=: read -r file line what; do
    case "${file#"$root"/}" in src/platform/* | src/ui/terminal.cpp | src/ui/terminal_win32.cpp | src/briefing/*_win32.cpp) continue ;; esac
    echo "${file#"$root"/}:$line: $(sed -E 's/^[[:space:]]*//' <<<"$what") (only src/platform reaches the operating system)"
    bad=1
done < <(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(sys/[^>]*|unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|filesystem|windows\.h|win[a-z0-9]*\.h|shellapi\.h|shlobj\.h|knownfolders\.h|io\.h|direct\.h|conio\.h)>|std::filesystem' \
    --include='*.h' --include='*.cpp' "$root/src" || true)
for folder in "${!allowed[@]}"; do
    [ -d "$root/src/$folder" ] || { echo "ARCHITECTURE.md names src/$folder, which does not exist"; bad=1; }
done
[ $bad -eq 0 ] && echo "every include and link follows ARCHITECTURE.md"
exit $bad
