// kuvela-game: takes no arguments and opens its files in the working
// directory (the launcher `kuvela` prepares and enters the play folder).
#include "ui/app.hpp"

int main(int argc, char** argv) { return kuvela::RunKuvela(argc, argv); }
