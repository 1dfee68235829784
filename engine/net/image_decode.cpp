#include "engine/net/image_decode.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/net/picture_check.h"

namespace engine::net {

SpriteRef decodeImage(const std::string& bytes, std::string name, std::string* error) {
    auto fail = [&](const std::string& why) -> SpriteRef {
        if (error) *error = why;
        return nullptr;
    };
    const PictureCheck check = checkPicture(bytes);
    if (!check.ok) return fail(check.why);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail("no memory stream");
    SDL_Surface* loaded = check.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return fail(std::string("the picture does not decode: ") + IMG_GetError());
    // The decoder read the same header; anything else is not this picture.
    if (loaded->w != check.width || loaded->h != check.height) {
        SDL_FreeSurface(loaded);
        return fail("the picture decoded to another size than its header states");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());

    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    sprite->version = 1;
    return sprite;
}

}  // namespace engine::net
