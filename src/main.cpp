// tankplot: start-up is the shell's.
#include "platform/host.h"

int TankplotMain(int argc, char** argv);

int main(int argc, char** argv) {
    dos::Utf8Arguments(argc, argv);
    return TankplotMain(argc, argv);
}
