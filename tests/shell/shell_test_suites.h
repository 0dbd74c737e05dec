// The shell's test classes, run one after another by main.cpp.
#pragma once

int RunShellLogicTests(int argc, char** argv);
int RunForm1LayoutTests(int argc, char** argv);
int RunAppTests(int argc, char** argv);
int RunSingleInstanceTests(int argc, char** argv);
int RunProgramStartTests(int argc, char** argv);
int RunDialogKeysTests(int argc, char** argv);
int RunDesignLookTests(int argc, char** argv);
int RunStartUpTests(int argc, char** argv);
int RunWindowPlaceTests(int argc, char** argv);
int RunUnitsShownTests(int argc, char** argv);
