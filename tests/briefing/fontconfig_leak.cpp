// These tests draw in their own process: fontconfig keeps its configuration until FcFini, which
// the drawing never calls while pango's threads may still use it; that is not a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
