#include "program/corrivane_app.h"
#include "win/win32.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    return RunProgram();
}
