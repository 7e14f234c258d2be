// Placeholder until the shell lands.
int TankplotMain(int, char**) { return 0; }
