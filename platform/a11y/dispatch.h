// Routing the method calls that reach our object paths to the interfaces.
#pragma once
#include <dbus/dbus.h>

namespace w32::a11y {

// The reply to a method call on one of our paths, never null.
DBusMessage* answer(DBusMessage* call);

}  // namespace w32::a11y
