#pragma once

#include <string>

// Small scene pieces for the behaviour tests, in the scene data format.
namespace pp::test {

inline std::string Img(const std::string& name, const std::string& extra = "", const std::string& size = "[100, 100]") {
    return R"({"name": ")" + name + R"(", "size": )" + size + R"(, "components": [{"type": "Image"}])" + extra + "}";
}

// An image element that starts disabled (hidden).
inline std::string ImgOff(const std::string& name, const std::string& size = "[100, 100]") {
    return R"({"name": ")" + name + R"(", "size": )" + size + R"(, "components": [{"type": "Image", "enabled": false}]})";
}

// A button with its picture; `click` is the onClick list.
inline std::string Btn(const std::string& name, const std::string& click = "[]", const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "size": [160, 160])" + extra +
           R"(, "components": [{"type": "Image"}, {"type": "Button", "onClick": )" + click + "}]}";
}

inline std::string Call(const std::string& target, const std::string& comp, const std::string& method,
                        const std::string& arg = "") {
    return R"({"target": ")" + target + R"(", "component": ")" + comp + R"(", "method": ")" + method + "\"" +
           (arg.empty() ? "" : ", " + arg) + "}";
}

// A character figure: eleven stacked layers, drawn by a LoadCharacterDressup without effects.
inline std::string Figure(const std::string& name = "Figure", bool dressup = true) {
    std::string s = R"({"name": ")" + name + R"(", "size": [640, 1280], "children": [)";
    for (int i = 0; i < 11; ++i) s += (i ? "," : "") + Img("L" + std::to_string(i), "", "[640, 1280]");
    s += "]";
    if (dressup) s += R"(, "components": [{"type": "LoadCharacterDressup"}])";
    return s + "}";
}

// A stage object: walls, floor, lights, confetti and, when asked, a figure as child 4.
inline std::string StageObj(const std::string& name, bool figure, const std::string& podiumFields = "",
                            const std::string& extra = "") {
    std::string s = R"({"name": ")" + name + R"(", "size": [1080, 1440])" + extra + R"(, "children": [)" +
                    Img("Walls", "", "[1080, 1440]") + "," + Img("Floor", "", "[1080, 1440]") + "," +
                    Img("Lights", "", "[1080, 1440]") + "," + Img("Confetti", "", "[1080, 1440]");
    if (figure) s += "," + Figure();
    return s + R"(], "components": [{"type": "LoadPodium")" + podiumFields + "}]}";
}

inline std::string SceneOf(const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
           children + "]}]}";
}

}  // namespace pp::test
