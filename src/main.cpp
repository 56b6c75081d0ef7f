/*
 * Calls keepFreedMemory before runTibbet, whose result becomes the exit code.
 */
#include "app/application.h"
#include "framework/heap_settings.h"

int main(int argc, char** argv)
{
    keepFreedMemory();
    return runTibbet(argc, argv);
}
