#pragma once
// For timing the start-up from outside (tools/measure_startup): when VELMARION_REPORT_FRAMES=1 is in the
// environment, every top-level window writes one line to standard output once its first frame has been
// drawn on the screen:
//   frame <objectName> <CLOCK_MONOTONIC nanoseconds> <x> <y> <width> <height>
// Without the variable nothing is installed and nothing is written.
class QCoreApplication;

void report_first_frames(QCoreApplication& application);
