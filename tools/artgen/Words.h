#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace art {

// The languages that get their own copy of every picture with words, beside the English one:
// the copy of picture P in language L is P.L ("Sprites/UI/btn-yes.de"), and the game's picture
// store takes it before P while L is the player's language.
const std::vector<std::string>& WordLanguages();

// The words a picture carries, in the language its drawing is made for now: English as given,
// or its translation from the word table (Words.cpp). A picture drawn for a language the table
// has no translation for fails, so that no English slips into another language's copy.
std::string Say(const std::string& english);

// The lines of one phrase broken over several (a cover line on a badge), translated as a whole,
// since another language may need other words on each line.
std::vector<std::string> SayLines(const std::vector<std::string>& english);

// Adds the copies P.L of every job marked `words`, each drawn with Say in language L.
void AddLanguageCopies(Jobs& jobs);

}  // namespace art
