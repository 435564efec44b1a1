/*
 * Hands the command line to cog::app::Main, whose result becomes the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return cog::app::Main(argc, argv);
}
