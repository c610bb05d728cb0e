/*
 * Gives tests a component that reports its lifecycle hooks through Note into one journal, so the
 * order of hooks across several objects can be read, while pokes are only counted on the object
 * itself.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace pp::test {

// Writes every hook it receives into one shared journal, as "name:Hook".
inline std::vector<std::string>& Journal() {
    // Lives as long as the process and is not cleared here, so entries stay until a caller empties
    // it.
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    std::string label = "probe";
    int calls = 0;
    int lastArg = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Poke() { ++calls; }
    void PokeWith(int v) { ++calls; lastArg = v; }
    void Note(const std::string& hook) { Journal().push_back(label + ":" + hook); }
};

inline void RegisterProbe(Registry& r) {
    // Makes the label and both pokes reachable by name through the registry.
    r.Type<Probe>("Probe").Field("label", &Probe::label).Method("Poke", &Probe::Poke).Method("PokeWith", &Probe::PokeWith);
}

}  // namespace pp::test
