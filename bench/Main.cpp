/*
 * Hands the command line to `run` and returns its status.
 */
#include "bench/Bench.h"

int main(int argc, char** argv) {
    return velmora::bench::run(argc, argv);
}
