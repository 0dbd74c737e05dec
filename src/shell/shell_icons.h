// The shell's own art, drawn from the SVGs compiled into the program.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

namespace zephlow::shell {

// The program's icon, rendered at 16, 32 and 48 pixels. The main window,
// the application and the tray at start-up all show it.
QIcon ProgramIcon();
// The same picture drawn `size` pixels square (for a panel's own sizes).
QImage DrawProgramIcon(int size);

// The mouse pointer over cmdMinimize (hot spot at the arrow's tip).
QCursor MinimizePointer();

}  // namespace zephlow::shell
