// The view reaching for the application's class.
#include "app/VantorelApp.h"

void Stray() { theApp.OnAppAbout(); }
