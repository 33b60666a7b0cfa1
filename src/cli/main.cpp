/*
 * Passes the command line to runKinetraCli; its result becomes the exit status.
 */
#include "cli/Commands.h"

int main(int argc, char** argv) { return kinetra::cli::runKinetraCli(argc, argv); }
