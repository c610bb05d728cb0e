#include "wardrobe/CharacterInit.h"

#include <stdexcept>
#include <string>

#include "platform/Runtime.h"

namespace pp {

TCharacters& CharacterInit::Personaje() { return Service<State>().Personaje; }

int& CharacterInit::CC() { return Service<State>().CC; }

void CharacterInit::ResetChar(int N) {
    if (N < 0 || N >= TCharacters::kCount) throw std::runtime_error("no character " + std::to_string(N));
    Personaje().Caracter[static_cast<size_t>(N)] = std::make_shared<TCharacter>();
}

TCharacter& CharacterInit::At(int index) {
    if (index < 0 || index >= TCharacters::kCount) throw std::runtime_error("no character " + std::to_string(index));
    auto& entry = Personaje().Caracter[static_cast<size_t>(index)];
    // A screen opened before any CharacterInit has started (a scene loaded on its own) still
    // shows a model: her record starts out empty, as the CharacterInit would have made it.
    if (!entry) entry = std::make_shared<TCharacter>();
    return *entry;
}

TCharacter& CharacterInit::Current() { return At(CC()); }

void CharacterInit::Start() {
    for (int i = 0; i < TCharacters::kCount; ++i) ResetChar(i);
}

}  // namespace pp
