// tankplot: start-up is the shell's.
int TankplotMain(int argc, char** argv);

int main(int argc, char** argv) { return TankplotMain(argc, argv); }
