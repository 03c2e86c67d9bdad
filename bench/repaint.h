#pragma once
// Waiting for the windows to show a change, as a user waits for it.
class QWidget;

namespace bench {

// Handles events until the widget has painted itself once, pending layouts on the way: what a
// user waits for after the widget changed.
void untilPainted(QWidget& widget);

// Handles what is pending, a list's layout on a timer included: before a measurement, so that it
// starts from windows at rest.
void settle();

// The same for every list shown in the window (a program's list, and a list laid over it while
// searching): after a command, until the window shows its result.
void untilListsPainted(QWidget& window);

}  // namespace bench
