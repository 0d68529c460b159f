#pragma once
// The entry of the main program: the shared start-up, one instance per workstation user,
// the sign-in window and, once a user is accepted, the main menu.
namespace mainpanel {

// Returns the process exit code; runs the event loop while the menu or a window opened
// from it is open.
int StartMainProgram();

} // namespace mainpanel
