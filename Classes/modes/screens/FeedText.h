#pragma once
// The bounded texts live with the shell now, so that the account and social
// screens below the match screens use them too.
#include "shell/FeedText.h"
