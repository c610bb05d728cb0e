#pragma once

// What the plain SDL2 reference program does with one screen's pictures, shared by the program
// (bench/plain_sdl.cpp) and the frame benchmark (bench/render_bench.cpp).
#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace plain {

struct Item {
    bool picture = true;
    std::string file;
    SDL_FRect rect{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool flip = false, clipped = false;
    SDL_Rect clip{};
};

inline std::vector<Item> ReadList(const std::string& file) {
    std::vector<Item> items;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
        if (f.size() != 16) continue;
        Item it;
        it.picture = f[0] == "P";
        it.file = f[1];
        it.rect = {std::stof(f[2]), std::stof(f[3]), std::stof(f[4]), std::stof(f[5])};
        it.r = static_cast<Uint8>(std::stoi(f[6]));
        it.g = static_cast<Uint8>(std::stoi(f[7]));
        it.b = static_cast<Uint8>(std::stoi(f[8]));
        it.a = static_cast<Uint8>(std::stoi(f[9]));
        it.flip = f[10] == "1";
        it.clipped = f[11] == "1";
        it.clip = {std::stoi(f[12]), std::stoi(f[13]), std::stoi(f[14]), std::stoi(f[15])};
        items.push_back(it);
    }
    return items;
}

inline void Draw(SDL_Renderer* r, const std::vector<Item>& items, std::map<std::string, SDL_Texture*>& textures) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Item& it : items) {
        SDL_RenderSetClipRect(r, it.clipped ? &it.clip : nullptr);
        if (!it.picture) {
            SDL_SetRenderDrawBlendMode(r, it.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, it.r, it.g, it.b, it.a);
            SDL_RenderFillRectF(r, &it.rect);
            continue;
        }
        SDL_Texture* t = textures[it.file];
        if (!t) continue;
        SDL_SetTextureColorMod(t, it.r, it.g, it.b);
        SDL_SetTextureAlphaMod(t, it.a);
        if (it.flip) SDL_RenderCopyExF(r, t, nullptr, &it.rect, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else SDL_RenderCopyF(r, t, nullptr, &it.rect);
    }
    SDL_RenderFlush(r);
}

}  // namespace plain
