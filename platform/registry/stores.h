// The two registry files of the prefix in use: system.reg holds HKEY_LOCAL_MACHINE, user.reg
// HKEY_USERS with the current user's keys under .Default (HKEY_CURRENT_USER).
#pragma once
#include <mutex>

#include "registry/store.h"

namespace w32::registry {

enum class Hive { machine, user };

// Every registry service runs under this lock.
std::unique_lock<std::recursive_mutex> lock_registry();

// The store of the prefix in use. Stores live until the process ends, when their unsaved
// changes are saved.
Store& store_of(Hive hive);
// Saves what every store holds unsaved, as the process's end would.
void save_stores();

}  // namespace w32::registry
