#pragma once
// The cogmill executable: command line, then the headless or window runner.
namespace cog::app {
int Main(int argc, char** argv);
}
