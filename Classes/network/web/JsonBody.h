#pragma once
// The JSON writer of request bodies lives with the shell, whose account
// client writes bodies too.
#include "shell/JsonBody.h"
