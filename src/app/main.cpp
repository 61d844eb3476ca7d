/*
 * Hands the command line to Startup::run and returns its exit code.
 */
#include "app/Startup.h"

int main(int argc, char **argv)
{
    return Startup::run(argc, argv);
}
