// The registry store writes below HKEY_CURRENT_USER of the tests' own Wine prefix; reading
// a setting only creates keys, so tests running at the same time do not disturb each other.
#include "fixture.h"

void IsolateSettings() {}
void RemoveIsolatedSettings() {}
