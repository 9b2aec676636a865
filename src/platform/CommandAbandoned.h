#pragma once
// The one exception of the system: a command gives up part-way (cancelled by
// the user, or refused for the memory it would need). The document's command
// entry catches it, puts every register back as it was before the command and
// shows what() in a message box.

#include <stdexcept>

inline constexpr const char* kCancelledMessage = "Command cancelled";

class CCommandAbandoned : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
