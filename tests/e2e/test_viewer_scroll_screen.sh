#!/usr/bin/env bash
# The viewer's scroll test in GNU screen, which keeps the delayed wrap of the last column
# through cursor moves.
exec bash "$(dirname "$0")/test_viewer_scroll.sh" "$1" "$2" screen
