#pragma once
// A process that ends as soon as its game is torn down (the desktop executable) need not wait
// for the system libraries to wind down what the process's end frees all the same: quitting
// SDL's sound drivers joins their device watch, which sleeps a tenth of a second at a time.
// Only such a process calls this, once everything it keeps has been written.
//
//   engine::LeaveSystemTeardownToProcessEnd();  // then tear the game down and _exit
namespace engine {

void LeaveSystemTeardownToProcessEnd();
bool SystemTeardownLeftToProcessEnd();

}  // namespace engine
