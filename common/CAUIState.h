#pragma once

// The program-wide error state and the settings writes of the old registry
// profile: CAUIState and GetUIState, which live in platform/core/UIState.h
// so that every layer can record an error; the message-box names come with
// them as common/MessageBox.h gives them.

#include "common/MessageBox.h"
#include "platform/core/UIState.h"
