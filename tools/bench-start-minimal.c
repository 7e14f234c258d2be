/* The floor of the TUI start: a minimal ncurses program that starts as tankplot does (the
 * user's locale, raw keys, colours), shows one screen of text, and ends at the first key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    if (has_colors()) start_color();
    for (int r = 0; r < LINES - 1; ++r) mvaddstr(r, 0, "Tankplot's floor: a screen of text drawn once, then one key.");
    mvaddstr(LINES - 1, 0, "READY");
    refresh();
    getch();
    endwin();
    return 0;
}
