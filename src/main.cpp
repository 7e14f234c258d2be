// tankplot: start-up is the shell's.
#include "platform/change_watch.h"
#include "platform/host.h"

int TankplotMain(int argc, char** argv);

int main(int argc, char** argv) {
    dos::Utf8Arguments(argc, argv);
    dos::WatchListings(true);
    return TankplotMain(argc, argv);
}
