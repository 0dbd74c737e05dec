// The units test classes, run one after another by units_test.cpp's main.
#pragma once

int RunUnitsTests(int argc, char** argv);
int RunShownTextsTests(int argc, char** argv);
