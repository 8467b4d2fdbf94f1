// Inside the editor family: the private answer lists of commands run from
// code, and the prompt-echo state.
#pragma once
#include <vector>
#include "ed/input.h"

// While a private list is open, prompts read only from it and a prompt that
// finds it empty cancels; the shared queue waits untouched. Lists nest.
void hostBeginPrivateInput(const std::vector<HostInputItem>& items);
void hostEndPrivateInput();

// Prompts print unless a command run from code turned cmdecho off.
void hostPushPromptEcho(bool on);
void hostPopPromptEcho();
