#pragma once
// A fresh home and a fresh application object, for the tests of windows, dialogs and the
// application itself.

#include "app/app.h"
#include "support/temp_home.h"

class AppHome : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        resetApp();
    }
};
